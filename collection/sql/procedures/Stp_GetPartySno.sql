-- The party of a branch with this match ID (p_Type 0) or ledger match name (any other type),
-- the lowest serial when several; 0 when none.
DROP FUNCTION IF EXISTS Stp_GetPartySno;
CREATE FUNCTION Stp_GetPartySno(p_mValue varchar, p_Type integer, p_BranchSno integer)
RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(min(V.Party_Sno), 0)
  FROM Vi_ColPartyMaster V
  WHERE V.Party_BranchSno = p_BranchSno
    AND CASE WHEN p_Type = 0 THEN V.Party_mID ELSE V.Led_mName END = p_mValue
$$;
