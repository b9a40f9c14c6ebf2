-- Outstanding bills and the bank reconciliation.
DROP FUNCTION IF EXISTS Udf_AccBillsAsOn(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccBillsAsOn(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccOutstandingRows(integer, integer, integer, integer, integer, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryOutstandingLedger(integer, integer, integer, integer, integer, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryOutstandingGroup(integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryBankLines(integer, integer, integer, integer, boolean, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryBankRec(integer, integer, integer, integer) CASCADE;

-- The bills of a ledger (0 every ledger) as on a day in a branch (0 all) and book view: one row
-- per bill (Bill_Key: the Ref_Sno of a reference bill, 1 for a ledger's On Account rows) with
-- its pending amount, credit positive, and its New Ref row's name, date, due days and amount. A
-- New Ref dated after the day still names a bill that a settlement up to the day has touched; a
-- bill without one is named by its first counted row. A reference bill belongs to the branch of
-- that row, On Account rows to their own; the branch is tested after the pass for the one and
-- before it for the other, so every branch's pass totals by ledger and bill alone (the branches'
-- On Account rows kept apart in every pass made the large book's group outstanding 1.9 s against
-- 1.5 s). One pass of aggregates the server can split over its parallel workers: the first row
-- of a kind is the least value led by the row's key (an array, or for the name a text led by the
-- key in ten digits). Bill_Key is written as the statistics St_AccBillBreak_Detail_Bill
-- (keys.sql) count it, so the planner knows how many bills there are.
CREATE FUNCTION Udf_AccBillsAsOn(p_LedSno integer, p_Day integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Led_Sno integer, Bill_Key integer, Pending numeric, Ref_Name varchar, Bill_Date integer,
               DueDays integer, OpnAmt numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT k.Led_Sno, k.Bill_Key, k.Pending::numeric(19,4),
         CASE WHEN k.Bill_Key = 1 THEN 'On Account' ELSE substr(coalesce(k.NewName, k.FirstName), 11) END::varchar,
         CASE WHEN k.Bill_Key = 1 THEN 0 ELSE coalesce(k.NewRef[2], k.FirstRef[2]) END,
         coalesce(k.NewRef[3], 0),
         CASE WHEN k.Bill_Key = 1 THEN k.Pending ELSE coalesce(k.NewAmt[2], 0) END::numeric(19,4)
  FROM (
    SELECT x.Led_Sno, x.Bill_Key, sum(x.Amt) FILTER (WHERE x.Counted) AS Pending,
           min(ARRAY[x.Bill_Sno, x.Vch_Date, x.DueDays, x.Branch_Sno]) FILTER (WHERE x.AdjNo = 1) AS NewRef,
           min(ARRAY[x.Bill_Sno, x.Amt]) FILTER (WHERE x.AdjNo = 1) AS NewAmt,
           min(x.Keyed_Name) FILTER (WHERE x.AdjNo = 1) AS NewName,
           min(ARRAY[x.Bill_Sno, x.Vch_Date, x.Branch_Sno]) FILTER (WHERE x.Counted AND x.AdjNo <> 0) AS FirstRef,
           min(x.Keyed_Name) FILTER (WHERE x.Counted AND x.AdjNo <> 0) AS FirstName
    FROM (
      SELECT b.Led_Sno, CASE WHEN b.AdjNo = 0 THEN 1 ELSE b.Ref_Sno END AS Bill_Key, b.AdjNo, b.Vch_Date,
             b.DueDays::integer AS DueDays, b.Credit - b.Debit AS Amt, m.Branch_Sno,
             m.VchType_Sno = 8 OR m.Vch_Date <= p_Day AS Counted, b.Bill_Sno,
             (lpad(b.Bill_Sno::text, 10, '0') || b.Ref_Name) COLLATE "C" AS Keyed_Name
      FROM AccBillBreak_Detail b JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno
      WHERE NOT m.Vch_Cancel AND Udf_AccInBook(m.Suspense, p_Book)
        AND (coalesce(p_LedSno, 0) = 0 OR b.Led_Sno = p_LedSno)
        AND (coalesce(p_BranchSno, 0) = 0 OR b.AdjNo <> 0 OR m.Branch_Sno = p_BranchSno)
    ) x
    GROUP BY x.Led_Sno, x.Bill_Key
    HAVING bool_or(x.Counted) AND sum(x.Amt) FILTER (WHERE x.Counted) <> 0
  ) k
  WHERE coalesce(p_BranchSno, 0) = 0 OR k.Bill_Key = 1 OR coalesce(k.NewRef[4], k.FirstRef[3]) = p_BranchSno
$$;

-- Bill-wise outstanding of a ledger (p_Type 0), or the receivables (1) or payables (2) of every
-- ledger of the group (0 all); p_AdjNature 0 lists On Account balances too. With p_Detail each
-- bill is followed by its entries (Grp = the bill's Ref_Sno). The ledger's own key is repeated
-- on its joins so a plan made for one ledger reads its bill rows by key.
CREATE FUNCTION Udf_AccOutstandingRows(p_LedSno integer, p_GrpSno integer, p_To integer, p_AdjNature integer, p_Type integer,
                                       p_Detail boolean, p_Book integer)
RETURNS TABLE (Grp integer, Ref_Sno integer, Led_Sno integer, Led_Name varchar, Vch_Date integer,
               Ref_Name varchar, OpnAmt numeric, Amount numeric, DueDays integer, Due_Date integer,
               Mas_Sno integer, VchType_Sno integer, VchType_Name varchar, RefNo integer, Entry_Date integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH bills AS (
    SELECT b.* FROM Udf_AccBillsAsOn(CASE WHEN p_Type = 0 THEN p_LedSno ELSE 0 END, p_To, 0, p_Book) b
    WHERE (p_Type <> 0 OR b.Led_Sno = p_LedSno)
      AND (coalesce(p_GrpSno, 0) = 0 OR b.Led_Sno IN (SELECT s.Led_Sno FROM Udf_AccGroupLedgers(p_GrpSno) s))
  ), chosen AS (
    SELECT b.* FROM bills b
    WHERE b.Pending <> 0 AND (b.Bill_Key <> 1 OR coalesce(p_AdjNature, 0) = 0)
      AND (p_Type NOT IN (1, 2) OR (p_Type = 1 AND b.Pending < 0) OR (p_Type = 2 AND b.Pending > 0))
  ), rows AS (
    SELECT NULL::integer AS Grp, c.Bill_Key AS Ref_Sno, c.Led_Sno, l.Led_Name,
           c.Bill_Date AS Vch_Date, c.Ref_Name, CASE WHEN c.Bill_Key = 1 THEN c.Pending ELSE c.OpnAmt END AS OpnAmt,
           c.Pending AS Amount, c.DueDays,
           CASE WHEN c.DueDays > 0 THEN c.Bill_Date + c.DueDays ELSE 0 END AS Due_Date,
           0 AS Mas_Sno, 0 AS VchType_Sno, ''::varchar AS VchType_Name, 0 AS RefNo, 0 AS Entry_Date,
           l.Led_Name AS k1, c.Led_Sno AS k2, CASE WHEN c.Bill_Key = 1 THEN 0 ELSE 1 END AS k3,
           c.Bill_Date AS k4, c.Ref_Name AS k5, c.Bill_Key AS k6, 0 AS k7, 0 AS k8, 0 AS k9
    FROM chosen c JOIN AccLedger_Master l ON l.Led_Sno = c.Led_Sno AND (p_Type <> 0 OR l.Led_Sno = p_LedSno)
    UNION ALL
    SELECT c.Bill_Key, c.Bill_Key, c.Led_Sno, l.Led_Name, b.Vch_Date, b.Ref_Name, 0::numeric,
           (b.Credit - b.Debit), b.DueDays::integer,
           CASE WHEN b.DueDays > 0 THEN b.Vch_Date + b.DueDays ELSE 0 END,
           m.Mas_Sno, m.VchType_Sno, t.VchType_Name, m.Ref_No,
           CASE WHEN m.VchType_Sno = 8 THEN 0 ELSE m.Vch_Date END,
           l.Led_Name, c.Led_Sno, CASE WHEN c.Bill_Key = 1 THEN 0 ELSE 1 END, c.Bill_Date, c.Ref_Name, c.Bill_Key,
           1, CASE WHEN m.VchType_Sno = 8 THEN 0 ELSE m.Vch_Date END, b.Bill_Sno
    FROM chosen c
    JOIN AccLedger_Master l ON l.Led_Sno = c.Led_Sno AND (p_Type <> 0 OR l.Led_Sno = p_LedSno)
    JOIN AccBillBreak_Detail b ON b.Led_Sno = c.Led_Sno AND (p_Type <> 0 OR b.Led_Sno = p_LedSno)
      AND (CASE WHEN c.Bill_Key = 1 THEN b.AdjNo = 0 ELSE b.AdjNo IN (1, 2) AND b.Ref_Sno = c.Bill_Key END)
    JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno
    JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
    WHERE p_Detail AND NOT m.Vch_Cancel AND Udf_AccInBook(m.Suspense, p_Book)
      AND (m.VchType_Sno = 8 OR m.Vch_Date <= p_To)
  )
  SELECT r.Grp, r.Ref_Sno, r.Led_Sno, r.Led_Name, r.Vch_Date, r.Ref_Name::varchar, r.OpnAmt::numeric(19,4),
         r.Amount::numeric(19,4), r.DueDays, r.Due_Date, r.Mas_Sno, r.VchType_Sno, r.VchType_Name, r.RefNo,
         r.Entry_Date
  FROM rows r
  ORDER BY r.k1, r.k2, r.k3, r.k4, r.k5, r.k6, r.k7, r.k8, r.k9
$$;

-- Udf_AccOutstandingRows from PL/pgSQL, without Memoize and without JIT: over every ledger's
-- bills the planner chose to walk all bill rows by index in one process, remembering each
-- voucher's row (9.6 s on a book of 3.8 million bill rows, against 0.19 s for the parallel pass it
-- takes without), and its plan's cost puts it over the compiling thresholds. One ledger's few
-- hundred bill rows are read by key at a page cost for a cached book (at the default the planner
-- hashed every voucher to join them), in a statement of their own planned once for any ledger:
-- planned for each call's values it was planned every time (the plan for any ledger is costed
-- with the group's sub-query it never runs), which took half of a party's 2.4 ms. Every ledger's
-- pass keeps the server's page cost and is planned with the call's values.
CREATE FUNCTION Stp_AccQueryOutstandingLedger(p_LedSno integer, p_GrpSno integer, p_To integer,
                                              p_AdjNature integer, p_Type integer, p_Detail boolean,
                                              p_Book integer)
RETURNS TABLE (Grp integer, Ref_Sno integer, Led_Sno integer, Led_Name varchar, Vch_Date integer,
               Ref_Name varchar, OpnAmt numeric, Amount numeric, DueDays integer, Due_Date integer,
               Mas_Sno integer, VchType_Sno integer, VchType_Name varchar, RefNo integer, Entry_Date integer)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET enable_memoize = off
SET jit = off AS $$
#variable_conflict use_column
DECLARE
  v_PageCost text := current_setting('random_page_cost');
  v_PlanMode text := current_setting('plan_cache_mode');
BEGIN
  IF p_Type = 0 THEN
    PERFORM set_config('random_page_cost', '1.1', true);
    PERFORM set_config('plan_cache_mode', 'force_generic_plan', true);
    RETURN QUERY SELECT * FROM Udf_AccOutstandingRows(p_LedSno, p_GrpSno, p_To, p_AdjNature, 0, p_Detail, p_Book);
  ELSE
    PERFORM set_config('plan_cache_mode', 'force_custom_plan', true);
    RETURN QUERY
    SELECT * FROM Udf_AccOutstandingRows(p_LedSno, p_GrpSno, p_To, p_AdjNature, p_Type, p_Detail, p_Book);
  END IF;
  PERFORM set_config('random_page_cost', v_PageCost, true);
  PERFORM set_config('plan_cache_mode', v_PlanMode, true);
END
$$;

-- Debit and credit bills of every ledger and group of the group's tree as on a day. With a
-- branch, a reference bill belongs to its New Ref's branch, On Account rows to their own.
-- View 0: the group, its sub-groups and own ledgers; 1: the group and its whole tree; 2: every
-- ledger of the tree.
-- PL/pgSQL returning its query, so the pass over every bill row may run in parallel; without
-- JIT, whose compiling of this plan (its cost puts it over the optimising thresholds) took
-- longer than the query itself; rows handed over by the workers priced lower, else the planner
-- (expecting nearly a group per bill row) makes the whole pass in one process (3.9 s against
-- 2.1 to 2.5 s on the large book).
CREATE FUNCTION Stp_AccQueryOutstandingGroup(p_GrpSno integer, p_To integer, p_ViewType integer,
                                             p_BranchSno integer, p_Book integer)
RETURNS TABLE (Level integer, Sno integer, Name varchar, IsGrp boolean, Debit numeric, Credit numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET jit = off
SET plan_cache_mode = force_custom_plan
SET parallel_tuple_cost = 0.01 AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  WITH tree AS (SELECT * FROM Udf_AccTree(p_GrpSno, NULL)),
  led AS (
    SELECT b.Led_Sno, sum(greatest(-b.Pending, 0)) AS Debit, sum(greatest(b.Pending, 0)) AS Credit
    FROM Udf_AccBillsAsOn(0, p_To, p_BranchSno, p_Book) b GROUP BY b.Led_Sno
  ), fig AS (
    SELECT a.Grp AS Sno, true AS IsGrp, sum(l.Debit) AS Debit, sum(l.Credit) AS Credit
    FROM tree t JOIN led l ON l.Led_Sno = t.Sno CROSS JOIN LATERAL unnest(t.Groups) AS a(Grp)
    WHERE NOT t.IsGrp GROUP BY a.Grp
    UNION ALL
    SELECT l.Led_Sno, false, l.Debit, l.Credit FROM led l
  )
  SELECT CASE WHEN p_ViewType = 2 THEN (SELECT r.Level + 1 FROM tree r WHERE cardinality(r.Path) = 0)
              ELSE t.Level END,
         t.Sno, t.Name, t.IsGrp, coalesce(f.Debit, 0)::numeric(19,4), coalesce(f.Credit, 0)::numeric(19,4)
  FROM tree t LEFT JOIN fig f ON f.Sno = t.Sno AND f.IsGrp = t.IsGrp
  WHERE CASE coalesce(p_ViewType, 0)
          WHEN 1 THEN true
          WHEN 2 THEN NOT t.IsGrp
          ELSE cardinality(t.Path) <= 1 END
  ORDER BY t.Path;
END
$$;

-- The bank ledger's lines in live non-opening vouchers of the period: p_All false keeps those
-- not cleared by To; p_ViewType 1 debits, 2 credits, 0 both. Particular: the first line on the
-- other side, else the first other line, else the narration.
CREATE FUNCTION Stp_AccQueryBankLines(p_BankSno integer, p_From integer, p_To integer, p_ViewType integer,
                                      p_All boolean, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Det_Sno integer, Mas_Sno integer, Ref_No integer, Vch_Date integer, Vch_No varchar,
               VchType_Name varchar, Particular varchar, Debit numeric, Credit numeric, Bank_Date integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  -- The particular is a subquery of the column, so a caller that does not read it (the bank
  -- reconciliation's sums) does not look it up. Each look-up walks the voucher's lines in row
  -- order and stops at the first that fits; the name is read by key for that one line.
  SELECT d.Det_Sno, d.Mas_Sno, m.Ref_No, m.Vch_Date, m.Vch_No, t.VchType_Name,
         coalesce((SELECT l.Led_Name FROM AccLedger_Master l
                   WHERE l.Led_Sno = coalesce(
                     (SELECT x.Led_Sno FROM AccVoucher_Detail x
                      WHERE x.Mas_Sno = d.Mas_Sno AND x.Det_Sno <> d.Det_Sno
                        AND ((d.Debit > 0 AND x.Credit > 0) OR (d.Credit > 0 AND x.Debit > 0))
                      ORDER BY x.RowNo LIMIT 1),
                     (SELECT x.Led_Sno FROM AccVoucher_Detail x
                      WHERE x.Mas_Sno = d.Mas_Sno AND x.Det_Sno <> d.Det_Sno
                      ORDER BY x.RowNo LIMIT 1))),
                  m.Vch_Remarks),
         d.Debit, d.Credit, d.Bank_Date
  FROM AccVoucher_Detail d
  JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
  JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
  WHERE d.Led_Sno = p_BankSno AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN p_From AND p_To
    AND Udf_AccSelected(m.Vch_Cancel, m.Branch_Sno, m.Suspense, p_BranchSno, p_Book)
    AND (p_All OR d.Bank_Date = 0 OR d.Bank_Date > p_To)
    AND (coalesce(p_ViewType, 0) = 0 OR (p_ViewType = 1 AND d.Debit > 0) OR (p_ViewType = 2 AND d.Credit > 0))
  ORDER BY m.Vch_Date, d.Mas_Sno, d.RowNo
$$;

-- The bank ledger's balance as on the day and its deposits and issues not cleared by then, all
-- credit positive. PL/pgSQL returning its query, planned with the call's values, so that it may
-- price a look-up by key as a server whose pages are in memory does: at the default price the
-- planner joined the bank's few hundred lines to every voucher by a hash over a full scan
-- (2.4 ms against 0.4 ms on a book of 15,000 vouchers).
CREATE FUNCTION Stp_AccQueryBankRec(p_BankSno integer, p_AsOn integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Balance numeric, Deposits numeric, Issued numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET random_page_cost = 1.1
SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT (SELECT coalesce(sum(x.Credit - x.Debit), 0)::numeric(19,4)
          FROM Udf_AccBalanceLines(p_BankSno, p_AsOn, Udf_AccYearStart(p_AsOn), p_BranchSno, p_Book) x),
         coalesce(sum(-u.Debit) FILTER (WHERE u.Debit > 0), 0)::numeric(19,4),
         coalesce(sum(u.Credit) FILTER (WHERE u.Credit > 0), 0)::numeric(19,4)
  FROM Stp_AccQueryBankLines(p_BankSno, -2147483647, p_AsOn, 0, false, p_BranchSno, p_Book) u;
END
$$;
