-- A user for alteration, as three result sets: the user with its security type
-- (Vi_UserTable; empty when the type is missing), its branches (Vi_UserBranch) and its
-- fingerprint templates.
DROP FUNCTION IF EXISTS Stp_GenUserAlter;
CREATE FUNCTION Stp_GenUserAlter(p_UserSno integer)
RETURNS SETOF refcursor
LANGUAGE plpgsql
AS $$
DECLARE
  v_User refcursor;
  v_Branches refcursor;
  v_Templates refcursor;
BEGIN
  OPEN v_User FOR
    SELECT * FROM Vi_UserTable WHERE User_SNo = p_UserSno;
  RETURN NEXT v_User;
  OPEN v_Branches FOR
    SELECT * FROM Vi_UserBranch WHERE User_Sno = p_UserSno;
  RETURN NEXT v_Branches;
  OPEN v_Templates FOR
    SELECT t.Temp_Sno, t.User_Sno, t.MaskIndex, t.Template
    FROM GenUser_Templates t WHERE t.User_Sno = p_UserSno;
  RETURN NEXT v_Templates;
END
$$;
