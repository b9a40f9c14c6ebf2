-- The number of the user with a match name, of a home branch unless p_BranchSno is 0;
-- 0 when none. Inactive users are found too.
DROP FUNCTION IF EXISTS Stp_GetUserSno;
CREATE FUNCTION Stp_GetUserSno(p_User_mName varchar, p_BranchSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer;
BEGIN
  SELECT u.User_SNo INTO v_Sno
  FROM GenUser_Table u
  WHERE u.User_mName = p_User_mName
    AND (p_BranchSno = 0 OR u.Branch_Sno = p_BranchSno)
  ORDER BY u.User_SNo
  LIMIT 1;
  RETURN coalesce(v_Sno, 0);
END
$$;
