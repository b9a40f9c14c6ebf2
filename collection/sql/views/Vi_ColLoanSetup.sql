-- The loan settings with the names of their ledger group and ledgers, once per branch folder row.
DROP VIEW IF EXISTS Vi_ColLoanSetup CASCADE;
CREATE VIEW Vi_ColLoanSetup AS
SELECT S.LoanLedGrpSno, S.AllowOpening, S.UseMultipleLoan, S.DefaultInterest, S.DefaultDocChg,
  S.CalcNippuAfterDaily, S.CalcNippuAfterWeekly, S.CalcNippuAfterMonthly, S.CalcNippuAfterBiWeekly,
  S.DueStartAsAdvance, GR.Led_GrpName AS LoanLedGrpName,
  S.InterestLedSno, LI.Led_Name AS IntLed_Name,
  S.DocChgLedSno, LD.Led_Name AS DocLed_Name,
  S.DefaultLedSno, LF.Led_Name AS DefLed_Name,
  S.AddLessLedSno, LA.Led_Name AS AddLed_Name,
  S.ExcessLedSno, LE.Led_Name AS ExcessLed_Name,
  BS.ImagePath, BS.Branch_Sno
FROM ColLoanSetup S
JOIN AccLedGrp_Master GR ON GR.Led_GrpSno = S.LoanLedGrpSno
JOIN AccLedger_Master LI ON LI.Led_Sno = S.InterestLedSno
JOIN AccLedger_Master LD ON LD.Led_Sno = S.DocChgLedSno
JOIN AccLedger_Master LF ON LF.Led_Sno = S.DefaultLedSno
JOIN AccLedger_Master LA ON LA.Led_Sno = S.AddLessLedSno
JOIN AccLedger_Master LE ON LE.Led_Sno = S.ExcessLedSno
CROSS JOIN ColLoanBranchSetup BS;
