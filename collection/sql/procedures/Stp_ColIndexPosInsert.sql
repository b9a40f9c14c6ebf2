-- Stores the route positions of the PartyData document (ROOT/ROW with PartySno and IndexPos)
-- in one statement. An empty IndexPos counts as 0; a missing one refuses the whole document.
DROP FUNCTION IF EXISTS Stp_ColIndexPosInsert;
CREATE FUNCTION Stp_ColIndexPosInsert(p_PartyData text)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE ColPartyMaster P
  SET Party_IndexPos = X.IndexPos
  FROM (SELECT R.PartySno,
               CASE WHEN btrim(R.IndexPos) = '' THEN 0 ELSE R.IndexPos::integer END AS IndexPos
        FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_PartyData)
                      COLUMNS PartySno integer PATH '@PartySno',
                              IndexPos text PATH '@IndexPos') R) X
  WHERE P.Party_Sno = X.PartySno;
  RETURN 1;
END
$$;
