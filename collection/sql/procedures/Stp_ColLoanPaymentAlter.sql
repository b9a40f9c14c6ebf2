-- One loan with its party, ledger, address and the rest of the loan view, for editing.
DROP FUNCTION IF EXISTS Stp_ColLoanPaymentAlter;
CREATE FUNCTION Stp_ColLoanPaymentAlter(p_LoanSno integer)
RETURNS SETOF Vi_ColLoanPayment
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Vi_ColLoanPayment WHERE Loan_Sno = p_LoanSno
$$;
