-- The loans closed in the period (by the day of their last receipt).
DROP FUNCTION IF EXISTS Stp_ColLoanClosedList;
CREATE FUNCTION Stp_ColLoanClosedList(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_BranchSno integer DEFAULT 0)
RETURNS SETOF Vi_ColClosedLoanList
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM Vi_ColClosedLoanList C
  WHERE C.Vch_Date BETWEEN p_FromDt AND p_ToDt
    AND (p_BranchSno = 0 OR C.Loan_BranchSno = p_BranchSno)
  ORDER BY C.Vch_Date, C.Loan_Sno
$$;
