-- The loan view for every loan but each party's first (by date, then key).
DROP VIEW IF EXISTS Vi_ColLoanPaymentOld CASCADE;
CREATE VIEW Vi_ColLoanPaymentOld AS
SELECT V.Loan_Sno, V.Loan_SeriesSno, V.Loan_Serial, V.Loan_Date, V.Loan_EntryType, V.Loan_Remarks,
  V.Loan_Type, V.Loan_ColnDay, V.Party_ID, V.Party_mID, V.Party_IndexPos, V.Party_Grnt,
  V.Group_Sno, V.Group_Code, V.Group_mCode, V.Group_Name, V.Group_mName, V.Group_PrintName,
  V.Group_Contact, V.Group_Phone, V.Party_Sno,
  V.Led_Sno, V.Led_Name, V.Led_mName, V.Led_PrintName, V.Led_PrintNameLang, V.Led_Alias,
  V.Led_mAlias, V.Led_GrpSno, V.Mas_Sno, V.Led_Open, V.Limit_Amount,
  V.Address_Sno, V.AddressType, V.Led_Father, V.Led_Add1, V.Led_Add2, V.Led_Add3, V.Led_Add4,
  V.Led_Add5, V.Area_Sno, V.Ph_Resi, V.Ph_Off, V.Ph_Mobile,
  V.Area_Name, V.Area_mName, V.Area_Slno, V.Coln_WDay, V.Area_headno,
  V.Loan_Amount, V.Loan_Interest, V.Loan_Total, V.Loan_RcvdAmt, V.Loan_RcptAmt, V.Loan_DocChg,
  V.Loan_PaidBy, V.PaidBy, V.Loan_TotDues, V.Loan_DueAmt, V.Loan_DueStarts, V.Loan_DueMature,
  V.Loan_AgentSno, V.Loan_AgentName, V.Loan_NippuOn, V.Loan_VchSno, V.Loan_Cancel,
  V.Loan_CRemarks, V.Loan_BranchSno, V.User_Sno, V.User_Name, V.Status, V.AccType
FROM Vi_ColLoanPayment V
WHERE V.Loan_Sno <> (SELECT F.Loan_Sno FROM ColLoanPayment F
                   WHERE F.Loan_PartySno = V.Party_Sno
                   ORDER BY F.Loan_Date, F.Loan_Sno
                   LIMIT 1);
