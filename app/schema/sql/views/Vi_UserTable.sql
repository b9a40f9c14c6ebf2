-- Each user whose security type exists, with the type's name and level.
DROP VIEW IF EXISTS Vi_UserTable;
CREATE VIEW Vi_UserTable AS
SELECT u.User_SNo, u.User_Name, u.User_mName, u.User_Pass, u.User_Status, u.User_Type,
       u.User_FullName, u.User_Add1, u.User_Add2, u.User_Add3, u.User_Add4, u.User_Add5,
       u.User_MobileNo, u.User_EMail, u.FingerMask, u.Security_Sno,
       s.Security_Name, s.Security_mName, s.AccessLevel, u.Branch_Sno
FROM GenUser_Table u
INNER JOIN GenSecurity_Type s ON s.Security_Sno = u.Security_Sno;
