-- Voucher posting, cancelling and the voucher members of the classes.
-- Stp_AccVoucherPrepare and Stp_AccVoucherReadTexts filled temporary tables in earlier builds.
DROP FUNCTION IF EXISTS Stp_AccVoucherPrepare() CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherReadTexts(text, text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherPeriod(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherCheckSettled(integer[]) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccVchNoTaken(integer, text, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherPost(integer, integer, integer, text, integer, integer, text, boolean, text, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_VoucherInsert(integer, integer, integer, text, integer, integer, integer, text, boolean, text, integer, integer, text, text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherSave(integer, integer, integer, text, integer, text, integer, text, text) CASCADE;
DROP FUNCTION IF EXISTS Stp_VoucherCancel(integer, integer, text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherFetchForEntry(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherLastNarration(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherUpdateBankDates(text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccBillsOpenBills(integer, integer, integer, integer) CASCADE;
-- The line and bill types take with them the readers and Stp_AccVoucherPost, which use them.
DROP TYPE IF EXISTS AccVoucher_Line CASCADE;
DROP TYPE IF EXISTS AccVoucher_Bill CASCADE;

-- The lines and bills of one posting, read from the texts the classes send. They travel as
-- arrays: a temporary table per posting cost a catalog write and a fresh plan of every
-- statement touching it, on every save.
CREATE TYPE AccVoucher_Line AS (
  RowNo integer, Led_Sno integer, Credit numeric(19,4), Debit numeric(19,4), Bank_Date integer,
  IndRemarks text, Key_Text text);
CREATE TYPE AccVoucher_Bill AS (
  Seq integer, RowNo integer, Led_Sno integer, Vch_Date integer, AdjNo integer, Ref_Name text,
  Ref_mName text, DueDays integer, Credit numeric(19,4), Debit numeric(19,4), Ref_Sno integer,
  Key_Text text);

-- Reads the lines text; a negative amount goes to the other side. The readers are PL/pgSQL so
-- their statement is planned once per session, not on every call as a SQL function's is.
CREATE FUNCTION Stp_AccVoucherReadLines(p_VchData text) RETURNS AccVoucher_Line[]
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(ROW(
           Udf_AccInt(x.RowNo), Udf_AccInt(x.LedSno),
           greatest(Udf_AccAmount(x.Credit), 0) + greatest(-Udf_AccAmount(x.Debit), 0),
           greatest(Udf_AccAmount(x.Debit), 0) + greatest(-Udf_AccAmount(x.Credit), 0),
           Udf_AccInt(x.BankDate), coalesce(x.Remarks, ''), coalesce(x.KeyText, ''))::AccVoucher_Line
           ORDER BY x.Seq), '{}')
  FROM xmltable('/ROOT/ROW' PASSING Udf_AccXml(p_VchData) COLUMNS
         Seq FOR ORDINALITY, RowNo text PATH '@RowNo', LedSno text PATH '@LedSno',
         Credit text PATH '@Credit', Debit text PATH '@Debit', BankDate text PATH '@BankDate',
         Remarks text PATH '@Remarks', KeyText text PATH '@KeyText') x);
END $$;

-- Reads the bills text, numbering the bills in document order; a negative amount goes to the
-- other side.
CREATE FUNCTION Stp_AccVoucherReadBills(p_BrkData text) RETURNS AccVoucher_Bill[]
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(ROW(
           x.Seq::integer, Udf_AccInt(x.RowNo), Udf_AccInt(x.LedSno), Udf_AccInt(x.BillDate),
           Udf_AccInt(x.AdjNo), coalesce(x.RefName, ''), coalesce(x.RefMName, ''),
           Udf_AccInt(x.DueDays),
           greatest(Udf_AccAmount(x.Credit), 0) + greatest(-Udf_AccAmount(x.Debit), 0),
           greatest(Udf_AccAmount(x.Debit), 0) + greatest(-Udf_AccAmount(x.Credit), 0),
           Udf_AccInt(x.RefSno), coalesce(x.KeyText, ''))::AccVoucher_Bill ORDER BY x.Seq), '{}')
  FROM xmltable('/ROOT/ROW' PASSING Udf_AccXml(p_BrkData) COLUMNS
         Seq FOR ORDINALITY, RowNo text PATH '@RowNo', LedSno text PATH '@LedSno',
         BillDate text PATH '@BillDate', AdjNo text PATH '@AdjNo', RefName text PATH '@RefName',
         RefMName text PATH '@RefMName', DueDays text PATH '@DueDays', Credit text PATH '@Credit',
         Debit text PATH '@Debit', RefSno text PATH '@RefSno', KeyText text PATH '@KeyText') x);
END $$;

-- First and last day of the restart period (0 yearly, 1 monthly, 2 daily, 3 never) holding a day.
CREATE FUNCTION Stp_AccVoucherPeriod(p_Restart integer, p_Day integer, OUT p_From integer, OUT p_To integer)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d date := date '1899-12-30' + p_Day;
BEGIN
  IF p_Restart = 0 THEN
    p_From := Udf_AccYearStart(p_Day);
    p_To := (date '1899-12-30' + p_From + interval '1 year')::date - date '1899-12-30' - 1;
  ELSIF p_Restart = 1 THEN
    p_From := date_trunc('month', d)::date - date '1899-12-30';
    p_To := (date_trunc('month', d) + interval '1 month')::date - date '1899-12-30' - 1;
  ELSIF p_Restart = 2 THEN
    p_From := p_Day;
    p_To := p_Day;
  ELSE
    p_From := -2147483648;
    p_To := 2147483647;
  END IF;
END $$;

-- Refuses when an Agst Ref bill of a live voucher no longer finds its New Ref bill.
CREATE FUNCTION Stp_AccVoucherCheckSettled(p_Refs integer[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (
    SELECT 1 FROM AccBillBreak_Detail a
    JOIN AccVoucher_Master va ON va.Mas_Sno = a.Mas_Sno
    WHERE a.AdjNo = 2 AND NOT va.Vch_Cancel AND a.Ref_Sno = ANY (p_Refs)
      AND NOT EXISTS (
        SELECT 1 FROM AccBillBreak_Detail n
        JOIN AccVoucher_Master vn ON vn.Mas_Sno = n.Mas_Sno
        WHERE n.AdjNo = 1 AND n.Ref_Sno = a.Ref_Sno AND n.Led_Sno = a.Led_Sno AND NOT vn.Vch_Cancel))
  THEN
    RAISE EXCEPTION 'Bills of this voucher are adjusted in other vouchers..';
  END IF;
END $$;

-- Whether a voucher number is already used in a series, ignoring case and surrounding blanks
-- (p_MasSno, the voucher being altered, does not count). Planned with the values on every call:
-- a plan kept by a session from when the series was small read the whole series through its
-- number index once it had grown, so a new company saving its first thousands of loans slowed
-- with every voucher.
CREATE FUNCTION Udf_AccVchNoTaken(p_SeriesSno integer, p_VchNo text, p_MasSno integer)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_Taken boolean;
BEGIN
  EXECUTE 'SELECT EXISTS (SELECT 1 FROM AccVoucher_Master m WHERE m.Series_Sno = $1 '
          'AND upper(btrim(m.Vch_No)) = upper(btrim($2)) AND m.Mas_Sno <> $3)'
    INTO v_Taken USING p_SeriesSno, coalesce(p_VchNo, ''), coalesce(p_MasSno, 0);
  RETURN v_Taken;
END $$;

-- Posts the lines and bills as a new voucher or in place of one.
CREATE FUNCTION Stp_AccVoucherPost(p_MasSno integer, p_VchTypeSno integer, p_SeriesSno integer,
    p_VchNo text, p_VchDate integer, p_RefNo integer, p_Remarks text, p_Cancel boolean,
    p_CRemarks text, p_UserSno integer, p_KeepState integer, p_Lines AccVoucher_Line[],
    p_Bills AccVoucher_Bill[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  s AccVchSeries_Table%ROWTYPE;
  o AccVoucher_Master%ROWTYPE;
  r record;
  v_No text;
  v_Num integer := 0;
  v_From integer;
  v_To integer;
  v_OldFrom integer;
  v_Keep boolean := false;
  v_RefNo integer := coalesce(p_RefNo, 0);
  v_Cancel boolean := coalesce(p_Cancel, false);
  v_CRemarks text := coalesce(p_CRemarks, '');
  v_OldRefs integer[] := '{}';
  v_Mas integer;
  v_Taken integer[] := '{}';
  v_Bills AccVoucher_Bill[] := p_Bills;
BEGIN
  SELECT * INTO s FROM AccVchSeries_Table WHERE Series_Sno = p_SeriesSno FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Voucher Series not found..';
  END IF;
  IF s.VchType_Sno <> p_VchTypeSno THEN
    RAISE EXCEPTION 'Series does not belong to the Voucher Type..';
  END IF;

  IF coalesce(p_MasSno, 0) <> 0 THEN
    SELECT * INTO o FROM AccVoucher_Master WHERE Mas_Sno = p_MasSno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Voucher not found..';
    END IF;
    v_OldRefs := ARRAY(SELECT b.Ref_Sno FROM AccBillBreak_Detail b WHERE b.Mas_Sno = p_MasSno AND b.AdjNo = 1);
  END IF;

  -- Lines.
  SELECT * INTO r FROM unnest(p_Lines) l WHERE l.Credit > 0 AND l.Debit > 0 ORDER BY l.RowNo LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'Invalid Amount in Line %..', r.RowNo;
  END IF;
  SELECT * INTO r FROM unnest(p_Lines) l WHERE NOT EXISTS (SELECT 1 FROM AccLedger_Master m WHERE m.Led_Sno = l.Led_Sno)
    ORDER BY l.RowNo LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'Invalid Ledger in Line %..', r.RowNo;
  END IF;
  SELECT l.RowNo INTO r FROM unnest(p_Lines) l GROUP BY l.RowNo HAVING count(*) > 1 ORDER BY l.RowNo LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'Duplicate Line %..', r.RowNo;
  END IF;
  IF p_VchTypeSno <> 8 AND (SELECT coalesce(sum(l.Credit - l.Debit), 0) FROM unnest(p_Lines) l) <> 0 THEN
    RAISE EXCEPTION 'Credit Debit are not equal..';
  END IF;

  -- Bills.
  -- The checks compare the bills with the lines as sets: a test per bill against every line, or
  -- a join of the two lists (planned as a nested loop), grows with the square of a long receipt.
  IF EXISTS (SELECT 1 FROM unnest(v_Bills) b WHERE b.AdjNo NOT IN (0, 1, 2))
     OR EXISTS (SELECT b.RowNo, b.Led_Sno FROM unnest(v_Bills) b
                EXCEPT SELECT l.RowNo, l.Led_Sno FROM unnest(p_Lines) l) THEN
    RAISE EXCEPTION 'Invalid Bill Details..';
  END IF;
  -- Lines and bills summed by row in one pass (a line's row is unique, every bill has its line).
  IF EXISTS (SELECT 1 FROM (SELECT l.RowNo, l.Credit - l.Debit AS Amount, false AS IsBill FROM unnest(p_Lines) l
                            UNION ALL
                            SELECT b.RowNo, b.Debit - b.Credit, true FROM unnest(v_Bills) b) x
             GROUP BY x.RowNo HAVING bool_or(x.IsBill) AND sum(x.Amount) <> 0) THEN
    RAISE EXCEPTION 'Bill Amount differs from the Line Amount..';
  END IF;
  -- A line without bills gets one On Account bill; bills take the voucher's date when they have
  -- none, On Account bills reference 1 and the others a match key of their name.
  v_Bills := ARRAY(
    SELECT ROW(b.Seq, b.RowNo, b.Led_Sno, CASE WHEN b.Vch_Date = 0 THEN p_VchDate ELSE b.Vch_Date END,
               b.AdjNo, b.Ref_Name,
               CASE WHEN b.AdjNo <> 0 AND b.Ref_mName = '' THEN Udf_AccMKey(b.Ref_Name) ELSE b.Ref_mName END,
               b.DueDays, b.Credit, b.Debit, CASE WHEN b.AdjNo = 0 THEN 1 ELSE b.Ref_Sno END,
               b.Key_Text)::AccVoucher_Bill
    FROM (SELECT * FROM unnest(v_Bills) WITH ORDINALITY
          UNION ALL
          SELECT 1000000 + l.RowNo, l.RowNo, l.Led_Sno, p_VchDate, 0, '', '', 0, l.Credit, l.Debit, 1, '',
                 1000000 + l.RowNo
          FROM unnest(p_Lines) l
          WHERE l.Credit - l.Debit <> 0
            AND l.RowNo NOT IN (SELECT x.RowNo FROM unnest(v_Bills) x)) b
    ORDER BY b.ordinality);
  -- A New Ref bill keeps its identity only when this voucher held it on that ledger before.
  FOR r IN SELECT b.Ref_Sno, b.Led_Sno, b.i FROM unnest(v_Bills) WITH ORDINALITY b(Seq, RowNo, Led_Sno, Vch_Date,
             AdjNo, Ref_Name, Ref_mName, DueDays, Credit, Debit, Ref_Sno, Key_Text, i)
           WHERE b.AdjNo = 1 ORDER BY b.Seq LOOP
    IF r.Ref_Sno = ANY (v_Taken) OR NOT EXISTS (
         SELECT 1 FROM AccBillBreak_Detail b
         WHERE b.Mas_Sno = coalesce(p_MasSno, 0) AND b.AdjNo = 1 AND b.Ref_Sno = r.Ref_Sno AND b.Led_Sno = r.Led_Sno) THEN
      v_Bills[r.i].Ref_Sno := nextval('AccBillRef_Seq');
    END IF;
    v_Taken := v_Taken || v_Bills[r.i].Ref_Sno;
  END LOOP;
  IF EXISTS (SELECT 1 FROM unnest(v_Bills) a WHERE a.AdjNo = 2 AND NOT EXISTS (
               SELECT 1 FROM AccBillBreak_Detail n JOIN AccVoucher_Master vn ON vn.Mas_Sno = n.Mas_Sno
               WHERE n.AdjNo = 1 AND n.Ref_Sno = a.Ref_Sno AND n.Led_Sno = a.Led_Sno
                 AND NOT vn.Vch_Cancel AND vn.Mas_Sno <> coalesce(p_MasSno, 0))
             AND NOT EXISTS (SELECT 1 FROM unnest(v_Bills) n WHERE n.AdjNo = 1 AND n.Ref_Sno = a.Ref_Sno AND n.Led_Sno = a.Led_Sno)) THEN
    RAISE EXCEPTION 'Invalid Bill Reference..';
  END IF;

  -- Number.
  IF coalesce(p_MasSno, 0) <> 0 AND o.Series_Sno = p_SeriesSno THEN
    IF s.NumMethod = 3 THEN
      v_Keep := true;
    ELSIF s.NumMethod = 0 THEN
      SELECT p.p_From INTO v_OldFrom FROM Stp_AccVoucherPeriod(s.Restart, o.Vch_Date) p;
      SELECT p.p_From INTO v_From FROM Stp_AccVoucherPeriod(s.Restart, p_VchDate) p;
      v_Keep := v_OldFrom = v_From;
    END IF;
  END IF;
  IF v_Keep THEN
    v_No := o.Vch_No;
    v_Num := o.Vch_Num;
  ELSIF s.NumMethod = 0 THEN
    SELECT p.p_From, p.p_To INTO v_From, v_To FROM Stp_AccVoucherPeriod(s.Restart, p_VchDate) p;
    SELECT max(m.Vch_Num) + 1 INTO v_Num FROM AccVoucher_Master m
      WHERE m.Series_Sno = p_SeriesSno AND m.Vch_Date BETWEEN v_From AND v_To
        AND m.Mas_Sno <> coalesce(p_MasSno, 0);
    v_Num := coalesce(v_Num, s.StartNo);
    v_No := s.PreFix || CASE WHEN s.Prefill AND s.Width > 0 THEN lpad(v_Num::text, s.Width, '0') ELSE v_Num::text END || s.Suffix;
  ELSIF s.NumMethod = 3 THEN
    v_Num := s.CurrentNo;
    LOOP
      v_No := s.PreFix || v_Num::text || s.Suffix;
      EXIT WHEN s.AllowDuplicate OR NOT Udf_AccVchNoTaken(p_SeriesSno, v_No, p_MasSno);
      v_Num := v_Num + 1;
    END LOOP;
    UPDATE AccVchSeries_Table SET CurrentNo = v_Num + 1 WHERE Series_Sno = p_SeriesSno;
  ELSIF s.NumMethod = 1 THEN
    v_No := btrim(coalesce(p_VchNo, ''));
    IF NOT s.AllowDuplicate AND Udf_AccVchNoTaken(p_SeriesSno, v_No, p_MasSno) THEN
      RAISE EXCEPTION 'Duplicate Vch No..';
    END IF;
  ELSE
    v_No := '';
  END IF;
  IF length(v_No) > 20 THEN
    RAISE EXCEPTION 'Vch No too long..';
  END IF;

  -- Header, lines and bills.
  IF coalesce(p_MasSno, 0) = 0 THEN
    INSERT INTO AccVoucher_Master (VchType_Sno, Series_Sno, Branch_Sno, Suspense, Vch_No, Vch_No1,
        Vch_Num, Vch_Date, Ref_No, Vch_Remarks, Vch_Cancel, Vch_CRemarks, User_Sno)
    VALUES (p_VchTypeSno, p_SeriesSno, s.Branch_Sno, s.Suspense, v_No, v_No, v_Num, p_VchDate,
        v_RefNo, coalesce(p_Remarks, ''), v_Cancel, v_CRemarks, p_UserSno)
    RETURNING Mas_Sno INTO v_Mas;
  ELSE
    v_Mas := p_MasSno;
    IF v_RefNo = 0 OR p_KeepState = 1 THEN
      v_RefNo := o.Ref_No;
    END IF;
    IF p_KeepState = 1 THEN
      v_Cancel := o.Vch_Cancel;
      v_CRemarks := o.Vch_CRemarks;
    END IF;
    UPDATE AccVoucher_Master SET VchType_Sno = p_VchTypeSno, Series_Sno = p_SeriesSno,
        Branch_Sno = s.Branch_Sno, Suspense = s.Suspense, Vch_No = v_No, Vch_No1 = v_No,
        Vch_Num = v_Num, Vch_Date = p_VchDate, Ref_No = v_RefNo, Vch_Remarks = coalesce(p_Remarks, ''),
        Vch_Cancel = v_Cancel, Vch_CRemarks = v_CRemarks, User_Sno = p_UserSno
    WHERE Mas_Sno = v_Mas;
    DELETE FROM AccBillBreak_Detail WHERE Mas_Sno = v_Mas;
    DELETE FROM AccVoucher_Detail d WHERE d.Mas_Sno = v_Mas
      AND NOT EXISTS (SELECT 1 FROM unnest(p_Lines) l WHERE l.RowNo = d.RowNo);
    UPDATE AccVoucher_Detail d SET Led_Sno = l.Led_Sno, Credit = l.Credit, Debit = l.Debit,
        Bank_Date = CASE WHEN l.Bank_Date = 0 AND d.Led_Sno = l.Led_Sno AND d.Credit = l.Credit
                              AND d.Debit = l.Debit THEN d.Bank_Date ELSE l.Bank_Date END,
        IndRemarks = l.IndRemarks, Key_Text = l.Key_Text
    FROM unnest(p_Lines) l WHERE d.Mas_Sno = v_Mas AND d.RowNo = l.RowNo;
  END IF;
  INSERT INTO AccVoucher_Detail (Mas_Sno, RowNo, Led_Sno, Credit, Debit, Bank_Date, IndRemarks, Key_Text)
  SELECT v_Mas, l.RowNo, l.Led_Sno, l.Credit, l.Debit, l.Bank_Date, l.IndRemarks, l.Key_Text
  FROM unnest(p_Lines) l
  WHERE NOT EXISTS (SELECT 1 FROM AccVoucher_Detail d WHERE d.Mas_Sno = v_Mas AND d.RowNo = l.RowNo)
  ORDER BY l.RowNo;
  INSERT INTO AccBillBreak_Detail (VchDet_Sno, Mas_Sno, RowNo, Led_Sno, Vch_Date, AdjNo, Ref_Name,
      Ref_mName, DueDays, Credit, Debit, Ref_Sno, Key_Text)
  SELECT d.Det_Sno, v_Mas, b.RowNo, b.Led_Sno, b.Vch_Date, b.AdjNo, b.Ref_Name, b.Ref_mName,
         b.DueDays, b.Credit, b.Debit, b.Ref_Sno, b.Key_Text
  FROM unnest(v_Bills) b JOIN AccVoucher_Detail d ON d.Mas_Sno = v_Mas AND d.RowNo = b.RowNo
  ORDER BY b.RowNo, b.Seq;

  IF coalesce(p_MasSno, 0) <> 0 THEN
    PERFORM Stp_AccVoucherCheckSettled(v_OldRefs);
  END IF;
  RETURN v_Mas;
END $$;

CREATE FUNCTION Stp_VoucherInsert(p_MasSno integer, p_VchTypeSno integer, p_SeriesSno integer,
    p_VchNo text, p_VchDate integer, p_RefNo integer, p_Reserved integer, p_Remarks text,
    p_Cancel boolean, p_CRemarks text, p_UserSno integer, p_KeepState integer, p_VchData text,
    p_BrkData text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_MasSno, 0) <> 0 AND EXISTS (
      SELECT 1 FROM AccLedger_Branch b WHERE b.Mas_Sno = p_MasSno OR b.Mas_SnoSus = p_MasSno) THEN
    RAISE EXCEPTION 'Ledger Opening Entry..alter the ledger';
  END IF;
  RETURN Stp_AccVoucherPost(p_MasSno, p_VchTypeSno, p_SeriesSno, p_VchNo, p_VchDate, p_RefNo,
      p_Remarks, p_Cancel, p_CRemarks, p_UserSno, p_KeepState, Stp_AccVoucherReadLines(p_VchData),
      Stp_AccVoucherReadBills(p_BrkData));
END $$;

-- Voucher entry's save: Stp_VoucherInsert for a direct voucher, answering the key together with
-- the number it stored (Automatic and Semi series number under the series lock).
CREATE FUNCTION Stp_AccVoucherSave(p_MasSno integer, p_VchTypeSno integer, p_SeriesSno integer,
    p_VchNo text, p_VchDate integer, p_Remarks text, p_UserSno integer, p_VchData text, p_BrkData text)
RETURNS TABLE (Mas_Sno integer, Vch_No text)
LANGUAGE plpgsql AS $$
DECLARE
  v_Mas integer;
BEGIN
  v_Mas := Stp_VoucherInsert(p_MasSno, p_VchTypeSno, p_SeriesSno, p_VchNo, p_VchDate, 0, 0, p_Remarks,
      false, '', p_UserSno, 1, p_VchData, p_BrkData);
  RETURN QUERY SELECT m.Mas_Sno, m.Vch_No::text FROM AccVoucher_Master m WHERE m.Mas_Sno = v_Mas;
END $$;

-- Mode 1 deletes the voucher, mode 0 marks it cancelled.
CREATE FUNCTION Stp_VoucherCancel(p_MasSno integer, p_Mode integer, p_CRemarks text DEFAULT '')
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_Refs integer[];
BEGIN
  IF coalesce(p_MasSno, 0) = 0 THEN
    RETURN 0;
  END IF;
  PERFORM 1 FROM AccVoucher_Master WHERE Mas_Sno = p_MasSno FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF EXISTS (SELECT 1 FROM AccLedger_Branch b WHERE b.Mas_Sno = p_MasSno OR b.Mas_SnoSus = p_MasSno) THEN
    RAISE EXCEPTION 'Ledger Opening Entry..alter the ledger';
  END IF;
  v_Refs := ARRAY(SELECT b.Ref_Sno FROM AccBillBreak_Detail b WHERE b.Mas_Sno = p_MasSno AND b.AdjNo = 1);
  IF p_Mode = 1 THEN
    DELETE FROM AccVoucher_Master WHERE Mas_Sno = p_MasSno;
  ELSE
    UPDATE AccVoucher_Master SET Vch_Cancel = true,
        Vch_CRemarks = CASE WHEN coalesce(p_CRemarks, '') = '' THEN Vch_CRemarks ELSE p_CRemarks END
    WHERE Mas_Sno = p_MasSno;
  END IF;
  PERFORM Stp_AccVoucherCheckSettled(v_Refs);
  RETURN 1;
END $$;

-- Header, lines and bills of one voucher, as voucher entry reads them.
CREATE FUNCTION Stp_AccVoucherFetchForEntry(p_MasSno integer) RETURNS SETOF refcursor
LANGUAGE plpgsql AS $$
DECLARE
  c1 refcursor;
  c2 refcursor;
  c3 refcursor;
BEGIN
  OPEN c1 FOR
    SELECT v.VchType_Sno, coalesce(v.VchType_Name, '') AS VchType_Name, v.Series_Sno,
           coalesce(v.Series_Name, '') AS Series_Name, v.Vch_No, v.Vch_Date, v.Vch_Remarks,
           v.Vch_Cancel, v.Ref_No
    FROM Vi_VoucherMaster v WHERE v.Mas_Sno = p_MasSno;
  RETURN NEXT c1;
  OPEN c2 FOR
    SELECT d.RowNo, d.Led_Sno, coalesce(l.Led_Name, '') AS Led_Name,
           coalesce(l.Led_GrpSno, 0) AS Led_Grpsno, coalesce(l.Led_ByBill, false) AS Led_ByBill,
           d.Credit, d.Debit, d.IndRemarks, d.Bank_Date
    FROM AccVoucher_Detail d LEFT JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno
    WHERE d.Mas_Sno = p_MasSno ORDER BY d.RowNo;
  RETURN NEXT c2;
  OPEN c3 FOR
    SELECT b.RowNo, b.Led_Sno, b.Vch_Date, b.AdjNo, b.Ref_Name, b.Ref_mName, b.DueDays,
           (b.Credit - b.Debit)::numeric(19,4) AS Amount, b.Ref_Sno
    FROM AccBillBreak_Detail b WHERE b.Mas_Sno = p_MasSno ORDER BY b.RowNo, b.Bill_Sno;
  RETURN NEXT c3;
END $$;

-- The latest narration of a live voucher of the type.
CREATE FUNCTION Stp_AccVoucherLastNarration(p_VchTypeSno integer) RETURNS TABLE (Vch_Remarks text)
LANGUAGE sql STABLE AS $$
  SELECT m.Vch_Remarks::text FROM AccVoucher_Master m
  WHERE m.VchType_Sno = p_VchTypeSno AND NOT m.Vch_Cancel AND btrim(m.Vch_Remarks) <> ''
  ORDER BY m.Vch_Date DESC, m.Mas_Sno DESC LIMIT 1
$$;

-- Bank dates of listed lines; 0 clears.
CREATE FUNCTION Stp_AccVoucherUpdateBankDates(p_Data text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS lk_bankdates (Det_Sno integer, Bank_Date integer) ON COMMIT DROP;
  DELETE FROM lk_bankdates;
  INSERT INTO lk_bankdates
  SELECT Udf_AccInt(x.DetSno), Udf_AccInt(x.BankDate)
  FROM xmltable('/ROOT/ROW' PASSING Udf_AccXml(p_Data) COLUMNS
         DetSno text PATH '@DetSno', BankDate text PATH '@BankDate') x;
  IF EXISTS (SELECT 1 FROM lk_bankdates t WHERE NOT EXISTS (
               SELECT 1 FROM AccVoucher_Detail d WHERE d.Det_Sno = t.Det_Sno)) THEN
    RAISE EXCEPTION 'Voucher Entries changed..Reload the list..';
  END IF;
  IF EXISTS (SELECT 1 FROM lk_bankdates t
             JOIN AccVoucher_Detail d ON d.Det_Sno = t.Det_Sno
             JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
             WHERE t.Bank_Date <> 0 AND t.Bank_Date < m.Vch_Date) THEN
    RAISE EXCEPTION 'Bank Date below Voucher Date..';
  END IF;
  UPDATE AccVoucher_Detail d SET Bank_Date = t.Bank_Date FROM lk_bankdates t WHERE d.Det_Sno = t.Det_Sno;
  RETURN 1;
END $$;

-- New Ref bills of a ledger still pending on a day, without voucher p_AlterSno.
CREATE FUNCTION Stp_AccBillsOpenBills(p_LedSno integer, p_Day integer, p_AlterSno integer, p_Book integer)
RETURNS TABLE (Ref_mName text, Ref_Name text, Bill_DateText text, Pending_Text text, Ref_Sno integer,
               Pending numeric, Vch_Date integer, DueDays integer)
LANGUAGE sql STABLE AS $$
  WITH live AS (
    SELECT b.* FROM AccBillBreak_Detail b JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno
    WHERE b.Led_Sno = p_LedSno AND NOT m.Vch_Cancel AND m.Mas_Sno <> coalesce(p_AlterSno, 0)
      AND (m.VchType_Sno = 8 OR m.Vch_Date <= p_Day) AND Udf_AccInBook(m.Suspense, p_Book)
  ), pending AS (
    SELECT n.Ref_mName, n.Ref_Name, n.Vch_Date, n.DueDays, n.Ref_Sno,
           (SELECT sum(a.Credit - a.Debit) FROM live a WHERE a.Ref_Sno = n.Ref_Sno AND a.AdjNo IN (1, 2)) AS amt
    FROM live n WHERE n.AdjNo = 1
  )
  SELECT p.Ref_mName::text, p.Ref_Name::text, to_char(date '1899-12-30' + p.Vch_Date, 'DD/MM/YYYY'),
         to_char(abs(p.amt), 'FM9999999999999990.00') || CASE WHEN p.amt < 0 THEN ' Dr' ELSE ' Cr' END,
         p.Ref_Sno, p.amt::numeric(19,4), p.Vch_Date, p.DueDays::integer
  FROM pending p WHERE p.amt <> 0
  ORDER BY p.Vch_Date, p.Ref_Name
$$;
