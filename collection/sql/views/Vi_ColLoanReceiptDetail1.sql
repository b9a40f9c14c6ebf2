-- Every receipt line, cancelled receipts included, with what the received-to-a-day sums filter on.
DROP VIEW IF EXISTS Vi_ColLoanReceiptDetail1 CASCADE;
CREATE VIEW Vi_ColLoanReceiptDetail1 AS
SELECT R.Mas_Sno, R.Rcpt_Date, D.Rcpt_Amount, R.Rcpt_Cancel, P.Party_Sno, AD.Area_Sno,
  L.Loan_Sno, L.Loan_Date, L.Loan_Type, L.Loan_ColnDay, R.Rcpt_BranchSno
FROM ColLoanReceipt_Master R
JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = R.Mas_Sno
JOIN ColLoanPayment L ON L.Loan_Sno = D.Loan_Sno
JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = P.Party_LedSno;
