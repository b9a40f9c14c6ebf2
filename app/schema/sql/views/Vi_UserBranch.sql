-- Each branch allocation of a user with the allocated branch.
DROP VIEW IF EXISTS Vi_UserBranch;
CREATE VIEW Vi_UserBranch AS
SELECT ub.User_Sno,
       b.Branch_Sno, b.Branch_Code, b.Branch_mCode, b.Branch_Name, b.Branch_mName,
       b.Branch_PrintName, b.Branch_Address1, b.Branch_Address2, b.Branch_Address3,
       b.Branch_Address4, b.Branch_Address5, b.Branch_Phone, b.Branch_IsMain, b.Branch_Status
FROM GenUser_Branch ub
INNER JOIN GenBranch b ON b.Branch_Sno = ub.Branch_Sno;
