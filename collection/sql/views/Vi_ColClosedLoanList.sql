-- Loans fully received that have receipt lines, with the day of their last receipt.
DROP VIEW IF EXISTS Vi_ColClosedLoanList CASCADE;
CREATE VIEW Vi_ColClosedLoanList AS
SELECT max(R.Rcpt_Date) AS Vch_Date, L.Loan_Sno, L.Loan_Serial, L.Loan_LedType, L.Loan_Type,
  P.Party_Sno, P.Party_ID, B.Led_Name AS Party_Name, B.Led_PrintName AS Party_PrintName,
  P.Party_IndexPos, AR.Area_Name, L.Loan_BranchSno
FROM ColLoanReceipt_Master R
JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = R.Mas_Sno
JOIN ColLoanPayment L ON L.Loan_Sno = D.Loan_Sno
  AND L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt = 0
JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
GROUP BY L.Loan_Sno, L.Loan_Serial, L.Loan_LedType, L.Loan_Type, P.Party_Sno, P.Party_ID,
  P.Party_IndexPos, B.Led_Name, B.Led_PrintName, AR.Area_Name, L.Loan_BranchSno;
