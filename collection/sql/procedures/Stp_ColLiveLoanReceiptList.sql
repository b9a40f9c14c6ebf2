-- Every receipt line (cancelled receipts included) of the loans still open, for the mobile
-- export, which gathers consecutive rows of one loan: ordered by loan, day, then line.
DROP FUNCTION IF EXISTS Stp_ColLiveLoanReceiptList;
CREATE FUNCTION Stp_ColLiveLoanReceiptList(
  p_LoanSno integer DEFAULT 0, p_AreaSno integer DEFAULT 0, p_LoanType integer DEFAULT 0,
  p_ColnDay integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Loan_Sno integer, Rcpt_Date integer, Rcpt_Total numeric(19,4))
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT D.Loan_Sno, M.Rcpt_Date, D.Rcpt_Amount + D.Rcpt_Default + D.Rcpt_Less
  FROM ColLoanPayment L
  JOIN Vi_ColPartyMaster V ON V.Party_Sno = L.Loan_PartySno
  JOIN ColLoanReceipt_Detail D ON D.Loan_Sno = L.Loan_Sno
  JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
  WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt > 0
    AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
    AND (p_LoanSno = 0 OR L.Loan_Sno = p_LoanSno)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR L.Loan_ColnDay = p_ColnDay)
  ORDER BY D.Loan_Sno, M.Rcpt_Date, D.Det_Sno
$$;
