-- The loan register of each party's first loan: the full register's rows and filters,
-- kept to the loans of Vi_ColLoanPaymentNew.
DROP FUNCTION IF EXISTS Stp_ColLoanPaymentDisplayNew;
CREATE FUNCTION Stp_ColLoanPaymentDisplayNew(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_EntryType integer DEFAULT 0,
  p_LoanType integer DEFAULT 0, p_ColnDay integer DEFAULT 0, p_Status integer DEFAULT 0,
  p_AreaSno integer DEFAULT 0, p_PartySno integer DEFAULT 0, p_GroupSno integer DEFAULT 0,
  p_AgentSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS SETOF Vi_ColLoanPaymentNew
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT V.* FROM Vi_ColLoanPaymentNew V
  JOIN Stp_ColLoanPaymentDisplay(p_FromDt, p_ToDt, p_EntryType, p_LoanType, p_ColnDay, p_Status,
                                 p_AreaSno, p_PartySno, p_GroupSno, p_AgentSno, p_BranchSno) R
    ON R.Loan_Sno = V.Loan_Sno
  ORDER BY V.Loan_Date, V.Loan_Serial
$$;
