-- Balance of each loan (or of one) counting only receipts dated up to the day. The lines are
-- summed once for the loans asked for, not once per loan.
DROP FUNCTION IF EXISTS Udf_ColLoanBalance;
CREATE FUNCTION Udf_ColLoanBalance(p_LoanSno integer DEFAULT 0, p_AsOn integer DEFAULT 99999)
RETURNS TABLE (Loan_Sno integer, Balance numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT L.Loan_Sno,
         L.Loan_Amount + L.Loan_Interest - (L.Loan_RcvdAmt + coalesce(R.Amount, 0))
  FROM ColLoanPayment L
  LEFT JOIN (SELECT D.Loan_Sno, sum(D.Rcpt_Amount) AS Amount
             FROM ColLoanReceipt_Detail D
             JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
             WHERE M.Rcpt_Date BETWEEN 0 AND p_AsOn
               AND (p_LoanSno = 0 OR D.Loan_Sno = p_LoanSno)
             GROUP BY D.Loan_Sno) R ON R.Loan_Sno = L.Loan_Sno
  WHERE p_LoanSno = 0 OR L.Loan_Sno = p_LoanSno
$$;
