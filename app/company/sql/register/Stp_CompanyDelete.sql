-- Deletes the register rows of a company number, with its counted logins; 1 also when no row
-- had it.
DROP FUNCTION IF EXISTS Stp_CompanyDelete;
CREATE FUNCTION Stp_CompanyDelete(p_c_no integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  DELETE FROM Company WHERE c_No = p_c_no;
  DELETE FROM LoginTries WHERE c_No = p_c_no;
  RETURN 1;
END
$$;
