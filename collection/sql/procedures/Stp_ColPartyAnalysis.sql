-- Per party of the branch, its live and closed loans (of every branch); a party without loans
-- has 0 and 0.
DROP FUNCTION IF EXISTS Stp_ColPartyAnalysis;
CREATE FUNCTION Stp_ColPartyAnalysis(
  p_AreaSno integer DEFAULT 0, p_PartySno integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS TABLE (Party_Sno integer, Party_ID varchar, Led_Name varchar, Led_mName varchar,
               Led_PrintName varchar, Led_Add1 varchar, Led_Add2 varchar, Led_Add3 varchar,
               Party_IndexPos integer, Area_Sno integer, Area_Name varchar, Area_mName varchar,
               Live integer, Closed integer, Area_Slno smallint, Party_ImgFile varchar)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT V.Party_Sno, V.Party_ID, V.Led_Name, V.Led_mName, V.Led_PrintName, V.Led_Add1,
         V.Led_Add2, V.Led_Add3, V.Party_IndexPos, V.Area_Sno, V.Area_Name, V.Area_mName,
         coalesce(C.Live, 0), coalesce(C.Closed, 0), V.Area_Slno, V.Party_ImgFile
  FROM Vi_ColPartyMaster V
  LEFT JOIN (SELECT L.Loan_PartySno,
                    (count(*) FILTER (WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt
                                             - L.Loan_RcptAmt <> 0))::integer AS Live,
                    (count(*) FILTER (WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt
                                             - L.Loan_RcptAmt = 0))::integer AS Closed
             FROM ColLoanPayment L
             WHERE p_PartySno = 0 OR L.Loan_PartySno = p_PartySno
             GROUP BY L.Loan_PartySno) C ON C.Loan_PartySno = V.Party_Sno
  WHERE (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
    AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
    AND (p_BranchSno = 0 OR V.Party_BranchSno = p_BranchSno)
  ORDER BY V.Party_Sno
$$;
