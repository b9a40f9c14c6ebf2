-- Parties with ledger, area and group, one row for every address of the party's ledger. Loading
-- one party reads them all, every field of each address (saving it back rewrites the ledger's
-- addresses); lists read Vi_ColPartyMaster, which keeps one row per party.
DROP VIEW IF EXISTS Vi_ColPartyMasterAllAddress CASCADE;
CREATE VIEW Vi_ColPartyMasterAllAddress AS
SELECT P.Party_Sno, P.Party_ID, P.Party_mID, P.Party_IndexPos, P.Party_Grnt, P.Party_ImgFile,
  P.Party_LedSno,
  B.Led_Name, B.Led_mName, B.Led_PrintName, B.Led_PrintNameLang, B.Led_Alias, B.Led_mAlias,
  B.Led_GrpSno, B.Led_Open, B.Limit_Amount,
  AD.AddressType, AD.Led_Father, AD.Led_Add1, AD.Led_Add2, AD.Led_Add3, AD.Led_Add4, AD.Led_Add5,
  AD.Area_Sno, AR.Area_Slno, AD.Ph_Resi, AD.Ph_Off, AD.Ph_Mobile,
  AR.Area_Name, AR.Area_mName, AR.Area_Under, AR.Coln_WDay,
  G.Group_Sno, G.Group_Code, G.Group_mCode, G.Group_Name, G.Group_mName, G.Group_PrintName,
  G.Group_Contact, G.Group_Address1, G.Group_Address2, G.Group_Address3, G.Group_Address4,
  G.Group_Address5, G.Group_Phone,
  P.User_Sno, P.Party_BranchSno, AD.Address_Sno,
  AD.Led_City, AD.Led_Pin, AD.Contact_Person, AD.Email_Id, AD.Cst_No, AD.Tin_No, AD.Pan_No,
  AD.Add_Remarks
FROM ColPartyMaster P
JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
JOIN AccLedger_Address AD ON AD.Led_Sno = B.Led_Sno
JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
JOIN ColGroupMaster G ON G.Group_Sno = P.Party_GroupSno;
