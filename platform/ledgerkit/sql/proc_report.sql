-- The statements and account books: trial balance, profit and loss, balance sheet, the month-,
-- day- and voucher-wise books of a ledger or group. The statements' figures come from the
-- ledger sums kept by month and year (Udf_AccBalanceSums), the books' from the balance rule
-- (Udf_AccBalanceLines) in one pass over the lines of a selection.
DROP FUNCTION IF EXISTS Udf_AccSelected(boolean, integer, boolean, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccReportYear(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccTree(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccTree(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccGroupPaths(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetLedgers(integer, boolean) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetLedgerKeys(integer, boolean) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccPeriodSums(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccPeriodSums(integer, integer, integer, integer, integer[]) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccBalanceSums(integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccBalanceSums(integer, integer, integer, integer, integer, integer[]) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccTreeFigures(integer, integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccTreeFigures(integer, integer, integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetLines(integer, boolean, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetLines(integer[], integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetDays(integer[], integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSetOpening(integer, boolean, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryOpening(integer, boolean, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryTrialBalance(integer, integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryProfitLoss(integer, integer, boolean, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryBalanceSheet(integer, integer, boolean, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryPeriodic(integer, boolean, boolean, integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccLedgerVoucherRows(integer, boolean, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccLedgerVoucherRows(integer[], integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryLedgerVoucherStart(integer, boolean, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccQueryLedgerVouchers(integer, boolean, integer, integer, integer, integer, integer) CASCADE;

-- A voucher counts in a selection: live, in the branch (0 all) and the book view.
CREATE FUNCTION Udf_AccSelected(p_Cancel boolean, p_Branch integer, p_Suspense boolean,
                                p_BranchSno integer, p_Book integer) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT NOT p_Cancel AND (coalesce(p_BranchSno, 0) = 0 OR p_Branch = p_BranchSno)
         AND Udf_AccInBook(p_Suspense, p_Book)
$$;

-- One year start per report: the period's, or an earlier year the caller reports in.
CREATE FUNCTION Udf_AccReportYear(p_From integer, p_YearFrom integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT Udf_AccYearStart(CASE WHEN coalesce(p_YearFrom, 0) > 0 THEN least(p_From, p_YearFrom) ELSE p_From END)
$$;

-- The group and every group below it in preorder (Path): siblings by index then name. Groups
-- lists the group itself and every group above it down from p_GrpSno.
CREATE FUNCTION Udf_AccGroupPaths(p_GrpSno integer)
RETURNS TABLE (Led_GrpSno integer, Path integer[], Groups integer[])
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH RECURSIVE sib AS (
    SELECT g.Led_GrpSno, g.Led_GrpUnder,
           row_number() OVER (PARTITION BY g.Led_GrpUnder
                              ORDER BY g.Led_GrpSlno, g.Led_GrpName, g.Led_GrpSno)::integer AS rn
    FROM AccLedGrp_Master g
  ), grp AS (
    SELECT s.Led_GrpSno, ARRAY[]::integer[] AS Path, ARRAY[s.Led_GrpSno] AS Groups
    FROM sib s WHERE s.Led_GrpSno = p_GrpSno
    UNION ALL
    SELECT s.Led_GrpSno, g.Path || s.rn, g.Groups || s.Led_GrpSno
    FROM sib s JOIN grp g ON s.Led_GrpUnder = g.Led_GrpSno
    WHERE s.Led_GrpSno <> s.Led_GrpUnder AND cardinality(g.Path) < 100
  )
  SELECT g.Led_GrpSno, g.Path, g.Groups FROM grp g
$$;

-- The group and everything below it in preorder (Path): the groups as Udf_AccGroupPaths orders
-- them, a group's sub-groups before its own ledgers, ledgers by name. Groups lists the group
-- itself (a ledger: its group) and every group above it down from p_GrpSno. Level is absolute; a
-- ledger's nature and profit flag are its primary group's. Ledgers down to p_LedgerDepth below
-- the group (null: all), and the profit and loss account (ledger 3) wherever it is. Ord is the
-- preorder as one number, sorted far faster than the paths: a group by its place among the
-- groups; a ledger after the last group of its group's subtree, the deeper group's ledgers
-- first, then by its place in its group. Every ledger's place is numbered over the ledgers'
-- group index, read in its order (name order sorted after the join took 0.1 s of the balance
-- sheet's 50,000 ledgers, each name compared by the database's collation).
CREATE FUNCTION Udf_AccTree(p_GrpSno integer, p_LedgerDepth integer)
RETURNS TABLE (Sno integer, IsGrp boolean, Name varchar, Level integer, GrpNature integer,
               AffectGp boolean, Path integer[], Groups integer[], Ord bigint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH grp AS (
    SELECT p.*, row_number() OVER (ORDER BY p.Path) AS Ord FROM Udf_AccGroupPaths(p_GrpSno) p
  ), last AS (
    SELECT a.Grp, max(g.Ord) AS LastOrd FROM grp g CROSS JOIN LATERAL unnest(g.Groups) AS a(Grp)
    GROUP BY a.Grp
  )
  SELECT g.Led_GrpSno, true, t.Led_GrpName, t.Led_GrpLevel, t.Primary_Nature::integer,
         t.Primary_AffectGP, g.Path, g.Groups, g.Ord << 39
  FROM grp g JOIN Vi_LedGrpTree t ON t.Led_GrpSno = g.Led_GrpSno
  UNION ALL
  SELECT l.Led_Sno, false, l.Led_Name, t.Led_GrpLevel + 1, t.Primary_Nature::integer,
         t.Primary_AffectGP,
         g.Path || (1000000 + l.Place)::integer, g.Groups,
         (s.LastOrd << 39) | (1::bigint << 38) | ((127 - cardinality(g.Path))::bigint << 31) | l.Place
  FROM (SELECT m.Led_Sno, m.Led_Name, m.Led_GrpSno,
               row_number() OVER (PARTITION BY m.Led_GrpSno ORDER BY m.Led_Name, m.Led_Sno) AS Place
        FROM AccLedger_Master m) l
  JOIN grp g ON g.Led_GrpSno = l.Led_GrpSno
  JOIN last s ON s.Grp = g.Led_GrpSno
  JOIN Vi_LedGrpTree t ON t.Led_GrpSno = l.Led_GrpSno
  WHERE p_LedgerDepth IS NULL OR cardinality(g.Path) < p_LedgerDepth OR l.Led_Sno = 3
$$;

-- The ledger itself, or every ledger of the group's subtree, as an array. PL/pgSQL, so a
-- ledger's array is made without a query and a group's query keeps its plan in the session.
CREATE FUNCTION Udf_AccSetLedgerKeys(p_Sno integer, p_IsGrp boolean) RETURNS integer[]
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF NOT p_IsGrp THEN
    RETURN ARRAY[p_Sno];
  END IF;
  RETURN ARRAY(SELECT g.Led_Sno FROM Udf_AccGroupLedgers(p_Sno) g);
END
$$;

-- A period's lines of the branch (0 all) and book, summed as the ledger sums keep them: each
-- financial year and month that lies wholly before From or wholly inside the period, dated by
-- its first day (a month only where its year does not serve), every opening, and the lines of
-- the period's edge months that neither serves (From's month when the period starts or ends
-- inside it, To's when it ends before the month does). A year's report reads one row per ledger,
-- the years found by their index (a scan of every month too took 100 ms of the large book's 450).
-- Of the ledgers named (null: every ledger) only, each read by its keys: the edge month's lines
-- of a named ledger are found from the month's vouchers by ledger and voucher.
CREATE FUNCTION Udf_AccPeriodSums(p_From integer, p_To integer, p_BranchSno integer, p_Book integer,
                                  p_Ledgers integer[])
RETURNS TABLE (Led_Sno integer, Vch_Date integer, Opening boolean, Debit numeric, Credit numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT s.Led_Sno, s.Span_From, s.Opening, s.Debit, s.Credit
  FROM (SELECT * FROM AccLedger_Sums UNION ALL SELECT * FROM AccLedger_SumChanges) s
  WHERE s.Whole_Year AND (p_Ledgers IS NULL OR s.Led_Sno = ANY(p_Ledgers))
    AND (coalesce(p_BranchSno, 0) = 0 OR s.Branch_Sno = p_BranchSno) AND Udf_AccInBook(s.Suspense, p_Book)
    AND (s.Opening OR Udf_AccSpanIsWhole(s.Span_From, s.Span_To, p_From, p_To))
  UNION ALL
  SELECT s.Led_Sno, s.Span_From, s.Opening, s.Debit, s.Credit
  FROM (SELECT * FROM AccLedger_Sums UNION ALL SELECT * FROM AccLedger_SumChanges) s
  WHERE NOT s.Whole_Year AND NOT s.Opening AND (p_Ledgers IS NULL OR s.Led_Sno = ANY(p_Ledgers))
    AND (coalesce(p_BranchSno, 0) = 0 OR s.Branch_Sno = p_BranchSno) AND Udf_AccInBook(s.Suspense, p_Book)
    AND Udf_AccSpanIsWhole(s.Span_From, s.Span_To, p_From, p_To)
    AND ((s.Span_From BETWEEN Udf_AccYearStart(p_From) AND Udf_AccYearEnd(p_From)
          AND NOT Udf_AccSpanIsWhole(Udf_AccYearStart(p_From), Udf_AccYearEnd(p_From), p_From, p_To))
         OR (s.Span_From BETWEEN Udf_AccYearStart(p_To) AND Udf_AccYearEnd(p_To)
             AND NOT Udf_AccSpanIsWhole(Udf_AccYearStart(p_To), Udf_AccYearEnd(p_To), p_From, p_To)))
  UNION ALL
  SELECT d.Led_Sno, m.Vch_Date, false, d.Debit, d.Credit
  FROM AccVoucher_Master m
  JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno
  WHERE m.VchType_Sno <> 8 AND m.Vch_Date <= p_To AND (p_Ledgers IS NULL OR d.Led_Sno = ANY(p_Ledgers))
    AND Udf_AccSelected(m.Vch_Cancel, m.Branch_Sno, m.Suspense, p_BranchSno, p_Book)
    AND ((m.Vch_Date BETWEEN Udf_AccMonthStart(p_From) AND Udf_AccMonthEnd(p_From)
          AND NOT Udf_AccSpanIsWhole(Udf_AccMonthStart(p_From), Udf_AccMonthEnd(p_From), p_From, p_To))
         OR (m.Vch_Date BETWEEN Udf_AccMonthStart(p_To) AND p_To AND Udf_AccMonthEnd(p_To) > p_To))
$$;

-- The balance rule (Udf_AccBalanceLines) over a period's sums: nominal ledgers' sums before the
-- year and their openings counted for ledger 3. Spans begin and end with months, and years with
-- 1 April, so a span is wholly before the year or wholly in it. p_Ledgers (null: every ledger)
-- names the ledgers whose sums are read: those counted for ledger 3 are read only when the
-- nominal ledgers are named with it.
CREATE FUNCTION Udf_AccBalanceSums(p_From integer, p_To integer, p_YearStart integer, p_BranchSno integer,
                                   p_Book integer, p_Ledgers integer[])
RETURNS TABLE (Led_Sno integer, Vch_Date integer, Opening boolean, Debit numeric, Credit numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN s.Led_Sno <> 3 AND (s.Opening OR s.Vch_Date < p_YearStart)
                   AND s.Led_Sno IN (SELECT n.Led_Sno FROM Udf_AccNominalLedgers() n)
              THEN 3 ELSE s.Led_Sno END,
         s.Vch_Date, s.Opening, s.Debit, s.Credit
  FROM Udf_AccPeriodSums(p_From, p_To, p_BranchSno, p_Book, p_Ledgers) s
$$;

-- Every row of the group's tree (ledgers to p_LedgerDepth, as Udf_AccTree) with its figures for
-- the period: Opn the opening, TrnDr and TrnCr the movements (live non-opening lines dated From
-- to To); a group sums every ledger of its subtree, from the sums of each group's own ledgers. PL/pgSQL returning its query, planned for its arguments,
-- with JIT off. Inlined into the statements, the estimates of the tree and of every line put the
-- plan's cost over the server's JIT thresholds, the balance sheet's (its extra rows and scans of
-- the figures) over the ones for inlining and optimising too; compiling hundreds of expressions
-- in the leader and in each worker took longer than the pass. Sums sorted, not hashed: nearly
-- every ledger is a group of one row, and a hash of 50,000 ledgers' numeric sums took 200 ms of
-- a year's 450 on the large book.
CREATE FUNCTION Udf_AccTreeFigures(p_GrpSno integer, p_From integer, p_To integer, p_YearStart integer,
                                   p_BranchSno integer, p_Book integer, p_LedgerDepth integer)
RETURNS TABLE (Sno integer, IsGrp boolean, Name varchar, Level integer, GrpNature integer,
               AffectGp boolean, Path integer[], Ord bigint, Opn numeric, TrnDr numeric, TrnCr numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET plan_cache_mode = force_custom_plan
SET jit = off
SET enable_hashagg = off AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH tree AS (SELECT * FROM Udf_AccTree(p_GrpSno, p_LedgerDepth)),
    fig AS (
      SELECT x.Led_Sno,
             sum(x.Credit - x.Debit) FILTER (WHERE x.Opening OR x.Vch_Date < p_From) AS Opn,
             sum(x.Debit) FILTER (WHERE NOT x.Opening AND x.Vch_Date >= p_From) AS TrnDr,
             sum(x.Credit) FILTER (WHERE NOT x.Opening AND x.Vch_Date >= p_From) AS TrnCr
      FROM Udf_AccBalanceSums(p_From, p_To, p_YearStart, p_BranchSno, p_Book, NULL) x
      GROUP BY x.Led_Sno
    ), own AS (
      SELECT l.Led_GrpSno, sum(f.Opn) AS Opn, sum(f.TrnDr) AS TrnDr, sum(f.TrnCr) AS TrnCr
      FROM fig f JOIN AccLedger_Master l ON l.Led_Sno = f.Led_Sno GROUP BY l.Led_GrpSno
    ), grp AS (
      SELECT a.Grp, sum(o.Opn) AS Opn, sum(o.TrnDr) AS TrnDr, sum(o.TrnCr) AS TrnCr
      FROM own o JOIN tree t ON t.IsGrp AND t.Sno = o.Led_GrpSno
      CROSS JOIN LATERAL unnest(t.Groups) AS a(Grp)
      GROUP BY a.Grp
    )
    SELECT t.Sno, t.IsGrp, t.Name, t.Level, t.GrpNature, t.AffectGp, t.Path, t.Ord,
           coalesce(g.Opn, 0)::numeric(19,4), coalesce(g.TrnDr, 0)::numeric(19,4),
           coalesce(g.TrnCr, 0)::numeric(19,4)
    FROM tree t LEFT JOIN grp g ON g.Grp = t.Sno
    WHERE t.IsGrp
    UNION ALL
    SELECT t.Sno, t.IsGrp, t.Name, t.Level, t.GrpNature, t.AffectGp, t.Path, t.Ord,
           coalesce(f.Opn, 0)::numeric(19,4), coalesce(f.TrnDr, 0)::numeric(19,4),
           coalesce(f.TrnCr, 0)::numeric(19,4)
    FROM tree t LEFT JOIN fig f ON f.Led_Sno = t.Sno
    WHERE NOT t.IsGrp;
END
$$;

-- The movements of a set of ledgers (a ledger, or the ledgers of a group's subtree, resolved by
-- the caller) per day in live non-opening vouchers of the period. Named as an array, which a
-- custom plan sees as a constant, the planner knows how many lines the set has: the cash
-- group's one ledger is read by its index, a party group's thousands by one pass. Behind a
-- set-returning function it guessed half the ledgers for any group and joined every line of
-- the book to it. PL/pgSQL returning its query, so a large set's pass may run in parallel (the
-- books read it through a cursor, whose own query never does: the party group's day-wise book
-- on the large book made its pass over 3.5 million lines in one process).
CREATE FUNCTION Udf_AccSetDays(p_Ledgers integer[], p_From integer, p_To integer, p_BranchSno integer,
                               p_Book integer)
RETURNS TABLE (Vch_Date integer, TrnDr numeric, TrnCr numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  RETURN QUERY
  SELECT m.Vch_Date, sum(d.Debit), sum(d.Credit)
  FROM AccVoucher_Detail d
  JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
  WHERE d.Led_Sno = ANY(p_Ledgers) AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN p_From AND p_To
    AND Udf_AccSelected(m.Vch_Cancel, m.Branch_Sno, m.Suspense, p_BranchSno, p_Book)
  GROUP BY m.Vch_Date;
END
$$;

-- Opening of a ledger or of a group's subtree: the balance as on the day before From, from the
-- ledger sums (Udf_AccBalanceSums up to the day before From). One row. A ledger or a group of up
-- to a hundred ledgers names them (with the nominal ledgers when ledger 3 is among them), so
-- each is read by its keys: the cash ledger's opening on the large book read 132,682 lines
-- (1 s) and now reads a few dozen sums and its month's lines. A larger group reads every
-- ledger's sums once, its ledgers hashed.
CREATE FUNCTION Udf_AccSetOpening(p_Sno integer, p_IsGrp boolean, p_From integer, p_YearStart integer,
                                  p_BranchSno integer, p_Book integer) RETURNS TABLE (Opening numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
DECLARE
  v_Ledgers integer[] := Udf_AccSetLedgerKeys(p_Sno, p_IsGrp);
  v_Read integer[];
BEGIN
  IF cardinality(v_Ledgers) <= 100 THEN
    v_Read := v_Ledgers;
    IF 3 = ANY(v_Ledgers) THEN
      v_Read := v_Read || ARRAY(SELECT n.Led_Sno FROM Udf_AccNominalLedgers() n);
    END IF;
  END IF;
  RETURN QUERY
  SELECT coalesce(sum(s.Credit - s.Debit), 0)::numeric(19,4)
  FROM Udf_AccBalanceSums(p_From, p_From - 1, p_YearStart, p_BranchSno, p_Book, v_Read) s
  WHERE s.Led_Sno = ANY(v_Ledgers);
END
$$;

-- The opening of a book of a ledger or group's subtree: the balance as on the day before From in
-- the financial year of the earlier of From and YearFrom (0: From's). One row.
CREATE FUNCTION Stp_AccQueryOpening(p_Sno integer, p_IsGrp boolean, p_From integer, p_YearFrom integer,
                                    p_BranchSno integer, p_Book integer) RETURNS TABLE (Opening numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT o.Opening FROM Udf_AccSetOpening(p_Sno, p_IsGrp, p_From, Udf_AccReportYear(p_From, p_YearFrom),
                                          p_BranchSno, p_Book) o
$$;

-- Mode 0 grouped, 1 detail (sub-groups with their subtree's ledgers), 2 ledger-wise. The
-- group itself is never a row.
CREATE FUNCTION Stp_AccQueryTrialBalance(p_GrpSno integer, p_From integer, p_To integer, p_Mode integer,
                                         p_BranchSno integer, p_Book integer)
RETURNS TABLE (Level integer, Sno integer, Name varchar, IsGrp boolean, GrpNature integer,
               OpnDr numeric, OpnCr numeric, TrnDr numeric, TrnCr numeric, ClsDr numeric, ClsCr numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH f AS (
    SELECT t.*, t.Opn + t.TrnCr - t.TrnDr AS Cls
    FROM Udf_AccTreeFigures(CASE WHEN coalesce(p_GrpSno, 0) = 0 THEN 1 ELSE p_GrpSno END, p_From, p_To,
                            Udf_AccYearStart(p_From), p_BranchSno, p_Book,
                            CASE WHEN p_Mode = 0 THEN 1 END) t
  ), root AS (SELECT f.Level FROM f WHERE f.IsGrp AND cardinality(f.Path) = 0),
  rows AS (
    -- sub-groups and own ledgers (grouped and detail views)
    SELECT (SELECT root.Level FROM root) + 1 AS Lvl, f.Path[1] AS k1, 0 AS k2, f.Name AS k3, f.*
    FROM f WHERE p_Mode <> 2 AND cardinality(f.Path) = 1
    UNION ALL
    -- the ledgers of each sub-group's subtree (detail view)
    SELECT (SELECT root.Level FROM root) + 2, f.Path[1], 1, f.Name, f.*
    FROM f WHERE p_Mode = 1 AND NOT f.IsGrp AND cardinality(f.Path) > 1
    UNION ALL
    -- every ledger (ledger-wise view)
    SELECT (SELECT root.Level FROM root) + 1, 0, 0, f.Name, f.*
    FROM f WHERE p_Mode = 2 AND NOT f.IsGrp
  )
  SELECT r.Lvl, r.Sno, r.Name, r.IsGrp, r.GrpNature,
         greatest(-r.Opn, 0)::numeric(19,4), greatest(r.Opn, 0)::numeric(19,4), r.TrnDr, r.TrnCr,
         greatest(-r.Cls, 0)::numeric(19,4), greatest(r.Cls, 0)::numeric(19,4)
  FROM rows r
  ORDER BY r.k1, r.k2, r.k3, r.Sno
$$;

-- Income and expense groups with their members (normal: down to level 2): the period's
-- movements, Amount credit positive, Debit gross; AffectGp the primary group's, 1 or 0.
CREATE FUNCTION Stp_AccQueryProfitLoss(p_From integer, p_To integer, p_Normal boolean, p_BranchSno integer,
                                       p_Book integer)
RETURNS TABLE (Level integer, GrpNature integer, Sno integer, IsGrp boolean, Name varchar,
               Amount numeric, Debit numeric, AffectGp smallint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT f.Level, f.GrpNature, f.Sno, f.IsGrp, f.Name, (f.TrnCr - f.TrnDr)::numeric(19,4), f.TrnDr,
         CASE WHEN f.AffectGp THEN 1 ELSE 0 END::smallint
  FROM Udf_AccTreeFigures(1, p_From, p_To, Udf_AccYearStart(p_From), p_BranchSno, p_Book,
                          CASE WHEN p_Normal THEN 2 END) f
  WHERE f.GrpNature IN (3, 4) AND cardinality(f.Path) > 0 AND (NOT p_Normal OR f.Level <= 2)
  ORDER BY f.Ord
$$;

-- Liabilities and assets (Amount on the side of their nature), then the profit and loss
-- account (ledger 3 with every nominal line up to To; split at From when detailed) and the other
-- ledgers directly under Primary that hold a balance.
CREATE FUNCTION Stp_AccQueryBalanceSheet(p_From integer, p_To integer, p_Normal boolean, p_BranchSno integer,
                                         p_Book integer)
RETURNS TABLE (Level integer, GrpNature integer, Sno integer, IsGrp boolean, Name varchar, Amount numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH f AS (
    SELECT t.*, t.Opn + t.TrnCr - t.TrnDr AS Cls
    FROM Udf_AccTreeFigures(1, p_From, p_To, Udf_AccYearStart(p_From), p_BranchSno, p_Book,
                            CASE WHEN p_Normal THEN 2 END) t
  ), nominal AS (
    -- every expense and income ledger, counted once in the group or ledger under Primary above it
    SELECT coalesce(sum(f.Cls), 0) AS Cls, coalesce(sum(f.TrnCr - f.TrnDr), 0) AS Period
    FROM f WHERE cardinality(f.Path) = 1 AND f.GrpNature IN (3, 4)
  ), pl AS (
    SELECT f.Cls + n.Cls AS Amount, n.Period FROM f CROSS JOIN nominal n WHERE NOT f.IsGrp AND f.Sno = 3
  ), rows AS (
    SELECT 0 AS k1, f.Ord AS k2, '' AS k3, f.Level, f.GrpNature, f.Sno, f.IsGrp, f.Name,
           CASE WHEN f.GrpNature = 2 THEN -f.Cls ELSE f.Cls END AS Amount
    FROM f WHERE f.GrpNature IN (1, 2) AND cardinality(f.Path) > 0 AND (NOT p_Normal OR f.Level <= 2)
    UNION ALL
    SELECT 1, 0::bigint, '', 1, 0, 3, false, l.Led_Name, pl.Amount
    FROM pl CROSS JOIN AccLedger_Master l WHERE l.Led_Sno = 3
    UNION ALL
    SELECT 1, 1, '', 2, 0, 0, false, 'Opening Balance'::varchar, pl.Amount - pl.Period
    FROM pl WHERE NOT p_Normal
    UNION ALL
    SELECT 1, 2, '', 2, 0, 0, false, 'Current Period'::varchar, pl.Period
    FROM pl WHERE NOT p_Normal
    UNION ALL
    SELECT 2, 0, f.Name, 1, 0, f.Sno, false, f.Name, f.Cls
    FROM f WHERE NOT f.IsGrp AND f.GrpNature = 0 AND f.Sno <> 3 AND f.Cls <> 0
  )
  SELECT r.Level, r.GrpNature, r.Sno, r.IsGrp, r.Name, r.Amount::numeric(19,4)
  FROM rows r
  ORDER BY r.k1, r.k2, r.k3, r.Sno
$$;

-- The month-wise (p_ByDay false) or day-wise movements of a ledger or group's subtree inside
-- the period: the opening as the first set (one row), the rows as the second.
CREATE FUNCTION Stp_AccQueryPeriodic(p_Sno integer, p_IsGrp boolean, p_ByDay boolean, p_From integer,
                                     p_To integer, p_YearFrom integer, p_BranchSno integer, p_Book integer)
RETURNS SETOF refcursor
LANGUAGE plpgsql AS $$
DECLARE
  c1 refcursor;
  c2 refcursor;
  v_Ledgers integer[] := Udf_AccSetLedgerKeys(p_Sno, p_IsGrp);
BEGIN
  OPEN c1 FOR
    SELECT o.Opening FROM Stp_AccQueryOpening(p_Sno, p_IsGrp, p_From, p_YearFrom, p_BranchSno, p_Book) o;
  RETURN NEXT c1;
  IF p_ByDay THEN
    OPEN c2 FOR
      SELECT x.Vch_Date AS Date, x.TrnDr::numeric(19,4) AS TrnDr, x.TrnCr::numeric(19,4) AS TrnCr
      FROM Udf_AccSetDays(v_Ledgers, p_From, p_To, p_BranchSno, p_Book) x
      ORDER BY x.Vch_Date;
  ELSE
    -- the months from the days: a month and a year worked out for a few hundred days, not for
    -- every line (the party group's month-wise book on the large book 0.7 s against 2.6 s)
    OPEN c2 FOR
      SELECT extract(month FROM date '1899-12-30' + x.Vch_Date)::integer AS Month,
             extract(year FROM date '1899-12-30' + x.Vch_Date)::integer AS Year,
             sum(x.TrnDr)::numeric(19,4) AS TrnDr, sum(x.TrnCr)::numeric(19,4) AS TrnCr
      FROM Udf_AccSetDays(v_Ledgers, p_From, p_To, p_BranchSno, p_Book) x
      GROUP BY 2, 1
      ORDER BY 2, 1;
  END IF;
  RETURN NEXT c2;
END $$;

-- The rows of the voucher-wise book of a set of ledgers (a ledger, or the ledgers of a group's
-- subtree, resolved by the caller) in the period, in date and voucher order: per voucher one
-- entry row (RowOrd 0) carrying the voucher's fields, its lines on the set netted, TotalRow (its
-- lines on other ledgers, plus one) and the particulars resolved here: the one other ledger's
-- name, the first own line's when there is none, "(as per details)" when there are several. Only
-- then do the other lines follow (RowOrd 1, 2, ... in row order), each with just its ledger and
-- amounts: the cash ledger's year on the large book is 132,682 entries over 3.8 million lines,
-- and a line the list does not show, or a voucher's fields on every line, would only be read to
-- be dropped.
-- An SQL function, so a caller's cursor plans its query with the set as a constant and streams:
-- each voucher's lines come by index in date order, and one window over them, own lines first,
-- gives the voucher's figures and its rows' order. The large book's cash year: its first rows
-- after 0.2 s, where a PL/pgSQL function returning the query held every row back until the
-- last was made (12 s). The rows leave the window in its order: no ORDER BY follows, which would
-- have the window planned for the last row rather than the first (every line sorted first).
CREATE FUNCTION Udf_AccLedgerVoucherRows(p_Ledgers integer[], p_From integer, p_To integer, p_BranchSno integer,
                                         p_Book integer)
RETURNS TABLE (Mas_Sno integer, Vch_Date integer, VchType_Sno integer, VchType_Name varchar, Vch_No varchar,
               Ref_No integer, Vch_Remarks varchar, TotalRow integer, Particular varchar, RowOrd integer,
               Led_Name varchar, Debit numeric, Credit numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT w.Mas_Sno, w.Vch_Date,
         CASE WHEN w.Mine THEN w.VchType_Sno END, (CASE WHEN w.Mine THEN w.VchType_Name END)::varchar,
         (CASE WHEN w.Mine THEN w.Vch_No END)::varchar, CASE WHEN w.Mine THEN w.Ref_No END,
         (CASE WHEN w.Mine THEN w.Vch_Remarks END)::varchar,
         CASE WHEN w.Mine THEN (w.Others + 1)::integer END,
         (CASE WHEN NOT w.Mine THEN NULL WHEN w.Others = 1 THEN w.LastName WHEN w.Others = 0 THEN w.Led_Name
               ELSE '(as per details)' END)::varchar,
         (CASE WHEN w.Mine THEN 0 ELSE w.Place - w.Mines END)::integer, w.Led_Name::varchar,
         (CASE WHEN w.Mine THEN greatest(-w.Net, 0) ELSE w.Debit END)::numeric(19,4),
         (CASE WHEN w.Mine THEN greatest(w.Net, 0) ELSE w.Credit END)::numeric(19,4)
  FROM (
    SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, m.Vch_No, m.Ref_No, m.Vch_Remarks,
           d.Debit, d.Credit, l.Led_Name, d.Led_Sno = ANY(p_Ledgers) AS Mine,
           row_number() OVER v AS Place,
           count(*) FILTER (WHERE d.Led_Sno = ANY(p_Ledgers)) OVER v AS Mines,
           count(*) FILTER (WHERE d.Led_Sno <> ALL(p_Ledgers)) OVER v AS Others,
           sum(d.Credit - d.Debit) FILTER (WHERE d.Led_Sno = ANY(p_Ledgers)) OVER v AS Net,
           -- read only when the voucher has one other line, which then is its last (the
           -- voucher's own lines come first)
           last_value(l.Led_Name) OVER v AS LastName
    FROM AccVoucher_Master m
    JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
    JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno
    JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno
    WHERE m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN p_From AND p_To
      AND Udf_AccSelected(m.Vch_Cancel, m.Branch_Sno, m.Suspense, p_BranchSno, p_Book)
      AND EXISTS (SELECT 1 FROM AccVoucher_Detail x WHERE x.Mas_Sno = m.Mas_Sno AND x.Led_Sno = ANY(p_Ledgers))
    -- the frame is the whole voucher: its figures are made once per voucher
    WINDOW v AS (PARTITION BY m.Vch_Date, m.Mas_Sno ORDER BY d.Led_Sno = ANY(p_Ledgers) DESC, d.RowNo
                 ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
  ) w
  -- a voucher's entry is its first line on the set, carrying the net of them all
  WHERE (w.Mine AND w.Place = 1) OR (NOT w.Mine AND w.Others > 1)
$$;

-- What the voucher-wise book of a ledger or group's subtree reads before its rows: the opening
-- (Stp_AccQueryOpening) and the ledgers whose rows Udf_AccLedgerVoucherRows lists. One row.
CREATE FUNCTION Stp_AccQueryLedgerVoucherStart(p_Sno integer, p_IsGrp boolean, p_From integer,
                                               p_YearFrom integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Opening numeric, Ledgers integer[])
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT o.Opening, Udf_AccSetLedgerKeys(p_Sno, p_IsGrp)
  FROM Stp_AccQueryOpening(p_Sno, p_IsGrp, p_From, p_YearFrom, p_BranchSno, p_Book) o
$$;

-- The voucher-wise book of a ledger or group's subtree: the opening as the first set, the rows
-- (Udf_AccLedgerVoucherRows) as the second.
CREATE FUNCTION Stp_AccQueryLedgerVouchers(p_Sno integer, p_IsGrp boolean, p_From integer, p_To integer,
                                           p_YearFrom integer, p_BranchSno integer, p_Book integer)
RETURNS SETOF refcursor
LANGUAGE plpgsql
-- The ledgers planned as the constant they are for this call, never as a cached plan's guess.
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  c1 refcursor;
  c2 refcursor;
  v_Ledgers integer[] := Udf_AccSetLedgerKeys(p_Sno, p_IsGrp);
BEGIN
  OPEN c1 FOR
    SELECT o.Opening FROM Stp_AccQueryOpening(p_Sno, p_IsGrp, p_From, p_YearFrom, p_BranchSno, p_Book) o;
  RETURN NEXT c1;
  OPEN c2 FOR
    SELECT r.* FROM Udf_AccLedgerVoucherRows(v_Ledgers, p_From, p_To, p_BranchSno, p_Book) r;
  RETURN NEXT c2;
END $$;
