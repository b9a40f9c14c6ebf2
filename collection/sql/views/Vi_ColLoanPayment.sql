DROP VIEW IF EXISTS Vi_ColLoanPayment CASCADE;
CREATE VIEW Vi_ColLoanPayment AS
SELECT L.Loan_Sno, L.Loan_SeriesSno, L.Loan_Serial, L.Loan_Date, L.Loan_EntryType, L.Loan_LedType,
  L.Loan_Remarks, L.Loan_Type, L.Loan_ColnDay,
  P.Party_ID, P.Party_mID, P.Party_IndexPos, P.Party_Grnt,
  G.Group_Sno, G.Group_Code, G.Group_mCode, G.Group_Name, G.Group_mName, G.Group_PrintName,
  G.Group_Contact, G.Group_Phone,
  P.Party_ImgFile, P.Party_Sno,
  B.Led_Sno, B.Led_Name, B.Led_mName, B.Led_PrintName, B.Led_PrintNameLang, B.Led_Alias,
  B.Led_mAlias, B.Led_GrpSno, B.Mas_Sno, B.Led_Open, B.Limit_Amount,
  AD.Address_Sno, AD.AddressType, AD.Led_Father, AD.Led_Add1, AD.Led_Add2, AD.Led_Add3,
  AD.Led_Add4, AD.Led_Add5, AD.Area_Sno, AD.Ph_Resi, AD.Ph_Off, AD.Ph_Mobile,
  AR.Area_Name, AR.Area_mName, AR.Area_Slno, AR.Coln_WDay, AR.Area_headno,
  L.Loan_Amount, L.Loan_Interest, L.Loan_Amount + L.Loan_Interest AS Loan_Total,
  L.Loan_RcvdAmt, L.Loan_RcptAmt, L.Loan_DocChg, L.Loan_PaidBy, PB.Led_Name AS PaidBy,
  L.Loan_TotDues, L.Loan_DueAmt, L.Loan_DueStarts, L.Loan_DueMature,
  AG.Led_Sno AS Loan_AgentSno, AG.Led_Name AS Loan_AgentName,
  L.Loan_DueMature + CASE L.Loan_Type
                        WHEN 1 THEN S.CalcNippuAfterDaily
                        WHEN 2 THEN S.CalcNippuAfterWeekly * 7
                        WHEN 3 THEN S.CalcNippuAfterMonthly
                        WHEN 4 THEN S.CalcNippuAfterBiWeekly * 14
                      END AS Loan_NippuOn,
  L.Loan_VchSno, L.Loan_Cancel, L.Loan_CRemarks, L.Loan_BranchSno, L.User_Sno, U.User_Name,
  CASE WHEN L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt = 0 THEN 1 ELSE 2 END
    AS Status,
  CASE WHEN VS.Suspense THEN 2 ELSE 1 END AS AccType
FROM ColLoanPayment L
JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
JOIN AccLedger_Master PB ON PB.Led_Sno = L.Loan_PaidBy
JOIN GenUser_Table U ON U.User_SNo = L.User_Sno
JOIN AccVchSeries_Table VS ON VS.Series_Sno = L.Loan_SeriesSno
JOIN AccLedger_Master AG ON AG.Led_Sno = L.Loan_AgentSno
JOIN ColGroupMaster G ON G.Group_Sno = P.Party_GroupSno
-- The one settings row (none: no nippu day), joined once rather than read per loan.
LEFT JOIN ColLoanSetup S ON true;
