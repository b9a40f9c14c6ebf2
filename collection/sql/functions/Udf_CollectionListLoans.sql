-- The loans a collection list may show, as the loan view's rows: those its filters select that
-- began in the period, had a receipt from its start on, or were still owed after every receipt.
-- The list itself shows those still owed at its start or begun in it; a loan without a line from
-- the start on (its last receipt day, kept beside it, is earlier) owes then what it owes now, so
-- only the loans with a later line need their lines summed to know. The list's first loans in
-- any order are found here without reading a line.
DROP FUNCTION IF EXISTS Udf_CollectionListLoans;
CREATE FUNCTION Udf_CollectionListLoans(
  p_FromDt integer, p_ToDt integer, p_LoanType integer, p_ColnDay integer, p_AreaSno integer,
  p_PartySno integer, p_GroupSno integer, p_AgentSno integer, p_BranchSno integer)
RETURNS SETOF Vi_ColLoanPayment
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT V.*
  FROM Vi_ColLoanPayment V
  JOIN ColLoanPayment K ON K.Loan_Sno = V.Loan_Sno
  WHERE V.Loan_Date <= p_ToDt
    AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_GroupSno = 0 OR V.Group_Sno = p_GroupSno)
    AND (p_AgentSno = 0 OR V.Loan_AgentSno = p_AgentSno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
    AND (V.Loan_Date >= p_FromDt OR K.Loan_LastRcptDate >= p_FromDt
         OR V.Loan_Total - V.Loan_RcvdAmt - V.Loan_RcptAmt <> 0)
$$;
