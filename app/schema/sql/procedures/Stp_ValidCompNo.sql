-- 1 when the company number is free; a taken number is refused with its text. Used by the
-- company databases and by the register database "ZavCol" alike.
DROP FUNCTION IF EXISTS Stp_ValidCompNo;
CREATE FUNCTION Stp_ValidCompNo(p_CompNo integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM Company WHERE c_No = p_CompNo) THEN
    RAISE EXCEPTION 'Comp No. Already Exists..';
  END IF;
  RETURN 1;
END
$$;
