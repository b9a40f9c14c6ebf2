-- The loan register: every loan dated in the period, by the filters given (0 for all),
-- by date and serial.
DROP FUNCTION IF EXISTS Stp_ColLoanPaymentDisplay;
CREATE FUNCTION Stp_ColLoanPaymentDisplay(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_EntryType integer DEFAULT 0,
  p_LoanType integer DEFAULT 0, p_ColnDay integer DEFAULT 0, p_Status integer DEFAULT 0,
  p_AreaSno integer DEFAULT 0, p_PartySno integer DEFAULT 0, p_GroupSno integer DEFAULT 0,
  p_AgentSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS SETOF Vi_ColLoanPayment
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Vi_ColLoanPayment V
  WHERE V.Loan_Date BETWEEN p_FromDt AND p_ToDt
    AND (p_EntryType = 0 OR V.Loan_EntryType = p_EntryType)
    AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
    AND (p_Status = 0 OR V.Status = p_Status)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_GroupSno = 0 OR V.Group_Sno = p_GroupSno)
    AND (p_AgentSno = 0 OR V.Loan_AgentSno = p_AgentSno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
  ORDER BY V.Loan_Date, V.Loan_Serial
$$;
