-- Every loan not fully received (an over-received one included) with its party, the party's
-- one address and its area, for the mobile export. Loans without an area come first: the export
-- starts a new area and a new party whenever the key changes.
DROP FUNCTION IF EXISTS Stp_ExportLoans;
CREATE FUNCTION Stp_ExportLoans()
RETURNS TABLE (Area_Sno integer, Area_Name varchar, Area_Under integer, Std_Flag boolean,
               Party_Sno integer, Party_ID varchar, Party_Name varchar, Party_IndexPos integer,
               Party_Grnt varchar, Ph_Mobile varchar, Led_Father varchar, Led_Add1 varchar,
               Led_Add2 varchar, Led_Add3 varchar, Loan_Sno integer, Loan_Date varchar,
               Loan_EntryType smallint, Loan_Type smallint, Loan_ColnDay smallint,
               Loan_Amount numeric(19,4), Loan_Interest numeric(19,4),
               Loan_RcvdAmt numeric(19,4), Loan_RcptAmt numeric(19,4), Loan_TotDues smallint,
               Loan_DueAmt numeric(19,4), Loan_DueStart varchar, Loan_DueEnd varchar,
               Loan_Remarks varchar, Loan_Balance numeric(19,4))
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT AR.Area_Sno, AR.Area_Name, AR.Area_Under, AR.Std_Flag, P.Party_Sno, P.Party_ID,
         B.Led_Name, P.Party_IndexPos, P.Party_Grnt, AD.Ph_Mobile, AD.Led_Father, AD.Led_Add1,
         AD.Led_Add2, AD.Led_Add3, L.Loan_Sno, Udf_NtoD(L.Loan_Date), L.Loan_EntryType,
         L.Loan_Type, L.Loan_ColnDay, L.Loan_Amount, L.Loan_Interest, L.Loan_RcvdAmt,
         L.Loan_RcptAmt, L.Loan_TotDues, L.Loan_DueAmt, Udf_NtoD(L.Loan_DueStarts),
         Udf_NtoD(L.Loan_DueMature), L.Loan_CRemarks,
         L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt
  FROM ColLoanPayment L
  JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
  JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
  LEFT JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
  LEFT JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
  WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt <> 0
  ORDER BY AR.Area_Sno NULLS FIRST, P.Party_Sno, L.Loan_Date, L.Loan_Sno
$$;
