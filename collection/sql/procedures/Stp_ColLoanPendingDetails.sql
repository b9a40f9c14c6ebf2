-- The pending dues report: loans open on the day (by receipts up to it) whose pending dues lie
-- in the range, of one state when p_State is not 0; of the loans `p_Only` names, or all but
-- those `p_Except` names, when given.
DROP FUNCTION IF EXISTS Stp_ColLoanPendingDetails;
CREATE FUNCTION Stp_ColLoanPendingDetails(
  p_AsOn integer, p_LoanType integer, p_ColnDay integer, p_AreaSno integer, p_PartySno integer,
  p_GroupSno integer, p_AgentSno integer, p_DuesFrom integer, p_DuesTo integer,
  p_State integer DEFAULT 0, p_BranchSno integer DEFAULT 0, p_Only integer[] DEFAULT NULL,
  p_Except integer[] DEFAULT NULL)
RETURNS SETOF Udf_ColLoanPendingList_Row
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM Udf_ColLoanPendingList(p_AsOn, p_LoanType, p_ColnDay, p_AreaSno, p_PartySno,
                                       p_GroupSno, p_AgentSno, p_BranchSno, p_Only, p_Except) U
  WHERE U.PendDue BETWEEN p_DuesFrom AND p_DuesTo
    AND (p_State = 0 OR U.State = p_State)
$$;
