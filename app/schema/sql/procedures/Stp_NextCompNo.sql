-- The lowest company number that no register row holds. Used by the company databases and
-- by the register database "ZavCol" alike.
DROP FUNCTION IF EXISTS Stp_NextCompNo;
CREATE FUNCTION Stp_NextCompNo(OUT rc integer, OUT NextNo integer)
LANGUAGE plpgsql
AS $$
BEGIN
  -- Among 1 .. rows + 1 at least one number is free.
  SELECT min(n) INTO NextNo
  FROM generate_series(1, (SELECT count(*) + 1 FROM Company)::integer) AS n
  WHERE NOT EXISTS (SELECT 1 FROM Company WHERE c_No = n);
  rc := 0;
END
$$;
