-- Dues pending on a day: the dues fallen by then (counted to maturity at most) less the dues
-- paid, never below 0. Dues fallen follow the program's own due count: daily one a day, weekly
-- and bi-weekly one per whole week or fortnight from the first due, monthly one per calendar
-- month entered (read on the true calendar dates). An unknown loan type has no dues.
-- With p_PaidDue 0 it is the count of dues fallen. One expression without FROM, so the server
-- inlines it into the reports instead of calling it once per row.
DROP FUNCTION IF EXISTS Udf_CalcPendDue;
CREATE FUNCTION Udf_CalcPendDue(p_AsOn integer, p_DueStarts integer, p_DueMature integer,
                                p_LoanType integer, p_PaidDue integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN p_AsOn < p_DueStarts OR p_DueMature < p_DueStarts THEN 0
    ELSE greatest(0,
      CASE p_LoanType
        WHEN 1 THEN least(p_AsOn, p_DueMature) - p_DueStarts + 1
        WHEN 2 THEN (least(p_AsOn, p_DueMature) - p_DueStarts) / 7 + 1
        WHEN 3 THEN (extract(year FROM date '1899-12-30' + least(p_AsOn, p_DueMature))::integer * 12
                     + extract(month FROM date '1899-12-30' + least(p_AsOn, p_DueMature))::integer)
                  - (extract(year FROM date '1899-12-30' + p_DueStarts)::integer * 12
                     + extract(month FROM date '1899-12-30' + p_DueStarts)::integer)
                  + 1
        WHEN 4 THEN (least(p_AsOn, p_DueMature) - p_DueStarts) / 14 + 1
        ELSE 0
      END - coalesce(p_PaidDue, 0))
  END
$$;
