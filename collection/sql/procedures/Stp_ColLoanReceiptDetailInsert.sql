-- Stores one receipt line (p_Det_Sno 0) or replaces one; returns its key. The trigger moves
-- the loans' received amounts.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptDetailInsert;
CREATE FUNCTION Stp_ColLoanReceiptDetailInsert(
  p_Det_Sno integer, p_Mas_Sno integer, p_Loan_Sno integer, p_Rcpt_RefNo varchar,
  p_Rcpt_Amount numeric, p_Rcpt_Default numeric, p_Rcpt_Less numeric)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Det_Sno;
BEGIN
  IF p_Det_Sno = 0 THEN
    INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_RefNo, Rcpt_Amount, Rcpt_Default,
                                       Rcpt_Less)
    VALUES (p_Mas_Sno, p_Loan_Sno, p_Rcpt_RefNo, p_Rcpt_Amount, p_Rcpt_Default, p_Rcpt_Less)
    RETURNING Det_Sno INTO v_Sno;
  ELSE
    UPDATE ColLoanReceipt_Detail
    SET Mas_Sno = p_Mas_Sno, Loan_Sno = p_Loan_Sno, Rcpt_RefNo = p_Rcpt_RefNo,
        Rcpt_Amount = p_Rcpt_Amount, Rcpt_Default = p_Rcpt_Default, Rcpt_Less = p_Rcpt_Less
    WHERE Det_Sno = p_Det_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Receipt Detail Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
