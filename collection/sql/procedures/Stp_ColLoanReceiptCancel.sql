-- Removes a receipt (p_Permanent true: lines, header and voucher deleted, the loans' received
-- amounts lowered) or cancels it in place (false: header and lines kept, the voucher marked
-- cancelled, since the header still points at it); all or nothing. The header row is locked
-- first, so an alteration of the same receipt waits for this or this for it. A deadlock or a
-- serialization failure keeps its own text. The receipt's import keys go with it.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptCancel;
CREATE FUNCTION Stp_ColLoanReceiptCancel(p_MasSno integer, p_Permanent boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_VchSno integer;
BEGIN
  SELECT Rcpt_VchSno INTO v_VchSno FROM ColLoanReceipt_Master WHERE Mas_Sno = p_MasSno
  FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No Receipt Found..';
  END IF;
  -- The records imported into it may come in again.
  DELETE FROM ColImportKey WHERE Imp_MasSno = p_MasSno;
  IF p_Permanent THEN
    BEGIN
      IF Stp_ColLoanReceiptDetailDelete(p_MasSno) = 0 THEN
        RAISE EXCEPTION 'lines not removed';
      END IF;
    EXCEPTION
      WHEN deadlock_detected OR serialization_failure THEN RAISE;
      WHEN OTHERS THEN RAISE EXCEPTION 'Cant Delete Receipt Detail..';
    END;
    DELETE FROM ColLoanReceipt_Master WHERE Mas_Sno = p_MasSno;
  ELSE
    UPDATE ColLoanReceipt_Master SET Rcpt_Cancel = true WHERE Mas_Sno = p_MasSno;
  END IF;
  BEGIN
    IF Stp_VoucherCancel(v_VchSno, CASE WHEN p_Permanent THEN 1 ELSE 0 END) = 0 THEN
      RAISE EXCEPTION 'voucher not removed';
    END IF;
  EXCEPTION
    WHEN deadlock_detected OR serialization_failure THEN RAISE;
    WHEN OTHERS THEN RAISE EXCEPTION 'Cant Delete the Acc Voucher';
  END;
  RETURN 1;
END
$$;
