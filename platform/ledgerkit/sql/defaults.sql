-- Default accounts masters of a new company database, with the keys the rest of the system
-- uses as constants; identities are moved past them.
INSERT INTO AccLedGrp_Master (Led_GrpSno, Led_GrpName, Led_GrpmName, Led_GrpUnder, GrpNature, AffectGP,
    GetAddress, Led_GrpSlno, Std_Flag)
SELECT g.sno, g.name, Udf_AccMKey(g.name), g.under, g.nature, g.affect, g.addr, 10 * g.sno, true
FROM (VALUES
  (1, 'Primary', 0, 0, false, false),
  (2, 'Capital Account', 1, 1, false, false),
  (3, 'Current Liabilities', 1, 1, false, false),
  (4, 'Suspense A/c', 1, 1, false, false),
  (5, 'Loans (Liability)', 1, 1, false, false),
  (6, 'Current Assets', 1, 2, false, false),
  (7, 'Fixed Assets', 1, 2, false, false),
  (8, 'Branch / Divisions', 1, 1, false, false),
  (9, 'Investments', 1, 2, false, false),
  (10, 'Misc. Expenses (Asset)', 1, 2, false, false),
  (11, 'Reserves & Surplus', 2, 1, false, false),
  (12, 'Bank OD A/c', 5, 1, false, false),
  (13, 'Secured Loans', 5, 1, false, false),
  (14, 'Unsecured Loans', 5, 1, false, false),
  (15, 'Duties & Taxes', 3, 1, false, false),
  (16, 'Provisions', 3, 1, false, false),
  (17, 'Sundry Creditors', 3, 1, false, true),
  (18, 'Deposits (Asset)', 6, 2, false, false),
  (19, 'Loans & Advances (Asset)', 6, 2, false, false),
  (20, 'Stock-in-Hand', 6, 2, false, false),
  (21, 'Sundry Debtors', 6, 2, false, true),
  (22, 'Cash-in-Hand', 6, 2, false, false),
  (23, 'Bank Accounts', 6, 2, false, false),
  (24, 'Sales Accounts', 1, 4, true, false),
  (25, 'Purchase Accounts', 1, 3, true, false),
  (26, 'Indirect Incomes', 1, 4, false, false),
  (27, 'Indirect Expenses', 1, 3, false, false),
  (28, 'Direct Incomes', 1, 4, true, false),
  (29, 'Direct Expenses', 1, 3, true, false),
  (30, 'Agents', 6, 2, false, true)
) g(sno, name, under, nature, affect, addr)
WHERE NOT EXISTS (SELECT 1 FROM AccLedGrp_Master x WHERE x.Led_GrpSno = g.sno);
SELECT setval(pg_get_serial_sequence('AccLedGrp_Master', 'led_grpsno'), (SELECT max(Led_GrpSno) FROM AccLedGrp_Master));

INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_PrintName, Led_GrpSno, CreateType, Std_Flag, Branch_Sno)
SELECT l.sno, l.name, Udf_AccMKey(l.name), l.name, l.grp, 1, true, 1
FROM (VALUES (1, 'Direct', 30), (2, 'Cash', 22), (3, 'Profit & Loss A/c', 1)) l(sno, name, grp)
WHERE NOT EXISTS (SELECT 1 FROM AccLedger_Master x WHERE x.Led_Sno = l.sno);
SELECT setval(pg_get_serial_sequence('AccLedger_Master', 'led_sno'), (SELECT max(Led_Sno) FROM AccLedger_Master));
INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno)
SELECT l.Led_Sno, 1 FROM AccLedger_Master l WHERE l.Led_Sno BETWEEN 1 AND 3
ON CONFLICT DO NOTHING;

INSERT INTO AccVchType_Master (VchType_Sno, VchType_Name, VchType_mName, Short_Name, VchClass, VchType_Ref, Std_Flag)
SELECT t.sno, t.name, Udf_AccMKey(t.name), t.short, t.class, t.ref, true
FROM (VALUES
  (1, 'Receipt', 'Rcpt', 1, 'Receipt'),
  (2, 'Payment', 'Pymt', 1, 'Payment'),
  (3, 'Journal', 'Jrnl', 1, 'Journal'),
  (4, 'Contra', 'Ctra', 1, 'Contra'),
  (5, 'Memo', 'Memo', 1, 'Memorandum'),
  (6, 'Credit Note', 'CrNote', 1, 'Credit Note'),
  (7, 'Debit Note', 'DrNote', 1, 'Debit Note'),
  (8, 'Opening Entry', 'Opng', 2, 'Journal'),
  (9, 'Fund Transfer', 'FTrf', 2, 'Contra'),
  (10, 'Sales', 'Sales', 1, 'Sales'),
  (11, 'Purchase', 'Purc', 1, 'Purchase')
) t(sno, name, short, class, ref)
WHERE NOT EXISTS (SELECT 1 FROM AccVchType_Master x WHERE x.VchType_Sno = t.sno);
SELECT setval(pg_get_serial_sequence('AccVchType_Master', 'vchtype_sno'), (SELECT max(VchType_Sno) FROM AccVchType_Master));

INSERT INTO AccArea_Master (Area_Sno, Area_Name, Area_mName, Area_Under, IsGrp, Area_headno, Std_Flag, Branch_Sno)
SELECT 1, 'Primary', 'PRIMARY', 0, true, 0, true, 1
WHERE NOT EXISTS (SELECT 1 FROM AccArea_Master x WHERE x.Area_Sno = 1);
SELECT setval(pg_get_serial_sequence('AccArea_Master', 'area_sno'), (SELECT max(Area_Sno) FROM AccArea_Master));

INSERT INTO AccSetup_Table (Setup_Sno) SELECT 1
WHERE NOT EXISTS (SELECT 1 FROM AccSetup_Table x WHERE x.Setup_Sno = 1);

SELECT Stp_AccAddBranchDefaults(1);
