-- A day number as "YYYY-MM-DD"; null for a missing, zero or negative day. Stable like the
-- to_char it calls, so the server inlines it into the export instead of calling it per row.
DROP FUNCTION IF EXISTS Udf_NtoD;
CREATE FUNCTION Udf_NtoD(p_serial integer) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN p_serial > 0 THEN to_char(date '1899-12-30' + p_serial, 'YYYY-MM-DD') END
$$;
