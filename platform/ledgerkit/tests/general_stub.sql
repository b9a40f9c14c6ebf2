-- The two general tables the accounts part refers to, reduced to what it needs.
CREATE TABLE GenBranch (
  Branch_Sno integer PRIMARY KEY,
  Branch_Name varchar(50) NOT NULL DEFAULT ''
);
CREATE TABLE GenUser_Table (
  User_SNo integer PRIMARY KEY,
  User_Name varchar(50) NOT NULL DEFAULT ''
);
INSERT INTO GenBranch VALUES (1, 'Main Branch'), (2, 'Second Branch');
INSERT INTO GenUser_Table VALUES (1, 'Admin'), (2, 'Operator');
