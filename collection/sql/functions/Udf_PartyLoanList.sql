-- The row of the party-loan lists, shared by the function and the procedures that filter it.
DROP TYPE IF EXISTS Udf_PartyLoanList_Row CASCADE;
CREATE TYPE Udf_PartyLoanList_Row AS (
  Loan_Sno integer,
  Loan_Serial varchar,
  Loan_Date integer,
  Loan_LedType smallint,
  Loan_Type smallint,
  Loan_ColnDay smallint,
  Party_Sno integer,
  Party_ID varchar,
  Party_IndexPos integer,
  Led_Name varchar,
  Led_mName varchar,
  Led_PrintName varchar,
  Ph_Resi varchar,
  Ph_Off varchar,
  Ph_Mobile varchar,
  Area_Sno integer,
  Area_Name varchar,
  Loan_Amount numeric,
  Loan_Interest numeric,
  Loan_Total numeric,
  Loan_RcvdAmt numeric,
  Loan_RcptAmt numeric,
  Rcpt_Cur numeric,
  Rcpt_AsOn numeric,
  Loan_TotDues smallint,
  Loan_DueAmt numeric,
  Loan_DueStarts integer,
  Loan_DueMature integer,
  Loan_NippuOn integer,
  Led_Sno integer,
  Party_ImgFile varchar);
-- Loans with what was received on them up to a day, leaving out the receipt being altered
-- (p_AlterSno); fully received loans are included and the callers drop them.
DROP FUNCTION IF EXISTS Udf_PartyLoanList;
CREATE FUNCTION Udf_PartyLoanList(p_LoanSno integer DEFAULT 0, p_PartySno integer DEFAULT 0,
                                  p_LoanType integer DEFAULT 0, p_ColnDay integer DEFAULT 0,
                                  p_AreaSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0,
                                  p_AsOn integer DEFAULT 99999, p_AlterSno integer DEFAULT 0)
RETURNS SETOF Udf_PartyLoanList_Row
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT V.Loan_Sno, V.Loan_Serial, V.Loan_Date, V.Loan_LedType, V.Loan_Type, V.Loan_ColnDay,
         V.Party_Sno, V.Party_ID, V.Party_IndexPos,
         (V.Led_Name || repeat(' ', 100) || V.Loan_Sno::text)::varchar,
         (V.Led_mName || V.Loan_Sno::text)::varchar,
         V.Led_PrintName, V.Ph_Resi, V.Ph_Off, V.Ph_Mobile, V.Area_Sno, V.Area_Name,
         V.Loan_Amount, V.Loan_Interest, V.Loan_Total, V.Loan_RcvdAmt, V.Loan_RcptAmt,
         CASE WHEN p_LoanSno = 0 THEN 0
              ELSE coalesce((SELECT sum(C.Rcpt_Amount) FROM ColLoanReceipt_Detail C
                             WHERE C.Loan_Sno = p_LoanSno AND C.Mas_Sno = p_AlterSno), 0) END,
         V.Loan_RcvdAmt + coalesce((SELECT sum(D.Rcpt_Amount) FROM Vi_ColLoanReceiptDetail1 D
                                    WHERE D.Loan_Sno = V.Loan_Sno
                                      AND D.Rcpt_Date <= p_AsOn
                                      AND D.Mas_Sno <> p_AlterSno
                                      AND (p_BranchSno = 0 OR D.Rcpt_BranchSno = p_BranchSno)), 0),
         V.Loan_TotDues, V.Loan_DueAmt, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_NippuOn,
         V.Led_Sno, V.Party_ImgFile
  FROM Vi_ColLoanPayment V
  WHERE V.Loan_Date <= p_AsOn
    AND (p_LoanSno = 0 OR V.Loan_Sno = p_LoanSno)
    AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
$$;
