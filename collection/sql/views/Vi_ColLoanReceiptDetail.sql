-- Receipt lines of receipts whose voucher is not cancelled, with header, voucher and loan.
DROP VIEW IF EXISTS Vi_ColLoanReceiptDetail CASCADE;
CREATE VIEW Vi_ColLoanReceiptDetail AS
SELECT R.Mas_Sno, VM.Series_Sno, VM.Vch_Date, VM.Vch_No,
  AG.Led_Name AS Agent_Name, AG.Led_PrintName AS Agent_PrintName, R.Rcpt_AgentSno AS Agent_Sno,
  VL.Area_Name, VL.Area_Sno, D.Det_Sno, VL.Loan_Sno, VL.Loan_Date, VL.Loan_Serial,
  VL.Party_ID, VL.Party_mID, VL.Party_ImgFile,
  VL.Led_Sno, VL.Led_Name AS Party_Name, VL.Led_PrintName AS Party_PrintName,
  VL.Loan_Type, VL.Loan_Total, VL.Loan_RcvdAmt, VL.Loan_RcptAmt, VL.Loan_TotDues, VL.Loan_DueAmt,
  VL.Loan_DueStarts, VL.Loan_DueMature,
  D.Rcpt_RefNo, D.Rcpt_Amount, D.Rcpt_Default, D.Rcpt_Less,
  R.Rcpt_ExcessAmt, R.Rcpt_Total, R.Rcpt_VchSno,
  VM.Vch_Remarks, VM.Vch_Cancel, VM.Vch_CRemarks, VM.User_Sno, U.User_Name,
  R.Rcpt_BranchSno,
  CASE WHEN VS.Suspense THEN 2 ELSE 1 END AS AccType,
  VL.Loan_NippuOn
FROM ColLoanReceipt_Master R
JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = R.Mas_Sno
JOIN AccLedger_Master AG ON AG.Led_Sno = R.Rcpt_AgentSno
JOIN Vi_ColLoanPayment VL ON VL.Loan_Sno = D.Loan_Sno
JOIN AccVchSeries_Table VS ON VS.Series_Sno = R.Rcpt_SeriesSno
JOIN Vi_VoucherMaster VM ON VM.Mas_Sno = R.Rcpt_VchSno
JOIN GenUser_Table U ON U.User_SNo = VM.User_Sno
WHERE NOT VM.Vch_Cancel;
