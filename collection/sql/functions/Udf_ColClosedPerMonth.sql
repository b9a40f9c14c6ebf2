-- The loans closed in a period (by their last receipt) counted per calendar month, for the two
-- loan analyses.
DROP FUNCTION IF EXISTS Udf_ColClosedPerMonth;
CREATE FUNCTION Udf_ColClosedPerMonth(p_FromDt integer, p_ToDt integer, p_BranchSno integer)
RETURNS TABLE (Year integer, Month integer, Closed integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT extract(year FROM date '1899-12-30' + C.Vch_Date)::integer,
         extract(month FROM date '1899-12-30' + C.Vch_Date)::integer,
         count(*)::integer
  FROM Vi_ColClosedLoanList C
  WHERE C.Vch_Date BETWEEN p_FromDt AND p_ToDt
    AND (p_BranchSno = 0 OR C.Loan_BranchSno = p_BranchSno)
  GROUP BY 1, 2
$$;
