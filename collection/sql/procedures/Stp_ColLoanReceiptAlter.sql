-- One receipt's lines with header, voucher and loan, for editing (none when its voucher is
-- cancelled).
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptAlter;
CREATE FUNCTION Stp_ColLoanReceiptAlter(p_AlterSno integer)
RETURNS SETOF Vi_ColLoanReceiptDetail
LANGUAGE sql STABLE
AS $$
  SELECT * FROM Vi_ColLoanReceiptDetail WHERE Mas_Sno = p_AlterSno
$$;
