-- Day number of the 1 April that begins the financial year of the day number p_Date:
-- January to March belong to the year that began the April before.
DROP FUNCTION IF EXISTS Udf_GetYearFromDt;
CREATE FUNCTION Udf_GetYearFromDt(p_Date integer)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT make_date(extract(year FROM d)::integer - CASE WHEN extract(month FROM d) <= 3 THEN 1 ELSE 0 END,
                   4, 1) - date '1899-12-30'
  FROM (SELECT date '1899-12-30' + p_Date AS d) AS day;
$$;
