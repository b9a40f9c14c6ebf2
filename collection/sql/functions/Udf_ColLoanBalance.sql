-- Balance of each loan (or of one) counting only receipts dated up to the day.
DROP FUNCTION IF EXISTS Udf_ColLoanBalance;
CREATE FUNCTION Udf_ColLoanBalance(p_LoanSno integer DEFAULT 0, p_AsOn integer DEFAULT 99999)
RETURNS TABLE (Loan_Sno integer, Balance numeric)
LANGUAGE sql STABLE AS $$
  SELECT L.Loan_Sno,
         L.Loan_Amount + L.Loan_Interest
           - (L.Loan_RcvdAmt + coalesce((SELECT sum(D.Rcpt_Amount)
                                         FROM ColLoanReceipt_Detail D
                                         JOIN ColLoanReceipt_Master R ON R.Mas_Sno = D.Mas_Sno
                                         WHERE D.Loan_Sno = L.Loan_Sno
                                           AND R.Rcpt_Date BETWEEN 0 AND p_AsOn), 0))
  FROM ColLoanPayment L
  WHERE p_LoanSno = 0 OR L.Loan_Sno = p_LoanSno
$$;
