-- The ledger sums (AccLedger_Sums with AccLedger_SumChanges): their key, their triggers, and
-- the sums made again from the lines. Run with the keys, after every step that may have written
-- lines without the triggers (a new design's copy of the rows, its upgrade steps), and again
-- whenever the keys are laid.
DROP TRIGGER IF EXISTS Tr_AccVoucher_Detail_Sums_Insert ON AccVoucher_Detail;
DROP TRIGGER IF EXISTS Tr_AccVoucher_Detail_Sums_Update ON AccVoucher_Detail;
DROP TRIGGER IF EXISTS Tr_AccVoucher_Detail_Sums_Delete ON AccVoucher_Detail;
DROP TRIGGER IF EXISTS Tr_AccVoucher_Master_Sums_Update ON AccVoucher_Master;
DROP TRIGGER IF EXISTS Tr_AccVoucher_Master_Sums_Delete ON AccVoucher_Master;
DROP FUNCTION IF EXISTS Tr_AccLineSums() CASCADE;
DROP FUNCTION IF EXISTS Tr_AccVoucherSums() CASCADE;
DROP FUNCTION IF EXISTS Tr_AccVoucherDeleteSums() CASCADE;
DROP FUNCTION IF EXISTS Udf_AccVoucherPlaces(boolean, integer, integer, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccFoldSums() CASCADE;
ALTER TABLE AccLedger_Sums DROP CONSTRAINT IF EXISTS PK_AccLedger_Sums;
DROP INDEX IF EXISTS IX_AccLedger_Sums_Span;

-- The places a live voucher's lines are summed in: its month and its year, with its branch,
-- book and opening flag. Nothing for a cancelled voucher.
CREATE FUNCTION Udf_AccVoucherPlaces(p_Cancel boolean, p_Date integer, p_Branch integer, p_Suspense boolean,
                                     p_Type integer)
RETURNS TABLE (Whole_Year boolean, Span_From integer, Span_To integer, Branch_Sno integer, Suspense boolean,
               Opening boolean)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT s.Whole_Year, s.Span_From, s.Span_To, p_Branch, p_Suspense, p_Type = 8
  FROM Udf_AccSpans(p_Date) s
  WHERE NOT p_Cancel
$$;

-- Moves the appended changes into the sums. Only one transaction folds at a time; another finds
-- the lock taken and leaves its changes for the next fold (the sums count them where they are),
-- so no save waits on another's sums. A transaction reading from one snapshot leaves them too:
-- it could find changes a fold committed since gone.
CREATE FUNCTION Udf_AccFoldSums() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('transaction_isolation') <> 'read committed'
     OR NOT pg_try_advisory_xact_lock(hashtext('AccLedger_Sums')) THEN
    RETURN;
  END IF;
  WITH moved AS (DELETE FROM AccLedger_SumChanges RETURNING *)
  INSERT INTO AccLedger_Sums AS s
    (Led_Sno, Whole_Year, Span_From, Span_To, Branch_Sno, Suspense, Opening, Debit, Credit)
  SELECT c.Led_Sno, c.Whole_Year, c.Span_From, c.Span_To, c.Branch_Sno, c.Suspense, c.Opening,
         sum(c.Debit), sum(c.Credit)
  FROM moved c
  GROUP BY c.Led_Sno, c.Whole_Year, c.Span_From, c.Span_To, c.Branch_Sno, c.Suspense, c.Opening
  ON CONFLICT (Led_Sno, Whole_Year, Span_From, Branch_Sno, Suspense, Opening)
  DO UPDATE SET Debit = s.Debit + EXCLUDED.Debit, Credit = s.Credit + EXCLUDED.Credit;
END
$$;

-- Lines inserted, changed or deleted: each line's amounts under its voucher as it stands, the
-- old lines' taken off. A voucher deleted with its lines is counted off before (its lines,
-- deleted after it, no longer find it).
CREATE FUNCTION Tr_AccLineSums() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_Lines text := CASE TG_OP
    WHEN 'INSERT' THEN 'SELECT Mas_Sno, Led_Sno, Debit, Credit FROM new_lines'
    WHEN 'DELETE' THEN 'SELECT Mas_Sno, Led_Sno, -Debit, -Credit FROM old_lines'
    ELSE 'SELECT Mas_Sno, Led_Sno, Debit, Credit FROM new_lines
          UNION ALL SELECT Mas_Sno, Led_Sno, -Debit, -Credit FROM old_lines' END;
BEGIN
  -- each voucher's places found once, not once a line
  EXECUTE format(
    'WITH d (Mas_Sno, Led_Sno, Debit, Credit) AS (%s),
     v AS MATERIALIZED (
       SELECT m.Mas_Sno, p.*
       FROM AccVoucher_Master m
       CROSS JOIN LATERAL Udf_AccVoucherPlaces(m.Vch_Cancel, m.Vch_Date, m.Branch_Sno, m.Suspense,
                                               m.VchType_Sno) p
       WHERE m.Mas_Sno IN (SELECT d.Mas_Sno FROM d))
     INSERT INTO AccLedger_SumChanges
     SELECT d.Led_Sno, v.Whole_Year, v.Span_From, v.Span_To, v.Branch_Sno, v.Suspense, v.Opening,
            sum(d.Debit), sum(d.Credit)
     FROM d JOIN v ON v.Mas_Sno = d.Mas_Sno
     GROUP BY 1, 2, 3, 4, 5, 6, 7
     HAVING sum(d.Debit) <> 0 OR sum(d.Credit) <> 0', v_Lines);
  PERFORM Udf_AccFoldSums();
  RETURN NULL;
END
$$;

-- Vouchers changed in what places their lines (date, branch, book, type, cancelled): their
-- lines moved from the old places to the new.
CREATE FUNCTION Tr_AccVoucherSums() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  WITH v AS MATERIALIZED (
    SELECT m.Mas_Sno, m.Sign, p.*
    FROM (SELECT o.Mas_Sno, o.Vch_Cancel, o.Vch_Date, o.Branch_Sno, o.Suspense, o.VchType_Sno, -1 AS Sign
          FROM old_vouchers o
          UNION ALL
          SELECT n.Mas_Sno, n.Vch_Cancel, n.Vch_Date, n.Branch_Sno, n.Suspense, n.VchType_Sno, 1
          FROM new_vouchers n) m
    CROSS JOIN LATERAL Udf_AccVoucherPlaces(m.Vch_Cancel, m.Vch_Date, m.Branch_Sno, m.Suspense,
                                            m.VchType_Sno) p
    WHERE m.Mas_Sno IN (SELECT o.Mas_Sno FROM old_vouchers o JOIN new_vouchers n ON n.Mas_Sno = o.Mas_Sno
                        WHERE (o.Vch_Cancel, o.Vch_Date, o.Branch_Sno, o.Suspense, o.VchType_Sno)
                              IS DISTINCT FROM (n.Vch_Cancel, n.Vch_Date, n.Branch_Sno, n.Suspense,
                                                n.VchType_Sno)))
  INSERT INTO AccLedger_SumChanges
  SELECT d.Led_Sno, v.Whole_Year, v.Span_From, v.Span_To, v.Branch_Sno, v.Suspense, v.Opening,
         sum(v.Sign * d.Debit), sum(v.Sign * d.Credit)
  FROM v JOIN AccVoucher_Detail d ON d.Mas_Sno = v.Mas_Sno
  GROUP BY 1, 2, 3, 4, 5, 6, 7
  HAVING sum(v.Sign * d.Debit) <> 0 OR sum(v.Sign * d.Credit) <> 0;
  PERFORM Udf_AccFoldSums();
  RETURN NULL;
END
$$;

CREATE FUNCTION Tr_AccVoucherDeleteSums() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO AccLedger_SumChanges
  SELECT d.Led_Sno, p.Whole_Year, p.Span_From, p.Span_To, p.Branch_Sno, p.Suspense, p.Opening,
         -sum(d.Debit), -sum(d.Credit)
  FROM Udf_AccVoucherPlaces(OLD.Vch_Cancel, OLD.Vch_Date, OLD.Branch_Sno, OLD.Suspense, OLD.VchType_Sno) p
  CROSS JOIN AccVoucher_Detail d
  WHERE d.Mas_Sno = OLD.Mas_Sno
  GROUP BY 1, 2, 3, 4, 5, 6, 7;
  PERFORM Udf_AccFoldSums();
  RETURN OLD;
END
$$;

DELETE FROM AccLedger_SumChanges;
DELETE FROM AccLedger_Sums;
INSERT INTO AccLedger_Sums
SELECT d.Led_Sno, false, Udf_AccMonthStart(m.Vch_Date), Udf_AccMonthEnd(m.Vch_Date), m.Branch_Sno, m.Suspense,
       m.VchType_Sno = 8, sum(d.Debit), sum(d.Credit)
FROM AccVoucher_Detail d
JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
WHERE NOT m.Vch_Cancel
GROUP BY 1, 2, 3, 4, 5, 6, 7;
INSERT INTO AccLedger_Sums
SELECT s.Led_Sno, true, Udf_AccYearStart(s.Span_From), Udf_AccYearEnd(s.Span_From), s.Branch_Sno, s.Suspense,
       s.Opening, sum(s.Debit), sum(s.Credit)
FROM AccLedger_Sums s
GROUP BY 1, 2, 3, 4, 5, 6, 7;

ALTER TABLE AccLedger_Sums ADD CONSTRAINT PK_AccLedger_Sums
  PRIMARY KEY (Led_Sno, Whole_Year, Span_From, Branch_Sno, Suspense, Opening);
-- A period's years and months, each a share of the sums.
CREATE INDEX IX_AccLedger_Sums_Span ON AccLedger_Sums (Whole_Year, Span_From);

CREATE TRIGGER Tr_AccVoucher_Detail_Sums_Insert AFTER INSERT ON AccVoucher_Detail
  REFERENCING NEW TABLE AS new_lines FOR EACH STATEMENT EXECUTE FUNCTION Tr_AccLineSums();
CREATE TRIGGER Tr_AccVoucher_Detail_Sums_Update AFTER UPDATE ON AccVoucher_Detail
  REFERENCING OLD TABLE AS old_lines NEW TABLE AS new_lines FOR EACH STATEMENT EXECUTE FUNCTION Tr_AccLineSums();
CREATE TRIGGER Tr_AccVoucher_Detail_Sums_Delete AFTER DELETE ON AccVoucher_Detail
  REFERENCING OLD TABLE AS old_lines FOR EACH STATEMENT EXECUTE FUNCTION Tr_AccLineSums();
CREATE TRIGGER Tr_AccVoucher_Master_Sums_Update AFTER UPDATE ON AccVoucher_Master
  REFERENCING OLD TABLE AS old_vouchers NEW TABLE AS new_vouchers FOR EACH STATEMENT
  EXECUTE FUNCTION Tr_AccVoucherSums();
CREATE TRIGGER Tr_AccVoucher_Master_Sums_Delete BEFORE DELETE ON AccVoucher_Master
  FOR EACH ROW EXECUTE FUNCTION Tr_AccVoucherDeleteSums();
