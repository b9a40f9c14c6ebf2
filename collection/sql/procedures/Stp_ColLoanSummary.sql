-- The statement of one loan, two result sets: the loan's row, then its lines (the loan line,
-- then the receipt lines by date, lines of one day by receipt, so a reload keeps their order).
DROP FUNCTION IF EXISTS Stp_ColLoanSummary;
CREATE FUNCTION Stp_ColLoanSummary(p_LoanSno integer)
RETURNS SETOF refcursor
LANGUAGE plpgsql AS $$
DECLARE
  loan refcursor;
  lines refcursor;
BEGIN
  OPEN loan FOR SELECT * FROM Vi_ColLoanPayment V WHERE V.Loan_Sno = p_LoanSno;
  RETURN NEXT loan;
  OPEN lines FOR
    SELECT * FROM Udf_ColLoanSummary(p_LoanSno) S ORDER BY S.Type, S.Date, S.Sno;
  RETURN NEXT lines;
END
$$;
