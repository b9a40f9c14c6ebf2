-- Day number of the first day of the calendar month holding the day number p_Date.
DROP FUNCTION IF EXISTS Udf_GetMonthFirstDt;
CREATE FUNCTION Udf_GetMonthFirstDt(p_Date integer)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT date_trunc('month', date '1899-12-30' + p_Date)::date - date '1899-12-30';
$$;
