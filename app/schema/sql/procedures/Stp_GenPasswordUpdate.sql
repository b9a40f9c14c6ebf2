-- Sets a user's password, stored as the user class gives it; returns 1.
DROP FUNCTION IF EXISTS Stp_GenPasswordUpdate;
CREATE FUNCTION Stp_GenPasswordUpdate(p_User_Sno integer, p_User_Pass varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE GenUser_Table SET User_Pass = p_User_Pass WHERE User_SNo = p_User_Sno;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No User Found..';
  END IF;
  RETURN 1;
END
$$;
