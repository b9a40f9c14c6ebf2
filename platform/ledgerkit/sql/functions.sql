-- Accounts functions: the financial year, match keys, group subtrees, the balance rule and the
-- readers of the texts handed to the procedures.
DROP FUNCTION IF EXISTS Udf_AccYearStart(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccYearEnd(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccMonthStart(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccMonthEnd(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSpans(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccSpanIsWhole(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccMKey(text) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccGroupLedgers(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccGroupTree(integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccLedgerBalance(integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccLedgerBalances(integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccBalanceLines(integer, integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccNominalLedgers() CASCADE;
DROP FUNCTION IF EXISTS Udf_AccInBook(boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccXml(text) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccInt(text) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccAmount(text) CASCADE;

-- 1 April on or before the day (day numbers count from 30 December 1899). One expression, so
-- a caller's statement takes it in rather than running a query per call (the ledger sums'
-- triggers call it twice a line).
CREATE FUNCTION Udf_AccYearStart(p_Day integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((date_trunc('year', date '1899-12-30' + p_Day - interval '3 months') + interval '3 months')::date
          - date '1899-12-30')::integer
$$;

-- 31 March on or after the day.
CREATE FUNCTION Udf_AccYearEnd(p_Day integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT Udf_AccYearStart(Udf_AccYearStart(p_Day) + 400) - 1
$$;

CREATE FUNCTION Udf_AccMonthStart(p_Day integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (date_trunc('month', date '1899-12-30' + p_Day)::date - date '1899-12-30')::integer
$$;

CREATE FUNCTION Udf_AccMonthEnd(p_Day integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((date_trunc('month', date '1899-12-30' + p_Day) + interval '1 month')::date - 1
          - date '1899-12-30')::integer
$$;

-- The two spans the ledger sums keep a day's lines in: its month and its financial year.
CREATE FUNCTION Udf_AccSpans(p_Day integer)
RETURNS TABLE (Whole_Year boolean, Span_From integer, Span_To integer)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  VALUES (false, Udf_AccMonthStart(p_Day), Udf_AccMonthEnd(p_Day)),
         (true, Udf_AccYearStart(p_Day), Udf_AccYearEnd(p_Day))
$$;

-- A span lies wholly before a period or wholly inside it: its sums serve the period's report.
CREATE FUNCTION Udf_AccSpanIsWhole(p_SpanFrom integer, p_SpanTo integer, p_From integer, p_To integer)
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT p_SpanTo < p_From OR (p_SpanFrom >= p_From AND p_SpanTo <= p_To)
$$;

-- The match key of a name, the program's KeyText; null when only the program can key it.
CREATE FUNCTION Udf_AccMKey(p_Text text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT {{MatchKey p_Text}}
$$;

-- The group and every group below it.
CREATE FUNCTION Udf_AccGroupTree(p_GrpSno integer) RETURNS TABLE (Led_GrpSno integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH RECURSIVE sub AS (
    SELECT g.Led_GrpSno FROM AccLedGrp_Master g WHERE g.Led_GrpSno = p_GrpSno
    UNION
    SELECT c.Led_GrpSno FROM AccLedGrp_Master c JOIN sub ON c.Led_GrpUnder = sub.Led_GrpSno
  )
  SELECT sub.Led_GrpSno FROM sub
$$;

CREATE FUNCTION Udf_AccGroupLedgers(p_GrpSno integer) RETURNS TABLE (Led_Sno integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT l.Led_Sno FROM AccLedger_Master l
  WHERE l.Led_GrpSno IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(p_GrpSno) t)
$$;

-- Book view: 0 both, 1 Original only, 2 Suspense only.
CREATE FUNCTION Udf_AccInBook(p_Suspense boolean, p_Book integer) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(p_Book, 0) NOT IN (1, 2) OR (p_Book = 2) = p_Suspense
$$;

-- The nominal ledgers: those whose primary group is an expense or income group.
-- PL/pgSQL on purpose: an SQL function would be inlined, and the group tree's recursive query
-- inside it would keep every report that tests its lines against this set in one server
-- process; behind a function call the report's own scan can run in parallel. ROWS tells the
-- planner the set is small (the default thousand made ledger 3's balance scan every line).
CREATE FUNCTION Udf_AccNominalLedgers() RETURNS TABLE (Led_Sno integer)
LANGUAGE plpgsql STABLE PARALLEL SAFE ROWS 20 AS $$
BEGIN
  RETURN QUERY
  SELECT l.Led_Sno FROM AccLedger_Master l JOIN Vi_LedGrpTree t ON t.Led_GrpSno = l.Led_GrpSno
  WHERE t.Primary_Nature IN (3, 4);
END
$$;

-- The balance rule, credit positive. Real ledgers: openings and every line up to the day;
-- nominal ledgers (expenses, income): lines of the year; ledger 3 also carries every nominal
-- line before the year and every nominal opening line. Each live line of the branch (0 all) and
-- book that counts as on the day, with the ledger it counts for (Led_Sno; Own_Sno the line's).
-- p_LedSno 0 gives every ledger's lines; one ledger reads its own lines by index, ledger 3 also
-- those of the nominal ledgers. Lines counted for their own ledger and those moved to ledger 3
-- are two branches, so the ledger a line counts for is a plain column the planner can hash on.
-- (Every line's ledger exists: the line's foreign key.)
CREATE FUNCTION Udf_AccBalanceLines(p_LedSno integer, p_Day integer, p_YearStart integer,
                                    p_BranchSno integer, p_Book integer)
RETURNS TABLE (Led_Sno integer, Own_Sno integer, Mas_Sno integer, Vch_Date integer, Opening boolean,
               Debit numeric, Credit numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT d.Led_Sno, d.Led_Sno, d.Mas_Sno, m.Vch_Date, m.VchType_Sno = 8, d.Debit, d.Credit
  FROM (SELECT d1.Led_Sno, d1.Mas_Sno, d1.Debit, d1.Credit FROM AccVoucher_Detail d1
        WHERE d1.Led_Sno = p_LedSno AND p_LedSno <> 0
        UNION ALL
        SELECT d2.Led_Sno, d2.Mas_Sno, d2.Debit, d2.Credit FROM AccVoucher_Detail d2
        WHERE p_LedSno = 0 AND d2.Led_Sno <> 0) d
  JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
  WHERE NOT m.Vch_Cancel
    AND (coalesce(p_BranchSno, 0) = 0 OR m.Branch_Sno = p_BranchSno)
    AND Udf_AccInBook(m.Suspense, p_Book)
    AND (m.VchType_Sno = 8 OR m.Vch_Date <= p_Day)
    AND ((m.VchType_Sno <> 8 AND m.Vch_Date >= p_YearStart) OR d.Led_Sno = 3
         -- For one ledger only that ledger is looked up: the planner prices the whole nominal
         -- list again for every line it would join by key, and chose a scan of every voucher.
         OR d.Led_Sno NOT IN (SELECT n.Led_Sno FROM Udf_AccNominalLedgers() n
                              WHERE coalesce(p_LedSno, 0) = 0 OR n.Led_Sno = p_LedSno))
  UNION ALL
  -- nominal lines before the year or in an opening, counted for ledger 3: in every ledger's
  -- pass the nominal ledgers' lines joined to their vouchers
  SELECT 3, d.Led_Sno, d.Mas_Sno, m.Vch_Date, m.VchType_Sno = 8, d.Debit, d.Credit
  FROM AccVoucher_Detail d
  JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
  WHERE p_LedSno = 0 AND d.Led_Sno <> 3
    AND d.Led_Sno IN (SELECT n.Led_Sno FROM Udf_AccNominalLedgers() n)
    AND NOT m.Vch_Cancel
    AND (coalesce(p_BranchSno, 0) = 0 OR m.Branch_Sno = p_BranchSno)
    AND Udf_AccInBook(m.Suspense, p_Book)
    AND (m.VchType_Sno = 8 OR m.Vch_Date <= p_Day)
    AND (m.VchType_Sno = 8 OR m.Vch_Date < p_YearStart)
  UNION ALL
  -- the same lines for ledger 3 alone: those vouchers found by type and date, then each one's
  -- lines by key. Joined the other way the planner expected a few dozen lines per nominal
  -- ledger and looked up the voucher of each of a year's 191,000 nominal lines (0.2 s for ledger
  -- 3's balance, which voucher entry asks for per line, against 9 ms); that way every ledger's
  -- pass took twice as long.
  SELECT 3, d.Led_Sno, m.Mas_Sno, m.Vch_Date, m.VchType_Sno = 8, d.Debit, d.Credit
  FROM AccVoucher_Master m
  CROSS JOIN LATERAL (SELECT x.Led_Sno, x.Debit, x.Credit FROM AccVoucher_Detail x
                      WHERE x.Mas_Sno = m.Mas_Sno OFFSET 0) d
  WHERE p_LedSno = 3 AND d.Led_Sno <> 3
    AND d.Led_Sno IN (SELECT n.Led_Sno FROM Udf_AccNominalLedgers() n)
    AND NOT m.Vch_Cancel
    AND (coalesce(p_BranchSno, 0) = 0 OR m.Branch_Sno = p_BranchSno)
    AND Udf_AccInBook(m.Suspense, p_Book)
    AND (m.VchType_Sno = 8 OR m.Vch_Date <= p_Day)
    AND (m.VchType_Sno = 8 OR m.Vch_Date < p_YearStart)
$$;

-- Balances as on a day of every ledger (p_LedSno 0) or of one.
CREATE FUNCTION Udf_AccLedgerBalances(p_LedSno integer, p_Day integer, p_YearStart integer,
                                      p_BranchSno integer, p_Book integer)
RETURNS TABLE (Led_Sno integer, Balance numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT l.Led_Sno, coalesce(b.Balance, 0)::numeric(19,4)
  FROM AccLedger_Master l
  LEFT JOIN (SELECT x.Led_Sno, sum(x.Credit - x.Debit) AS Balance
             FROM Udf_AccBalanceLines(p_LedSno, p_Day, p_YearStart, p_BranchSno, p_Book) x
             GROUP BY x.Led_Sno) b ON b.Led_Sno = l.Led_Sno
  WHERE coalesce(p_LedSno, 0) = 0 OR l.Led_Sno = p_LedSno
$$;

CREATE FUNCTION Udf_AccLedgerBalance(p_LedSno integer, p_Day integer, p_YearStart integer,
                                     p_BranchSno integer, p_Book integer) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT coalesce(sum(b.Balance), 0)::numeric(19,4)
  FROM Udf_AccLedgerBalances(p_LedSno, p_Day, p_YearStart, p_BranchSno, p_Book) b
$$;

-- An empty text is a document without rows.
CREATE FUNCTION Udf_AccXml(p_Text text) RETURNS xml
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT xmlparse(document CASE WHEN btrim(coalesce(p_Text, '')) = '' THEN '<ROOT/>' ELSE p_Text END)
$$;

CREATE FUNCTION Udf_AccInt(p_Text text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(nullif(btrim(p_Text), '')::numeric, 0)::integer
$$;

CREATE FUNCTION Udf_AccAmount(p_Text text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(nullif(btrim(p_Text), '')::numeric, 0)::numeric(19,4)
$$;
