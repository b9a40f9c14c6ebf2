-- Deletes a security type with its rights; refused while any user, active or not, has it.
DROP FUNCTION IF EXISTS Stp_GenSecurityTypeDelete;
CREATE FUNCTION Stp_GenSecurityTypeDelete(p_Security_Sno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM GenUser_Table WHERE Security_Sno = p_Security_Sno) THEN
    RAISE EXCEPTION 'Having Transaction..';
  END IF;
  DELETE FROM GenRights_Table WHERE Security_Sno = p_Security_Sno;
  DELETE FROM GenSecurity_Type WHERE Security_Sno = p_Security_Sno;
  RETURN 1;
END
$$;
