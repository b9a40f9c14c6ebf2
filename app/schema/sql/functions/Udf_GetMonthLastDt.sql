-- Day number of the last day of the calendar month holding the day number p_Date.
DROP FUNCTION IF EXISTS Udf_GetMonthLastDt;
CREATE FUNCTION Udf_GetMonthLastDt(p_Date integer)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (date '1899-12-30' + Udf_GetMonthFirstDt(p_Date) + interval '1 month')::date - 1
         - date '1899-12-30';
$$;
