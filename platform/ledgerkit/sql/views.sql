-- Accounts views. Loan views stand on Vi_VoucherMaster, hence CASCADE; the loan part
-- recreates its views after this step on every build.
DROP VIEW IF EXISTS Vi_VoucherDetail CASCADE;
DROP VIEW IF EXISTS Vi_VoucherMaster CASCADE;
DROP VIEW IF EXISTS Vi_LedGrpTree CASCADE;
DROP VIEW IF EXISTS Vi_VoucherLines CASCADE;

CREATE VIEW Vi_VoucherMaster AS
SELECT m.Mas_Sno, m.VchType_Sno, t.VchType_Name, t.Short_Name, m.Series_Sno, s.Series_Name,
       m.Branch_Sno, m.Suspense, m.Vch_No, m.Vch_No1, m.Vch_Date, m.Ref_No, m.Vch_Remarks,
       m.Vch_Cancel, m.Vch_CRemarks, m.User_Sno
FROM AccVoucher_Master m
LEFT JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
LEFT JOIN AccVchSeries_Table s ON s.Series_Sno = m.Series_Sno;

CREATE VIEW Vi_VoucherDetail AS
SELECT d.Det_Sno, d.Mas_Sno, d.RowNo, d.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName,
       d.Credit, d.Debit, d.Bank_Date, d.IndRemarks, d.Key_Text,
       m.VchType_Sno, m.Series_Sno, m.Branch_Sno, m.Suspense, m.Vch_No, m.Vch_Date, m.Ref_No,
       m.Vch_Remarks, m.Vch_Cancel, m.User_Sno
FROM AccVoucher_Detail d
JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
LEFT JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno
LEFT JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno;

-- Every line of the dated vouchers (openings never) with the names the registers show. Its row
-- type keeps the columns' own types, so the lists that read it group and sort on the columns
-- themselves.
CREATE VIEW Vi_VoucherLines AS
SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, t.Short_Name, m.Vch_No, m.Ref_No,
       d.RowNo::integer AS RowNo, d.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName, d.Debit, d.Credit,
       d.IndRemarks, m.Vch_Remarks, m.Vch_Cancel, m.Vch_CRemarks, m.User_Sno,
       coalesce(u.User_Name, '')::varchar AS User_Name, m.Branch_Sno, m.Suspense
FROM AccVoucher_Master m
JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno
JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno
JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno
LEFT JOIN GenUser_Table u ON u.User_SNo = m.User_Sno
WHERE m.VchType_Sno <> 8;

CREATE VIEW Vi_LedGrpTree AS
WITH RECURSIVE tree AS (
  SELECT g.Led_GrpSno, 0 AS Led_GrpLevel, 0 AS Primary_GrpSno
  FROM AccLedGrp_Master g
  WHERE g.Led_GrpUnder = 0
  UNION ALL
  SELECT c.Led_GrpSno, t.Led_GrpLevel + 1,
         CASE WHEN t.Led_GrpLevel = 0 THEN c.Led_GrpSno ELSE t.Primary_GrpSno END
  FROM AccLedGrp_Master c
  JOIN tree t ON c.Led_GrpUnder = t.Led_GrpSno
  WHERE c.Led_GrpSno <> c.Led_GrpUnder AND t.Led_GrpLevel < 100
)
SELECT g.Led_GrpSno, g.Led_GrpName, g.Led_GrpmName, g.Led_GrpAlias, g.Led_GrpUnder,
       g.GrpNature, g.AffectGP, g.GetAddress, g.Led_GrpSlno, g.Std_Flag, t.Led_GrpLevel,
       t.Primary_GrpSno, coalesce(p.GrpNature, g.GrpNature) AS Primary_Nature,
       coalesce(p.AffectGP, g.AffectGP) AS Primary_AffectGP
FROM tree t
JOIN AccLedGrp_Master g ON g.Led_GrpSno = t.Led_GrpSno
LEFT JOIN AccLedGrp_Master p ON p.Led_GrpSno = t.Primary_GrpSno;
