-- Loans not fully received on a day, with what was received by then, their pending dues and
-- their state. A loan counts as open by its receipts up to the day, so one paid off later is
-- still listed; a loan without a due amount has no pending dues.
-- A day with no receipt after it (the report as on today) needs no sum of lines: every loan's
-- lines are all by then, so what it received is its stored received amount (the sum of all its
-- lines, kept by the receipt lines' trigger) and it is open by that amount; its last receipt
-- day is kept beside it by the receipts' triggers, so no line is read (on the large book the
-- open loans' last days took a pass over 3.4 million lines, 0.7 of the report's 1.1 s); it is
-- looked up per listed loan, since joined to the loans the planner hashed the whole wide list
-- for it (13 MB and a sixth of the report on the large book). An
-- earlier day sums the lines up to
-- it once for the selected loans: a whole book is one pass over its lines, one party an index
-- look-up. Of the two branches of those sums the arguments leave one: with no loan filter every
-- line is summed as it is read (the loans dated later drop out at the join), with one only the
-- lines of the loans it selects, reached through them.
-- PL/pgSQL so the day decides the query; each is planned for its arguments (a custom plan), so
-- a filter left at 0 drops out as it did inline, and a whole book's pass may run in parallel.
-- The amounts are cast to the row's numeric(19,4), which a query returned from here must match.
-- The row (the loan view's columns, then the figures) is shared with the pending dues report.
-- Narrowed to `p_Only` or to all but `p_Except` when given (the report's first loans, read on
-- their own, and then the rest); `p_Only` reaches each loan's lines through it.
DROP TYPE IF EXISTS Udf_ColLoanPendingList_Row CASCADE;
CREATE TYPE Udf_ColLoanPendingList_Row AS (
  Loan_Sno integer,
  Loan_SeriesSno integer,
  Loan_Serial varchar,
  Loan_Date integer,
  Loan_EntryType smallint,
  Loan_LedType smallint,
  Loan_Remarks varchar,
  Loan_Type smallint,
  Loan_ColnDay smallint,
  Party_ID varchar,
  Party_mID varchar,
  Party_IndexPos integer,
  Party_Grnt varchar,
  Group_Sno integer,
  Group_Code varchar,
  Group_mCode varchar,
  Group_Name varchar,
  Group_mName varchar,
  Group_PrintName varchar,
  Group_Contact varchar,
  Group_Phone varchar,
  Party_ImgFile varchar,
  Party_Sno integer,
  Led_Sno integer,
  Led_Name varchar,
  Led_mName varchar,
  Led_PrintName varchar,
  Led_PrintNameLang smallint,
  Led_Alias varchar,
  Led_mAlias varchar,
  Led_GrpSno integer,
  Mas_Sno integer,
  Led_Open numeric,
  Limit_Amount numeric,
  Address_Sno integer,
  AddressType smallint,
  Led_Father varchar,
  Led_Add1 varchar,
  Led_Add2 varchar,
  Led_Add3 varchar,
  Led_Add4 varchar,
  Led_Add5 varchar,
  Area_Sno integer,
  Ph_Resi varchar,
  Ph_Off varchar,
  Ph_Mobile varchar,
  Area_Name varchar,
  Area_mName varchar,
  Area_Slno smallint,
  Coln_WDay smallint,
  Area_headno integer,
  Loan_Amount numeric,
  Loan_Interest numeric,
  Loan_Total numeric,
  Loan_RcvdAmt numeric,
  Loan_RcptAmt numeric,
  Loan_DocChg numeric,
  Loan_PaidBy integer,
  PaidBy varchar,
  Loan_TotDues smallint,
  Loan_DueAmt numeric,
  Loan_DueStarts integer,
  Loan_DueMature integer,
  Loan_AgentSno integer,
  Loan_AgentName varchar,
  Loan_NippuOn integer,
  Loan_VchSno integer,
  Loan_Cancel boolean,
  Loan_CRemarks varchar,
  Loan_BranchSno integer,
  User_Sno integer,
  User_Name varchar,
  Status integer,
  AccType integer,
  Rcpt_Amount numeric(19,4),
  Rcpt_Total numeric(19,4),
  Last_Rcpt integer,
  PendDue integer,
  State integer);

DROP FUNCTION IF EXISTS Udf_ColLoanPendingList;
CREATE FUNCTION Udf_ColLoanPendingList(p_AsOn integer DEFAULT 0, p_LoanType integer DEFAULT 0,
                                       p_ColnDay integer DEFAULT 0, p_AreaSno integer DEFAULT 0,
                                       p_PartySno integer DEFAULT 0, p_GroupSno integer DEFAULT 0,
                                       p_AgentSno integer DEFAULT 0, p_BranchSno integer DEFAULT 0,
                                       p_Only integer[] DEFAULT NULL, p_Except integer[] DEFAULT NULL)
RETURNS SETOF Udf_ColLoanPendingList_Row
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master M WHERE M.Rcpt_Date > p_AsOn) THEN
    RETURN QUERY
    SELECT V.*, V.Loan_RcptAmt, (V.Loan_RcvdAmt + V.Loan_RcptAmt)::numeric(19,4),
           (SELECT K.Loan_LastRcptDate FROM ColLoanPayment K WHERE K.Loan_Sno = V.Loan_Sno),
           CASE WHEN V.Loan_DueAmt > 0
                THEN Udf_CalcPendDue(p_AsOn, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_Type,
                                     floor((V.Loan_RcvdAmt + V.Loan_RcptAmt) / V.Loan_DueAmt)::integer)
                ELSE 0 END,
           CASE WHEN p_AsOn >= V.Loan_NippuOn THEN 3
                WHEN p_AsOn >= V.Loan_DueMature THEN 2
                ELSE 1 END
    FROM Vi_ColLoanPayment V
    WHERE V.Loan_Date <= p_AsOn
      AND V.Loan_Total - V.Loan_RcvdAmt - V.Loan_RcptAmt <> 0
      AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
      AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
      AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
      AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
      AND (p_GroupSno = 0 OR V.Group_Sno = p_GroupSno)
      AND (p_AgentSno = 0 OR V.Loan_AgentSno = p_AgentSno)
      AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
      AND (p_Only IS NULL OR V.Loan_Sno = ANY (p_Only))
      AND (p_Except IS NULL OR V.Loan_Sno <> ALL (p_Except));
    RETURN;
  END IF;
  RETURN QUERY
    SELECT V.*, coalesce(S.Amount, 0)::numeric(19,4),
           (V.Loan_RcvdAmt + coalesce(S.Amount, 0))::numeric(19,4), coalesce(S.LastDate, 0),
           CASE WHEN V.Loan_DueAmt > 0
                THEN Udf_CalcPendDue(p_AsOn, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_Type,
                                     floor((V.Loan_RcvdAmt + coalesce(S.Amount, 0))
                                           / V.Loan_DueAmt)::integer)
                ELSE 0 END,
           CASE WHEN p_AsOn >= V.Loan_NippuOn THEN 3
                WHEN p_AsOn >= V.Loan_DueMature THEN 2
                ELSE 1 END
    FROM Vi_ColLoanPayment V
    LEFT JOIN (SELECT D.Loan_Sno, sum(D.Rcpt_Amount) AS Amount, max(M.Rcpt_Date) AS LastDate
               FROM ColLoanReceipt_Detail D
               JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
               WHERE M.Rcpt_Date <= p_AsOn
                 AND p_PartySno = 0 AND p_LoanType = 0 AND p_ColnDay = 0 AND p_AgentSno = 0
                 AND p_BranchSno = 0 AND p_Only IS NULL
               GROUP BY D.Loan_Sno
               UNION ALL
               SELECT D.Loan_Sno, sum(D.Rcpt_Amount), max(M.Rcpt_Date)
               FROM ColLoanReceipt_Detail D
               JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
               WHERE M.Rcpt_Date <= p_AsOn
                 AND NOT (p_PartySno = 0 AND p_LoanType = 0 AND p_ColnDay = 0 AND p_AgentSno = 0
                          AND p_BranchSno = 0 AND p_Only IS NULL)
                 AND D.Loan_Sno IN (SELECT L.Loan_Sno FROM ColLoanPayment L
                                    WHERE L.Loan_Date <= p_AsOn
                                      AND (p_PartySno = 0 OR L.Loan_PartySno = p_PartySno)
                                      AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
                                      AND (p_ColnDay = 0 OR L.Loan_ColnDay = p_ColnDay)
                                      AND (p_AgentSno = 0 OR L.Loan_AgentSno = p_AgentSno)
                                      AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
                                      AND (p_Only IS NULL OR L.Loan_Sno = ANY (p_Only)))
               GROUP BY D.Loan_Sno) S ON S.Loan_Sno = V.Loan_Sno
    WHERE V.Loan_Date <= p_AsOn
      AND V.Loan_Total - V.Loan_RcvdAmt - coalesce(S.Amount, 0) <> 0
      AND (p_ColnDay = 0 OR V.Loan_ColnDay = p_ColnDay)
      AND (p_LoanType = 0 OR V.Loan_Type = p_LoanType)
      AND (p_AreaSno = 0 OR V.Area_Sno = p_AreaSno)
      AND (p_PartySno = 0 OR V.Party_Sno = p_PartySno)
      AND (p_GroupSno = 0 OR V.Group_Sno = p_GroupSno)
      AND (p_AgentSno = 0 OR V.Loan_AgentSno = p_AgentSno)
      AND (p_BranchSno = 0 OR V.Loan_BranchSno = p_BranchSno)
      AND (p_Only IS NULL OR V.Loan_Sno = ANY (p_Only))
      AND (p_Except IS NULL OR V.Loan_Sno <> ALL (p_Except));
END
$$;
