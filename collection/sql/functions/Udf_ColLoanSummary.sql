-- The statement of one loan: the loan line, then one line per receipt line of a live voucher.
DROP FUNCTION IF EXISTS Udf_ColLoanSummary;
CREATE FUNCTION Udf_ColLoanSummary(p_LoanSno integer DEFAULT 0)
RETURNS TABLE (Type integer, Loan_Sno integer, Sno integer, Loan_LedType integer, Date integer,
               Particulars varchar, Receipts numeric, Payments numeric, Remarks varchar)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT 1, V.Loan_Sno, V.Loan_Sno, V.Loan_LedType::integer, V.Loan_Date,
         (round(V.Loan_Amount, 2)::text || '+' || round(V.Loan_Interest, 2)::text)::varchar,
         V.Loan_RcvdAmt, V.Loan_Total, V.Loan_Remarks::varchar
  FROM Vi_ColLoanPayment V
  WHERE V.Loan_Sno = p_LoanSno
  UNION ALL
  SELECT 2, R.Loan_Sno, R.Mas_Sno, 0, R.Vch_Date, R.Rcpt_RefNo::varchar, R.Rcpt_Amount, 0,
         R.Vch_Remarks::varchar
  FROM Vi_ColLoanReceiptDetail R
  WHERE R.Loan_Sno = p_LoanSno
$$;
