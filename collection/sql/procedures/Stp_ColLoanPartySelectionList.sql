-- A loan pick list by area, party and branch (0 for all), live and closed loans alike.
DROP FUNCTION IF EXISTS Stp_ColLoanPartySelectionList;
CREATE FUNCTION Stp_ColLoanPartySelectionList(p_AreaSno integer DEFAULT 0,
                                              p_PartySno integer DEFAULT 0,
                                              p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Led_mName varchar, Led_Name varchar, Loan_Serial varchar, Party_ID varchar,
               Loan_Sno integer, Led_PrintName varchar, Area_Name varchar,
               Loan_EntryType smallint, Loan_LedType smallint, Loan_Type smallint,
               Loan_Date integer, Loan_Total numeric, Loan_RcvdAmt numeric, Loan_RcptAmt numeric,
               Loan_TotDues smallint, Loan_DueAmt numeric, Loan_DueStarts integer,
               Loan_DueMature integer, Led_Sno integer)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT V.Led_mName, V.Led_Name, V.Loan_Serial, V.Party_ID, V.Loan_Sno, V.Led_PrintName,
         V.Area_Name, V.Loan_EntryType, V.Loan_LedType, V.Loan_Type, V.Loan_Date, V.Loan_Total,
         V.Loan_RcvdAmt, V.Loan_RcptAmt, V.Loan_TotDues, V.Loan_DueAmt, V.Loan_DueStarts,
         V.Loan_DueMature, V.Led_Sno
  FROM Vi_ColLoanPayment V
  WHERE (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
  ORDER BY V.Led_mName
$$;
