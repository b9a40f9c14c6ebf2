-- Stores a party with its accounts ledger, together or not at all: the ledger first (the
-- engine creates or alters it and writes its address rows), then the party row. A new party
-- (p_Party_Sno 0) takes the branch given; an altered one keeps its branch, and keeps its
-- ledger when the caller passes ledger 0. Returns the party's serial.
DROP FUNCTION IF EXISTS Stp_ColPartyMasterInsert;
CREATE FUNCTION Stp_ColPartyMasterInsert(
  p_Party_Sno integer, p_Party_ID varchar, p_Party_mID varchar, p_Party_IndexPos integer,
  p_Party_Grnt varchar, p_Party_ImgFile varchar, p_Party_LedSno integer, p_Led_Name varchar,
  p_Led_mName varchar, p_Led_PrintName varchar, p_Led_PrintNameLang integer,
  p_Led_GrpSno integer, p_Limit_Amount numeric, p_Party_GroupSno integer, p_AddData text,
  p_BranchSno integer, p_User_Sno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Party_Sno;
  v_LedSno integer := p_Party_LedSno;
  v_GroupSno integer := coalesce(nullif(p_Party_GroupSno, 0), 1);
  v_Branch integer := p_BranchSno;
BEGIN
  IF p_Party_Sno <> 0 THEN
    SELECT CASE WHEN v_LedSno = 0 THEN Party_LedSno ELSE v_LedSno END, Party_BranchSno INTO v_LedSno, v_Branch
    FROM ColPartyMaster WHERE Party_Sno = p_Party_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Party Found..';
    END IF;
  END IF;
  -- A party ID is a key within its branch; a party keeps the ID it already held.
  IF Udf_KeyTaken('ColPartyMaster', 'Party_Sno', p_Party_Sno, ARRAY['Party_mID'], ARRAY[p_Party_mID],
                  'Party_BranchSno = $3[1]', ARRAY[v_Branch]) THEN
    RAISE EXCEPTION 'Party ID Alerady Exists..';
  END IF;

  v_LedSno := Stp_LedgerInsert(v_LedSno, p_Led_Name, p_Led_mName, p_Led_PrintName,
                               p_Led_PrintNameLang, '', '', p_Led_GrpSno, 0, 0, 0, 0,
                               p_Limit_Amount, 0, 0, 0, 1, 0, 0, p_AddData, '', '', '', '',
                               p_BranchSno, p_User_Sno, '');

  IF p_Party_Sno = 0 THEN
    INSERT INTO ColPartyMaster (Party_ID, Party_mID, Party_IndexPos, Party_Grnt, Party_LedSno,
                                Party_BranchSno, Party_ImgFile, Party_GroupSno, User_Sno)
    VALUES (p_Party_ID, p_Party_mID, p_Party_IndexPos, p_Party_Grnt, v_LedSno, p_BranchSno,
            p_Party_ImgFile, v_GroupSno, p_User_Sno)
    RETURNING Party_Sno INTO v_Sno;
  ELSE
    UPDATE ColPartyMaster
    SET Party_ID = p_Party_ID, Party_mID = p_Party_mID, Party_IndexPos = p_Party_IndexPos,
        Party_Grnt = p_Party_Grnt, Party_LedSno = v_LedSno, Party_ImgFile = p_Party_ImgFile,
        Party_GroupSno = v_GroupSno, User_Sno = p_User_Sno
    WHERE Party_Sno = p_Party_Sno;
  END IF;
  RETURN v_Sno;
END
$$;
