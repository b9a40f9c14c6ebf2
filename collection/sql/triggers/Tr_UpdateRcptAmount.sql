-- Keeps each loan's Loan_RcptAmt equal to the sum of its receipt lines. A changed line first
-- takes its old amount off its old loan, then adds its new amount to its new loan, so the
-- balance check sees each loan's final amount, never old and new counted together.
DROP FUNCTION IF EXISTS Tr_UpdateRcptAmount CASCADE;
CREATE FUNCTION Tr_UpdateRcptAmount() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.Loan_Sno = OLD.Loan_Sno
     AND NEW.Rcpt_Amount IS NOT DISTINCT FROM OLD.Rcpt_Amount THEN
    RETURN NULL;
  END IF;
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE ColLoanPayment SET Loan_RcptAmt = Loan_RcptAmt - coalesce(OLD.Rcpt_Amount, 0)
    WHERE Loan_Sno = OLD.Loan_Sno;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    UPDATE ColLoanPayment SET Loan_RcptAmt = Loan_RcptAmt + coalesce(NEW.Rcpt_Amount, 0)
    WHERE Loan_Sno = NEW.Loan_Sno;
  END IF;
  RETURN NULL;
END
$$;
CREATE TRIGGER Tr_UpdateRcptAmount
AFTER INSERT OR UPDATE OR DELETE ON ColLoanReceipt_Detail
FOR EACH ROW EXECUTE FUNCTION Tr_UpdateRcptAmount();
