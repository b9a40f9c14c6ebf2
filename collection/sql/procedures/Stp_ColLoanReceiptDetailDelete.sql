-- Deletes the lines of a receipt; the trigger takes each amount off its loan. The lines' loans
-- are locked first, in one statement in key order, as a receipt's save locks them: a delete
-- and a save meeting on the same loans wait for one another instead of deadlocking.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptDetailDelete;
CREATE FUNCTION Stp_ColLoanReceiptDetailDelete(p_MasSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM 1 FROM ColLoanPayment L
  WHERE L.Loan_Sno IN (SELECT D.Loan_Sno FROM ColLoanReceipt_Detail D WHERE D.Mas_Sno = p_MasSno)
  ORDER BY L.Loan_Sno
  FOR UPDATE;
  DELETE FROM ColLoanReceipt_Detail WHERE Mas_Sno = p_MasSno;
  RETURN 1;
END
$$;
