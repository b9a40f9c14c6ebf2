-- Renumbers the route positions of one area's parties 1, 2, 3 ... in their present order.
DROP FUNCTION IF EXISTS Stp_ResetPartyIndexPos;
CREATE FUNCTION Stp_ResetPartyIndexPos(p_AreaSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE ColPartyMaster P
  SET Party_IndexPos = N.Pos
  FROM (SELECT V.Party_Sno,
               row_number() OVER (ORDER BY V.Party_IndexPos, V.Party_Sno) AS Pos
        FROM Vi_ColPartyMaster V
        WHERE V.Area_Sno = p_AreaSno) N
  WHERE P.Party_Sno = N.Party_Sno;
  RETURN 1;
END
$$;
