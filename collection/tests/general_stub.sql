-- The two general tables the loan part refers to, reduced to what it reads.
CREATE TABLE GenBranch (
  Branch_Sno integer PRIMARY KEY,
  Branch_Name varchar(50) NOT NULL DEFAULT ''
);
CREATE TABLE GenUser_Table (
  User_SNo integer PRIMARY KEY,
  User_Name varchar(50) NOT NULL DEFAULT ''
);
INSERT INTO GenBranch VALUES (1, 'Main Branch'), (2, 'Second Branch');
INSERT INTO GenUser_Table VALUES (1, 'Vorn'), (2, 'Admin');
