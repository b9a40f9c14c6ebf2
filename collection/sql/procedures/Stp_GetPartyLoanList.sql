-- The loans of the selection not fully received as on the day, for receipt entry.
DROP FUNCTION IF EXISTS Stp_GetPartyLoanList;
CREATE FUNCTION Stp_GetPartyLoanList(
  p_LoanSno integer DEFAULT 0, p_PartySno integer DEFAULT 0, p_LoanType integer DEFAULT 0,
  p_ColnDay integer DEFAULT 0, p_AreaSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0,
  p_AsOn integer DEFAULT 99999, p_AlterSno integer DEFAULT 0)
RETURNS SETOF Udf_PartyLoanList_Row
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Udf_PartyLoanList(p_LoanSno, p_PartySno, p_LoanType, p_ColnDay, p_AreaSno,
                                  p_BranchSno, p_AsOn, p_AlterSno) U
  WHERE U.Loan_Total <> U.Rcpt_AsOn
$$;
