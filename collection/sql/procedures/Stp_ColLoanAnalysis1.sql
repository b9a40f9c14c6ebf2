-- The loan analysis with new and old loans told apart by the loan's ledger type (1 new, 2 old).
DROP FUNCTION IF EXISTS Stp_ColLoanAnalysis1;
CREATE FUNCTION Stp_ColLoanAnalysis1(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Year integer, Month integer, closed integer, Issued2New integer,
               Issued2Old integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH Closed AS (
    SELECT C.Year AS Y, C.Month AS M, C.Closed AS N
    FROM Udf_ColClosedPerMonth(p_FromDt, p_ToDt, p_BranchSno) C),
  Issued AS (
    SELECT extract(year FROM date '1899-12-30' + L.Loan_Date)::integer AS Y,
           extract(month FROM date '1899-12-30' + L.Loan_Date)::integer AS M,
           (count(*) FILTER (WHERE L.Loan_LedType = 1))::integer AS New,
           (count(*) FILTER (WHERE L.Loan_LedType = 2))::integer AS Old
    FROM ColLoanPayment L
    WHERE L.Loan_Date BETWEEN p_FromDt AND p_ToDt
      AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
    GROUP BY 1, 2)
  SELECT coalesce(C.Y, I.Y), coalesce(C.M, I.M), coalesce(C.N, 0), coalesce(I.New, 0),
         coalesce(I.Old, 0)
  FROM Closed C
  FULL JOIN Issued I ON I.Y = C.Y AND I.M = C.M
  ORDER BY 1, 2
$$;
