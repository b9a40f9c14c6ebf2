-- Look-ups of voucher entry that read the books.
DROP FUNCTION IF EXISTS Stp_AccQueryProposedLedger(integer, integer, integer) CASCADE;

-- The ledger last paired with p_LedSno: the first other line of the latest live voucher of the
-- type in the branch (0 all) that has a line on it. No row when there is none.
CREATE FUNCTION Stp_AccQueryProposedLedger(p_LedSno integer, p_VchTypeSno integer, p_BranchSno integer)
RETURNS TABLE (Led_Sno integer, Led_GrpSno integer, Led_ByBill boolean, Led_Name varchar, Is_Debit boolean)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT l.Led_Sno, l.Led_GrpSno, l.Led_ByBill, l.Led_Name, d.Debit > 0
  FROM AccVoucher_Master m
  JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno AND d.Led_Sno <> p_LedSno
  JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno
  WHERE m.VchType_Sno = p_VchTypeSno AND NOT m.Vch_Cancel
    AND (coalesce(p_BranchSno, 0) = 0 OR m.Branch_Sno = p_BranchSno)
    AND EXISTS (SELECT 1 FROM AccVoucher_Detail x WHERE x.Mas_Sno = m.Mas_Sno AND x.Led_Sno = p_LedSno)
  ORDER BY m.Vch_Date DESC, m.Mas_Sno DESC, d.RowNo
  LIMIT 1
$$;
