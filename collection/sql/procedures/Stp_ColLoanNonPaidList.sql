-- Live loans dated up to the day that have no line on any receipt of that day, for filling
-- receipt entry; filters 0 for all.
DROP FUNCTION IF EXISTS Stp_ColLoanNonPaidList;
CREATE FUNCTION Stp_ColLoanNonPaidList(p_Ason integer, p_LoanType integer DEFAULT 0,
                                       p_ColnDay integer DEFAULT 0, p_AreaSno integer DEFAULT 0,
                                       p_BranchSno integer DEFAULT 0, p_Status integer DEFAULT 0)
RETURNS SETOF Vi_ColLoanPayment
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Vi_ColLoanPayment V
  WHERE NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master R
                    JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = R.Mas_Sno
                    WHERE D.Loan_Sno = V.Loan_Sno AND R.Rcpt_Date = p_Ason)
    AND V.Status = 2
    AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
    AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
    AND (p_Status = 0 OR V.Status = p_Status)
    AND V.Loan_Date <= p_Ason
$$;
