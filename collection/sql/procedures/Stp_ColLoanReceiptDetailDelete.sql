-- Deletes the lines of a receipt one at a time, so the trigger takes each amount off its loan.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptDetailDelete;
CREATE FUNCTION Stp_ColLoanReceiptDetailDelete(p_MasSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_DetSno integer;
BEGIN
  FOR v_DetSno IN
    SELECT Det_Sno FROM ColLoanReceipt_Detail WHERE Mas_Sno = p_MasSno ORDER BY Det_Sno
  LOOP
    DELETE FROM ColLoanReceipt_Detail WHERE Det_Sno = v_DetSno;
  END LOOP;
  RETURN 1;
END
$$;
