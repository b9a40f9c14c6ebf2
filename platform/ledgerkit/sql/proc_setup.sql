-- Accounts options, the invalid voucher list and the voucher series of a branch.
DROP FUNCTION IF EXISTS Stp_AccSetupLoad() CASCADE;
DROP FUNCTION IF EXISTS Stp_AccSetupSave(integer, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccSetupInvalidVouchers() CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAddBranchDefaults(integer) CASCADE;

CREATE FUNCTION Stp_AccSetupLoad() RETURNS SETOF AccSetup_Table
LANGUAGE sql STABLE AS $$
  SELECT * FROM AccSetup_Table WHERE Setup_Sno = 1
$$;

CREATE FUNCTION Stp_AccSetupSave(p_SetupSno integer, p_NegativeCashWarning boolean, p_BillWiseDetails boolean,
    p_CreditLimit boolean, p_UseToBy boolean, p_LineNarration boolean, p_ShowCurBalance boolean,
    p_PostDatedCheque boolean, p_ChequeReturn boolean, p_MultiColorVch boolean, p_InventoryLink boolean,
    p_SingleEntry boolean, p_UseColnDay boolean, p_MultiBranch boolean) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO AccSetup_Table VALUES (p_SetupSno, p_NegativeCashWarning, p_BillWiseDetails, p_CreditLimit,
      p_UseToBy, p_LineNarration, p_ShowCurBalance, p_PostDatedCheque, p_ChequeReturn, p_MultiColorVch,
      p_InventoryLink, p_SingleEntry, p_UseColnDay, p_MultiBranch)
  ON CONFLICT (Setup_Sno) DO UPDATE SET NegativeCashWarning = EXCLUDED.NegativeCashWarning,
      BillWiseDetails = EXCLUDED.BillWiseDetails, CreditLimit = EXCLUDED.CreditLimit,
      UseToBy = EXCLUDED.UseToBy, LineNarration = EXCLUDED.LineNarration,
      ShowCurBalance = EXCLUDED.ShowCurBalance, PostDatedCheque = EXCLUDED.PostDatedCheque,
      ChequeReturn = EXCLUDED.ChequeReturn, MultiColorVch = EXCLUDED.MultiColorVch,
      InventoryLink = EXCLUDED.InventoryLink, SingleEntry = EXCLUDED.SingleEntry,
      UseColnDay = EXCLUDED.UseColnDay, MultiBranch = EXCLUDED.MultiBranch;
  RETURN p_SetupSno;
END $$;

-- Live vouchers (not opening entries) whose totals differ or whose line bills do not add up.
CREATE FUNCTION Stp_AccSetupInvalidVouchers()
RETURNS TABLE (Mas_Sno integer, Vch_No varchar, Vch_Date integer, VchType_Name varchar, AmtDiff numeric)
LANGUAGE sql STABLE AS $$
  WITH live AS (
    SELECT m.Mas_Sno, m.Vch_No, m.Vch_Date, t.VchType_Name FROM AccVoucher_Master m
    JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
    WHERE NOT m.Vch_Cancel AND m.VchType_Sno <> 8
  ), diffs AS (
    SELECT v.Mas_Sno, (SELECT coalesce(sum(d.Credit - d.Debit), 0) FROM AccVoucher_Detail d WHERE d.Mas_Sno = v.Mas_Sno) AS amt
    FROM live v
    UNION ALL
    SELECT d.Mas_Sno, d.Credit - d.Debit - (SELECT sum(b.Credit - b.Debit) FROM AccBillBreak_Detail b WHERE b.VchDet_Sno = d.Det_Sno)
    FROM AccVoucher_Detail d JOIN live v ON v.Mas_Sno = d.Mas_Sno
    WHERE EXISTS (SELECT 1 FROM AccBillBreak_Detail b WHERE b.VchDet_Sno = d.Det_Sno)
  ), firsts AS (
    SELECT DISTINCT ON (x.Mas_Sno) x.Mas_Sno, x.amt FROM diffs x WHERE x.amt <> 0 ORDER BY x.Mas_Sno
  )
  SELECT v.Mas_Sno, v.Vch_No, v.Vch_Date, v.VchType_Name, f.amt::numeric(19,4)
  FROM firsts f JOIN live v ON v.Mas_Sno = f.Mas_Sno
  ORDER BY v.Vch_Date, v.Mas_Sno
$$;

-- One standard "Main" (Original book) and one "Suspense" series per voucher type 1 to 11;
-- a series the branch already has under that name and type is left alone.
CREATE FUNCTION Stp_AccAddBranchDefaults(p_BranchSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  b record;
  t record;
BEGIN
  FOR b IN SELECT * FROM (VALUES ('Main', false, 1), ('Suspense', true, 2)) x(name, sus, ord) ORDER BY ord LOOP
    FOR t IN SELECT * FROM AccVchType_Master WHERE VchType_Sno BETWEEN 1 AND 11 ORDER BY VchType_Sno LOOP
      IF NOT EXISTS (SELECT 1 FROM AccVchSeries_Table s WHERE s.Branch_Sno = p_BranchSno
                     AND s.VchType_Sno = t.VchType_Sno AND s.Series_mName = Udf_AccMKey(b.name)) THEN
        INSERT INTO AccVchSeries_Table (Series_Name, Series_mName, VchType_Sno, Branch_Sno, NumMethod,
            AllowDuplicate, StartNo, CurrentNo, Width, Prefill, Restart, Suspense, Standard,
            PrintVoucher, VchHeading, PrintCompAdd, PrintStyle, CashLedSno)
        VALUES (b.name, Udf_AccMKey(b.name), t.VchType_Sno, p_BranchSno,
            CASE WHEN t.VchType_Sno = 8 THEN 1 ELSE 0 END, t.VchType_Sno = 8, 1, 1, 0, true, 0,
            b.sus, true, false, t.VchType_Name || ' Voucher', true, 'Standard', 2);
      END IF;
    END LOOP;
  END LOOP;
  RETURN 1;
END $$;
