-- The party pick list of a branch (0 for all) by match name.
DROP FUNCTION IF EXISTS Stp_ColPartySelectionList;
CREATE FUNCTION Stp_ColPartySelectionList(p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Led_mName varchar, Led_Name varchar, Party_Sno integer, Party_ID varchar,
               Party_mID varchar, Led_PrintName varchar, Led_Open numeric, Led_Add1 varchar,
               Led_Add2 varchar, Led_Add3 varchar, Area_Sno integer, Area_Name varchar,
               Ph_Resi varchar, Limit_Amount numeric, Party_IndexPos integer, Party_Grnt varchar,
               Party_LedSno integer, Party_BranchSno integer, Party_ImgFile varchar,
               Group_Name varchar)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT V.Led_mName, V.Led_Name, V.Party_Sno, V.Party_ID, V.Party_mID, V.Led_PrintName,
         V.Led_Open, V.Led_Add1, V.Led_Add2, V.Led_Add3, V.Area_Sno, V.Area_Name, V.Ph_Resi,
         V.Limit_Amount, V.Party_IndexPos, V.Party_Grnt, V.Party_LedSno, V.Party_BranchSno,
         V.Party_ImgFile, V.Group_Name
  FROM Vi_ColPartyMaster V
  WHERE p_BranchSno = 0 OR V.Party_BranchSno = p_BranchSno
  ORDER BY V.Led_mName
$$;
