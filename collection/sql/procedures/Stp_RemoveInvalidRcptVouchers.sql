-- Removes the loan receipt vouchers whose receipt is gone: type 13 vouchers whose Ref_No named
-- a receipt that no longer exists and that no receipt still holds. Vouchers that never named a
-- receipt are left alone. All of them or none.
DROP FUNCTION IF EXISTS Stp_RemoveInvalidRcptVouchers;
CREATE FUNCTION Stp_RemoveInvalidRcptVouchers()
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_VchSno integer;
BEGIN
  FOR v_VchSno IN
    SELECT V.Mas_Sno FROM AccVoucher_Master V
    WHERE V.VchType_Sno = 13 AND V.Ref_No <> 0
      AND NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master R WHERE R.Mas_Sno = V.Ref_No)
      AND NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master R WHERE R.Rcpt_VchSno = V.Mas_Sno)
    ORDER BY V.Mas_Sno
  LOOP
    BEGIN
      IF Stp_VoucherCancel(v_VchSno, 1) = 0 THEN
        RAISE EXCEPTION 'voucher not removed';
      END IF;
    EXCEPTION WHEN OTHERS THEN
      RAISE EXCEPTION 'Cant Delete the Acc Voucher';
    END;
  END LOOP;
  RETURN 1;
END
$$;
