-- Deletes a user with its branches and templates. Refused with a text while vouchers or
-- ledgers carry the user's number; the built-in users 1 and 2 are never deleted (0, no text).
DROP FUNCTION IF EXISTS Stp_GenUserDelete;
CREATE FUNCTION Stp_GenUserDelete(p_User_Sno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM AccVoucher_Master WHERE User_Sno = p_User_Sno) THEN
    RAISE EXCEPTION 'Having Transaction..';
  END IF;
  IF EXISTS (SELECT 1 FROM AccLedger_Master WHERE User_Sno = p_User_Sno) THEN
    RAISE EXCEPTION 'Having Ledger..';
  END IF;
  IF p_User_Sno <= 2 THEN
    RETURN 0;
  END IF;
  DELETE FROM GenUser_Branch WHERE User_Sno = p_User_Sno;
  DELETE FROM GenUser_Templates WHERE User_Sno = p_User_Sno;
  DELETE FROM GenUser_Table WHERE User_SNo = p_User_Sno;
  RETURN 1;
END
$$;
