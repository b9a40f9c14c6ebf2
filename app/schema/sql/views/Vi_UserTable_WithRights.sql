-- One row per rights row of each user's security type; a type without rights gives one
-- row with null rights columns, a user without a valid type gives none.
DROP VIEW IF EXISTS Vi_UserTable_WithRights;
CREATE VIEW Vi_UserTable_WithRights AS
SELECT u.User_SNo AS User_Sno, u.User_Name, u.User_mName, u.User_Pass, u.User_Status,
       u.Branch_Sno, u.Security_Sno, s.Security_Name, s.Security_mName, s.AccessLevel,
       r.Rights_Name, r.Rights_mName, r.HasRights, r.Rights_Sno
FROM GenUser_Table u
INNER JOIN GenSecurity_Type s ON s.Security_Sno = u.Security_Sno
LEFT OUTER JOIN GenRights_Table r ON r.Security_Sno = s.Security_Sno;
