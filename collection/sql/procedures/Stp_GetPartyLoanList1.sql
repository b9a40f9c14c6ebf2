-- One loan (p_LoanSno, required) when it is not fully received as on the day, counting the
-- receipts of every branch but the one being altered; one row per line of that receipt on
-- the loan (its amount in Rcpt_Cur), or one row with Rcpt_Cur 0.
DROP FUNCTION IF EXISTS Stp_GetPartyLoanList1;
CREATE FUNCTION Stp_GetPartyLoanList1(
  p_LoanSno integer DEFAULT 0, p_LoanType integer DEFAULT 0, p_ColnDay integer DEFAULT 0,
  p_AreaSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0, p_AsOn integer DEFAULT 99999,
  p_AlterSno integer DEFAULT 0)
RETURNS SETOF Udf_PartyLoanList_Row
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT V.Loan_Sno, V.Loan_Serial, V.Loan_Date, V.Loan_LedType, V.Loan_Type, V.Loan_ColnDay,
         V.Party_Sno, V.Party_ID, V.Party_IndexPos,
         (V.Led_Name || repeat(' ', 100) || V.Loan_Sno::text)::varchar,
         (V.Led_mName || V.Loan_Sno::text)::varchar,
         V.Led_PrintName, V.Ph_Resi, V.Ph_Off, V.Ph_Mobile, V.Area_Sno, V.Area_Name,
         V.Loan_Amount, V.Loan_Interest, V.Loan_Total, V.Loan_RcvdAmt, V.Loan_RcptAmt,
         coalesce(C.Rcpt_Amount, 0),
         V.Loan_RcvdAmt + coalesce(R.Amount, 0),
         V.Loan_TotDues, V.Loan_DueAmt, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_NippuOn,
         V.Led_Sno, V.Party_ImgFile
  FROM Vi_ColLoanPayment V
  LEFT JOIN ColLoanReceipt_Detail C ON C.Loan_Sno = V.Loan_Sno AND C.Mas_Sno = p_AlterSno
  LEFT JOIN (SELECT D.Loan_Sno, sum(D.Rcpt_Amount) AS Amount
             FROM Vi_ColLoanReceiptDetail1 D
             WHERE D.Loan_Sno = p_LoanSno AND D.Rcpt_Date <= p_AsOn AND D.Mas_Sno <> p_AlterSno
             GROUP BY D.Loan_Sno) R ON R.Loan_Sno = V.Loan_Sno
  WHERE V.Loan_Sno = p_LoanSno
    AND V.Loan_Date <= p_AsOn
    AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
    AND V.Loan_Total <> V.Loan_RcvdAmt + coalesce(R.Amount, 0)
$$;
