-- The loans the pending dues report may list, with the columns its orders sort by, found
-- without a receipt line or the loan view's other look-ups: those the filters select dated by
-- the day and, when no receipt is dated after it, still owed by their stored received amount
-- (with a later receipt, every loan dated by then, whatever it owed). Every loan the report
-- lists is among them with the same sort columns, so the report's first loans in any of those
-- orders are among the first of these, and its first rows can be read on their own while the
-- rest is read (a large book's open loans: 0.3 s here against 0.9 s for the whole report).
DROP FUNCTION IF EXISTS Udf_ColLoanPendingLoans;
CREATE FUNCTION Udf_ColLoanPendingLoans(
  p_AsOn integer, p_LoanType integer, p_ColnDay integer, p_AreaSno integer, p_PartySno integer,
  p_GroupSno integer, p_AgentSno integer, p_BranchSno integer)
RETURNS TABLE (Loan_Sno integer, Loan_Date integer, Loan_Serial varchar, Party_Sno integer,
               Party_mID varchar, Party_IndexPos integer, Group_Sno integer, Group_Name varchar,
               Led_Name varchar, Area_Sno integer, Area_Slno smallint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT L.Loan_Sno, L.Loan_Date, L.Loan_Serial, P.Party_Sno, P.Party_mID, P.Party_IndexPos,
         G.Group_Sno, G.Group_Name, B.Led_Name, AD.Area_Sno, AR.Area_Slno
  FROM ColLoanPayment L
  JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
  JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
  JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
  JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
  JOIN ColGroupMaster G ON G.Group_Sno = P.Party_GroupSno
  WHERE L.Loan_Date <= p_AsOn
    AND (L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt <> 0
         OR EXISTS (SELECT 1 FROM ColLoanReceipt_Master M WHERE M.Rcpt_Date > p_AsOn))
    AND (p_ColnDay = 0 OR L.Loan_ColnDay = p_ColnDay)
    AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
    AND (p_AreaSno = 0 OR AD.Area_Sno = p_AreaSno)
    AND (p_PartySno = 0 OR P.Party_Sno = p_PartySno)
    AND (p_GroupSno = 0 OR G.Group_Sno = p_GroupSno)
    AND (p_AgentSno = 0 OR L.Loan_AgentSno = p_AgentSno)
    AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
$$;
