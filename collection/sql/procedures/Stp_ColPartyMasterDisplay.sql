-- Parties with ledger, address, area and group, by party, area and branch (0 for all).
DROP FUNCTION IF EXISTS Stp_ColPartyMasterDisplay;
CREATE FUNCTION Stp_ColPartyMasterDisplay(p_PartySno integer DEFAULT 0, p_AreaSno integer DEFAULT 0,
                                          p_BranchSno integer DEFAULT 0)
RETURNS SETOF Vi_ColPartyMaster
LANGUAGE sql STABLE
AS $$
  SELECT * FROM Vi_ColPartyMaster V
  WHERE (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Party_BranchSno = p_BranchSno)
$$;
