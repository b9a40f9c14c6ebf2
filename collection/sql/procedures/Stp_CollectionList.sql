-- The collection list: a row per loan and receipt day of the period, or one row with day 0 for a
-- loan without one. The opening balance counts every line dated before the period (cancelled
-- receipts and every branch included); receipt days only lines of receipts not cancelled, of
-- the branch when one is given. Only the selected loans' lines dated from the period's start on
-- are read: a loan's lines before the period are its received amount (the sum of all its lines,
-- kept by the receipt lines' trigger) less those, so a month near the end of a large book does
-- not sum every line of the book again. The loans are those Udf_CollectionListLoans may show,
-- narrowed to `p_Only` or to all but `p_Except` when given: a long list's first loans are read
-- on their own (a few lines each) and then the rest, so its first rows need not wait for all.
DROP FUNCTION IF EXISTS Stp_CollectionList;
CREATE FUNCTION Stp_CollectionList(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_LoanType integer DEFAULT 0,
  p_ColnDay integer DEFAULT 0, p_AreaSno integer DEFAULT 0, p_PartySno integer DEFAULT 0,
  p_GroupSno integer DEFAULT 0, p_AgentSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0,
  p_Only integer[] DEFAULT NULL, p_Except integer[] DEFAULT NULL)
RETURNS TABLE (
  Loan_Sno integer, Loan_Serial varchar, Loan_Date integer, Loan_LedType smallint,
  Loan_Type smallint, Loan_ColnDay smallint, Party_Sno integer, Party_ID varchar,
  Led_Name varchar, Led_mName varchar, Led_PrintName varchar, Party_IndexPos integer,
  Party_ImgFile varchar, Area_Sno integer, Area_Name varchar, Area_Slno smallint,
  Group_Sno integer, Group_Name varchar, Loan_Total numeric(19,4), OpnBalance numeric(19,4),
  Loan_RcvdAmt numeric(19,4), Loan_RcptAmt numeric(19,4), Loan_DueStarts integer,
  Loan_DueMature integer, Loan_NippuOn integer, Loan_DueAmt numeric(19,4), Rcpt_Date integer,
  Rcpt_Amount numeric(19,4), Status integer, Loan_AgentSno integer, Loan_AgentName varchar)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH Later AS (
    SELECT D.Loan_Sno, M.Rcpt_Date AS Day, sum(D.Rcpt_Amount) AS Amount,
           sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date <= p_ToDt AND NOT M.Rcpt_Cancel
                                        AND (p_BranchSno = 0 OR M.Rcpt_BranchSno = p_BranchSno))
             AS OnDay
    FROM ColLoanReceipt_Detail D
    JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
    WHERE M.Rcpt_Date >= p_FromDt
      AND D.Loan_Sno IN (SELECT L.Loan_Sno FROM ColLoanPayment L
                         WHERE L.Loan_Date <= p_ToDt
                           AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
                           AND (p_ColnDay = 0 OR L.Loan_ColnDay = p_ColnDay)
                           AND (p_PartySno = 0 OR L.Loan_PartySno = p_PartySno)
                           AND (p_AgentSno = 0 OR L.Loan_AgentSno = p_AgentSno)
                           AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
                           AND (p_Only IS NULL OR L.Loan_Sno = ANY (p_Only))
                           AND (p_Except IS NULL OR L.Loan_Sno <> ALL (p_Except)))
    GROUP BY 1, 2),
  -- per loan day its loan's total since the period's start, beside the days that show: a loan
  -- whose days since then are all after the period or cancelled keeps its first as the carrier
  -- of that total, shown as no day. The days come out in loan order, so the selected loans are
  -- sorted and merged with them, not the wider joined rows sorted again by loan and then by day.
  Days AS (
    SELECT S.Loan_Sno, S.Day, S.OnDay, sum(S.Amount) OVER Loan AS Since,
           count(S.OnDay) OVER Loan AS Shown, row_number() OVER Loan AS Nth
    FROM Later S
    WINDOW Loan AS (PARTITION BY S.Loan_Sno)),
  R AS (SELECT Y.* FROM Days Y WHERE Y.OnDay IS NOT NULL OR (Y.Shown = 0 AND Y.Nth = 1))
  SELECT V.Loan_Sno, V.Loan_Serial, V.Loan_Date, V.Loan_LedType, V.Loan_Type, V.Loan_ColnDay,
         V.Party_Sno, V.Party_ID, V.Led_Name, V.Led_mName, V.Led_PrintName, V.Party_IndexPos,
         V.Party_ImgFile, V.Area_Sno, V.Area_Name, V.Area_Slno, V.Group_Sno, V.Group_Name,
         V.Loan_Total, V.Loan_Total - V.Loan_RcvdAmt - (V.Loan_RcptAmt - coalesce(R.Since, 0)),
         V.Loan_RcvdAmt, V.Loan_RcptAmt, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_NippuOn, V.Loan_DueAmt,
         CASE WHEN R.OnDay IS NULL THEN 0 ELSE R.Day END AS ShownDay, coalesce(R.OnDay, 0), V.Status,
         V.Loan_AgentSno, V.Loan_AgentName
  FROM Udf_CollectionListLoans(p_FromDt, p_ToDt, p_LoanType, p_ColnDay, p_AreaSno, p_PartySno, p_GroupSno,
                               p_AgentSno, p_BranchSno) V
  LEFT JOIN R ON R.Loan_Sno = V.Loan_Sno
  WHERE (p_Only IS NULL OR V.Loan_Sno = ANY (p_Only))
    AND (p_Except IS NULL OR V.Loan_Sno <> ALL (p_Except))
    AND (V.Loan_Total - V.Loan_RcvdAmt - (V.Loan_RcptAmt - coalesce(R.Since, 0)) <> 0
         OR V.Loan_Date >= p_FromDt)
  ORDER BY V.Loan_Sno, ShownDay
$$;
