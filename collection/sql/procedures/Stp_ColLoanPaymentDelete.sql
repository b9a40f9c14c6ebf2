-- Deletes a loan without receipt lines and removes its voucher; when it was the party's only
-- loan the party and its ledger go too. All of it or nothing.
DROP FUNCTION IF EXISTS Stp_ColLoanPaymentDelete;
CREATE FUNCTION Stp_ColLoanPaymentDelete(p_LoanSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_PartySno integer;
  v_LedSno integer;
  v_VchSno integer;
BEGIN
  IF EXISTS (SELECT 1 FROM ColLoanReceipt_Detail WHERE Loan_Sno = p_LoanSno) THEN
    RAISE EXCEPTION 'Having Receipts..';
  END IF;
  SELECT L.Loan_PartySno, P.Party_LedSno, L.Loan_VchSno INTO v_PartySno, v_LedSno, v_VchSno
  FROM ColLoanPayment L JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
  WHERE L.Loan_Sno = p_LoanSno;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No Loan Found..';
  END IF;
  BEGIN
    DELETE FROM ColLoanPayment WHERE Loan_Sno = p_LoanSno;
    -- A loan without a voucher has nothing to remove in the accounts.
    IF v_VchSno <> 0 AND Stp_VoucherCancel(v_VchSno, 1) = 0 THEN
      RAISE EXCEPTION 'voucher not removed';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM ColLoanPayment WHERE Loan_PartySno = v_PartySno) THEN
      DELETE FROM ColPartyMaster WHERE Party_Sno = v_PartySno;
      PERFORM Stp_LedgerDelete(v_LedSno);
    END IF;
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION 'Cant Delete..';
  END;
  RETURN 1;
END
$$;
