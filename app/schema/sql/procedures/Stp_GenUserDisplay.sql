-- The users of Vi_UserTable: one (p_UserSno) or all, of one home branch (p_BranchSno) or all.
DROP FUNCTION IF EXISTS Stp_GenUserDisplay;
CREATE FUNCTION Stp_GenUserDisplay(p_UserSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS TABLE (
  User_SNo integer, User_Name varchar, User_mName varchar, User_Pass varchar,
  User_Status smallint, User_Type smallint, User_FullName varchar,
  User_Add1 varchar, User_Add2 varchar, User_Add3 varchar, User_Add4 varchar,
  User_Add5 varchar, User_MobileNo varchar, User_EMail varchar, FingerMask integer,
  Security_Sno integer, Security_Name varchar, Security_mName varchar,
  AccessLevel smallint, Branch_Sno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT v.User_SNo, v.User_Name, v.User_mName, v.User_Pass, v.User_Status, v.User_Type,
         v.User_FullName, v.User_Add1, v.User_Add2, v.User_Add3, v.User_Add4, v.User_Add5,
         v.User_MobileNo, v.User_EMail, v.FingerMask, v.Security_Sno, v.Security_Name,
         v.Security_mName, v.AccessLevel, v.Branch_Sno
  FROM Vi_UserTable v
  WHERE (p_UserSno = 0 OR v.User_SNo = p_UserSno)
    AND (p_BranchSno = 0 OR v.Branch_Sno = p_BranchSno);
END
$$;
