-- Loans fully received that have receipt lines, with the day of their last receipt (lines of
-- cancelled receipts count). The last day is taken over the closed loans' lines grouped by loan
-- alone, before the party and area columns are joined.
DROP VIEW IF EXISTS Vi_ColClosedLoanList CASCADE;
CREATE VIEW Vi_ColClosedLoanList AS
SELECT R.Vch_Date, L.Loan_Sno, L.Loan_Serial, L.Loan_LedType, L.Loan_Type,
  P.Party_Sno, P.Party_ID, B.Led_Name AS Party_Name, B.Led_PrintName AS Party_PrintName,
  P.Party_IndexPos, AR.Area_Name, L.Loan_BranchSno
FROM (SELECT D.Loan_Sno, max(M.Rcpt_Date) AS Vch_Date
      FROM ColLoanReceipt_Detail D
      JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
      WHERE D.Loan_Sno IN (SELECT C.Loan_Sno FROM ColLoanPayment C
                           WHERE C.Loan_Amount + C.Loan_Interest - C.Loan_RcvdAmt
                                 - C.Loan_RcptAmt = 0)
      GROUP BY D.Loan_Sno) R
JOIN ColLoanPayment L ON L.Loan_Sno = R.Loan_Sno
JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno;
