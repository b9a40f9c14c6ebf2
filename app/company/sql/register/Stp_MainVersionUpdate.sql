-- Stores the register version in every company row.
DROP FUNCTION IF EXISTS Stp_MainVersionUpdate;
CREATE FUNCTION Stp_MainVersionUpdate(p_c_MainVersion integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE Company SET c_MainVersion = p_c_MainVersion;
  RETURN 0;
END
$$;
