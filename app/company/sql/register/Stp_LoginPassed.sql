-- A right password of the user of the company starts the count of wrong ones again.
DROP FUNCTION IF EXISTS Stp_LoginPassed;
CREATE FUNCTION Stp_LoginPassed(p_c_No integer, p_User_mName varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  DELETE FROM LoginTries WHERE c_No = p_c_No AND User_mName = p_User_mName;
  RETURN 0;
END
$$;
