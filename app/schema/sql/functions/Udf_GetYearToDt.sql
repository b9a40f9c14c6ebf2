-- Day number of the 31 March that ends the financial year of the day number p_Date.
DROP FUNCTION IF EXISTS Udf_GetYearToDt;
CREATE FUNCTION Udf_GetYearToDt(p_Date integer)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (date '1899-12-30' + Udf_GetYearFromDt(p_Date) + interval '1 year')::date - 1
         - date '1899-12-30';
$$;
