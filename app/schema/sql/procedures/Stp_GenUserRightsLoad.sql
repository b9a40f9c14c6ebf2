-- A user's row with each rights row of the user's security type, read at login.
DROP FUNCTION IF EXISTS Stp_GenUserRightsLoad;
CREATE FUNCTION Stp_GenUserRightsLoad(p_UserSno integer)
RETURNS TABLE (
  User_Sno integer, User_Name varchar, User_mName varchar, User_Pass varchar,
  User_Status smallint, Branch_Sno integer, Security_Sno integer, Security_Name varchar,
  Security_mName varchar, AccessLevel smallint, Rights_Name varchar, Rights_mName varchar,
  HasRights boolean, Rights_Sno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT v.User_Sno, v.User_Name, v.User_mName, v.User_Pass, v.User_Status, v.Branch_Sno,
         v.Security_Sno, v.Security_Name, v.Security_mName, v.AccessLevel, v.Rights_Name,
         v.Rights_mName, v.HasRights, v.Rights_Sno
  FROM Vi_UserTable_WithRights v
  WHERE v.User_Sno = p_UserSno;
END
$$;
