-- The live-loan pick list of receipt entry: loans not fully received as on the day, by the
-- borrower's match name.
DROP FUNCTION IF EXISTS Stp_ColPartyLoanSelectionList;
CREATE FUNCTION Stp_ColPartyLoanSelectionList(
  p_LoanSno integer DEFAULT 0, p_PartySno integer DEFAULT 0, p_LoanType integer DEFAULT 0,
  p_ColnDay integer DEFAULT 0, p_AreaSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0,
  p_AsOn integer DEFAULT 99999, p_AlterSno integer DEFAULT 0)
RETURNS TABLE (Led_mName varchar, Led_Name varchar, Loan_Serial varchar, Party_ID varchar,
               Loan_Sno integer, Led_PrintName varchar, Area_Name varchar, Loan_LedType smallint,
               Loan_Type smallint, Loan_Date integer, Loan_Total numeric, Loan_RcvdAmt numeric,
               Loan_RcptAmt numeric, Rcpt_Cur numeric, Loan_TotDues smallint,
               Loan_DueAmt numeric, Loan_DueStarts integer, Loan_DueMature integer,
               Loan_NippuOn integer, Led_Sno integer, Party_ImgFile varchar)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT U.Led_mName, U.Led_Name, U.Loan_Serial, U.Party_ID, U.Loan_Sno, U.Led_PrintName,
         U.Area_Name, U.Loan_LedType, U.Loan_Type, U.Loan_Date, U.Loan_Total, U.Loan_RcvdAmt,
         U.Loan_RcptAmt, U.Rcpt_Cur, U.Loan_TotDues, U.Loan_DueAmt, U.Loan_DueStarts,
         U.Loan_DueMature, U.Loan_NippuOn, U.Led_Sno, U.Party_ImgFile
  FROM Udf_PartyLoanList(p_LoanSno, p_PartySno, p_LoanType, p_ColnDay, p_AreaSno, p_BranchSno,
                         p_AsOn, p_AlterSno) U
  WHERE U.Loan_Total <> U.Rcpt_AsOn
  ORDER BY U.Led_mName
$$;
