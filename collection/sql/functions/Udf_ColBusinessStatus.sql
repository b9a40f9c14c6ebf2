-- Loans open at the start of a period, each with its state then and its collection in the
-- period. The lines are summed once for the selected loans, not once per loan.
DROP FUNCTION IF EXISTS Udf_ColBusinessStatus;
CREATE FUNCTION Udf_ColBusinessStatus(p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 0,
                                      p_LoanType integer DEFAULT 0, p_Status integer DEFAULT 0,
                                      p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Loan_Sno integer, Loan_Date integer, Loan_DueStarts integer,
               Loan_DueMature integer, Loan_NippuOn integer, Loan_Type smallint,
               Loan_Serial varchar, Party_ID varchar, Party_IndexPos integer, Led_Name varchar,
               Led_PrintName varchar, Area_Sno integer, Area_Name varchar, Area_Slno smallint,
               Loan_Amt numeric, OpnRcvd numeric, OpnBalance numeric, Rcpt_Amount numeric,
               Status integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM (
    SELECT V.Loan_Sno, V.Loan_Date, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_NippuOn,
           V.Loan_Type, V.Loan_Serial, V.Party_ID, V.Party_IndexPos, V.Led_Name, V.Led_PrintName,
           V.Area_Sno, V.Area_Name, V.Area_Slno,
           V.Loan_Total - V.Loan_RcvdAmt,
           R.Opening,
           V.Loan_Total - V.Loan_RcvdAmt - R.Opening AS OpnBalance,
           R.InPeriod,
           CASE WHEN V.Loan_DueMature >= p_FromDt THEN 1
                WHEN V.Loan_NippuOn >= p_FromDt THEN 2
                ELSE 3 END AS Status
    FROM Vi_ColLoanPayment V
    LEFT JOIN (
      SELECT D.Loan_Sno,
             sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date < p_FromDt) AS Opening,
             sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date BETWEEN p_FromDt AND p_ToDt) AS InPeriod
      FROM ColLoanReceipt_Detail D
      JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
      WHERE (p_BranchSno = 0 OR M.Rcpt_BranchSno = p_BranchSno)
        AND D.Loan_Sno IN (SELECT L.Loan_Sno FROM ColLoanPayment L
                           WHERE L.Loan_Date < p_FromDt
                             AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
                             AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno))
      GROUP BY D.Loan_Sno) S ON S.Loan_Sno = V.Loan_Sno
    CROSS JOIN LATERAL (SELECT coalesce(S.Opening, 0) AS Opening,
                               coalesce(S.InPeriod, 0) AS InPeriod) R
    WHERE V.Loan_Date < p_FromDt
      AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
      AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)) B
  WHERE B.OpnBalance <> 0 AND (p_Status = 0 OR B.Status = p_Status)
$$;
