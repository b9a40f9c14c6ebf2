-- One receipt's lines with header, voucher and loan, for editing (none when its voucher is
-- cancelled). The last two columns are the receipt's own area, which the lines' loan areas do
-- not tell: an alteration saves it back.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptAlter;
CREATE FUNCTION Stp_ColLoanReceiptAlter(p_AlterSno integer)
RETURNS TABLE (
  Mas_Sno integer, Series_Sno integer, Vch_Date integer, Vch_No varchar,
  Agent_Name varchar, Agent_PrintName varchar, Agent_Sno integer,
  Area_Name varchar, Area_Sno integer, Det_Sno integer, Loan_Sno integer, Loan_Date integer,
  Loan_Serial varchar, Party_ID varchar, Party_mID varchar, Party_ImgFile varchar,
  Led_Sno integer, Party_Name varchar, Party_PrintName varchar,
  Loan_Type smallint, Loan_Total numeric, Loan_RcvdAmt numeric, Loan_RcptAmt numeric,
  Loan_TotDues smallint, Loan_DueAmt numeric, Loan_DueStarts integer, Loan_DueMature integer,
  Rcpt_RefNo varchar, Rcpt_Amount numeric, Rcpt_Default numeric, Rcpt_Less numeric,
  Rcpt_ExcessAmt numeric, Rcpt_Total numeric, Rcpt_VchSno integer,
  Vch_Remarks varchar, Vch_Cancel boolean, Vch_CRemarks varchar, User_Sno integer,
  User_Name varchar, Rcpt_BranchSno integer, AccType integer, Loan_NippuOn integer,
  Rcpt_AreaSno integer, Rcpt_AreaName varchar)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT V.*, R.Rcpt_AreaSno, coalesce(A.Area_Name, '')::varchar
  FROM Vi_ColLoanReceiptDetail V
  JOIN ColLoanReceipt_Master R ON R.Mas_Sno = V.Mas_Sno
  LEFT JOIN AccArea_Master A ON A.Area_Sno = R.Rcpt_AreaSno
  WHERE V.Mas_Sno = p_AlterSno
$$;
