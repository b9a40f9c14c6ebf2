-- The register version stored with the first company; null when there is none.
DROP FUNCTION IF EXISTS Stp_GetMainVersionNo;
CREATE FUNCTION Stp_GetMainVersionNo(OUT rc integer, OUT OutMainVerNo integer)
LANGUAGE plpgsql
AS $$
BEGIN
  SELECT c_MainVersion INTO OutMainVerNo FROM Company ORDER BY c_No LIMIT 1;
  rc := 0;
END
$$;
