-- Per calendar month of the period: the loans closed (by their last receipt), the loans issued
-- to parties as their first loan and those issued to parties with an earlier loan. A party's
-- first loan is its earliest of the branch (all branches when 0), ties to the lower key.
DROP FUNCTION IF EXISTS Stp_ColLoanAnalysis;
CREATE FUNCTION Stp_ColLoanAnalysis(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Year integer, Month integer, closed integer, Issued2New integer,
               Issued2Old integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH Closed AS (
    SELECT C.Year AS Y, C.Month AS M, C.Closed AS N
    FROM Udf_ColClosedPerMonth(p_FromDt, p_ToDt, p_BranchSno) C),
  Firsts AS (
    SELECT DISTINCT ON (L.Loan_PartySno) L.Loan_Sno
    FROM ColLoanPayment L
    JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
    WHERE p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno
    ORDER BY L.Loan_PartySno, L.Loan_Date, L.Loan_Sno),
  Issued AS (
    SELECT extract(year FROM date '1899-12-30' + L.Loan_Date)::integer AS Y,
           extract(month FROM date '1899-12-30' + L.Loan_Date)::integer AS M,
           count(F.Loan_Sno)::integer AS New,
           (count(*) - count(F.Loan_Sno))::integer AS Old
    FROM ColLoanPayment L
    JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
    LEFT JOIN Firsts F ON F.Loan_Sno = L.Loan_Sno
    WHERE L.Loan_Date BETWEEN p_FromDt AND p_ToDt
      AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
    GROUP BY 1, 2)
  SELECT coalesce(C.Y, I.Y), coalesce(C.M, I.M), coalesce(C.N, 0), coalesce(I.New, 0),
         coalesce(I.Old, 0)
  FROM Closed C
  FULL JOIN Issued I ON I.Y = C.Y AND I.M = C.M
  ORDER BY 1, 2
$$;
