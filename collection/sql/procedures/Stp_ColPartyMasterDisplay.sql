-- Parties with ledger, address, area and group, by party, area and branch (0 for all). One
-- party comes with every address of its ledger, the main one first; a list has one row per
-- party.
DROP FUNCTION IF EXISTS Stp_ColPartyMasterDisplay;
CREATE FUNCTION Stp_ColPartyMasterDisplay(p_PartySno integer DEFAULT 0, p_AreaSno integer DEFAULT 0,
                                          p_BranchSno integer DEFAULT 0)
RETURNS SETOF Vi_ColPartyMasterAllAddress
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM (
    SELECT A.* FROM Vi_ColPartyMasterAllAddress A
    WHERE p_PartySno <> 0 AND A.Party_Sno = p_PartySno
      AND (p_AreaSno = 0 OR A.Area_Sno = p_AreaSno)
      AND (p_BranchSno = 0 OR A.Party_BranchSno = p_BranchSno)
    ORDER BY (A.AddressType <> 1), A.Address_Sno
  ) OnePartysAddresses
  UNION ALL
  SELECT * FROM Vi_ColPartyMaster V
  WHERE p_PartySno = 0
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Party_BranchSno = p_BranchSno)
$$;
