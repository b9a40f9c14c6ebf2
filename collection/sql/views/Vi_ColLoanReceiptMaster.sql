-- One row per receipt with its voucher, cancelled vouchers included.
DROP VIEW IF EXISTS Vi_ColLoanReceiptMaster CASCADE;
CREATE VIEW Vi_ColLoanReceiptMaster AS
SELECT R.Mas_Sno, R.Rcpt_VchSno, VM.Series_Sno, VM.Vch_No, VM.Vch_Date,
  AG.Led_Name AS Agent_Name, AG.Led_PrintName AS Agent_PrintName, AG.Led_Sno AS Agent_Sno,
  coalesce(AR.Area_Name, '') AS Area_Name, coalesce(AR.Area_Sno, 0) AS Area_Sno,
  R.Rcpt_ExcessAmt, R.Rcpt_Total, VM.Vch_Remarks, VM.Vch_Cancel, VM.Vch_CRemarks, VM.User_Sno,
  U.User_Name, R.Rcpt_BranchSno,
  CASE WHEN VM.Suspense THEN 2 ELSE 1 END AS AccType
FROM ColLoanReceipt_Master R
JOIN Vi_VoucherMaster VM ON VM.Mas_Sno = R.Rcpt_VchSno
JOIN AccLedger_Master AG ON AG.Led_Sno = R.Rcpt_AgentSno
JOIN GenUser_Table U ON U.User_SNo = R.Rcpt_UserSno
LEFT JOIN AccArea_Master AR ON AR.Area_Sno = R.Rcpt_AreaSno;
