-- Voucher types and voucher series.
DROP FUNCTION IF EXISTS Stp_AccVchTypeSave(integer, integer, text, text, text, integer, text, boolean) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchTypeLoad(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchTypePickList(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesNextNo(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesSave(integer, integer, text, text, integer, integer, integer, boolean, integer, integer, text, text, integer, boolean, integer, boolean, boolean, boolean, text, boolean, text, text, integer, boolean) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesLoad(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesLoadForAlter(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesDelete(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesNameExists(integer, text, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesFind(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesPickList(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchSeriesIsDuplicateNo(text, integer) CASCADE;

CREATE FUNCTION Stp_AccVchTypeSave(p_AlterSno integer, p_Sno integer, p_Name text, p_MName text,
    p_ShortName text, p_Class integer, p_Ref text, p_Std boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_Sno integer := coalesce(p_AlterSno, 0);
  v_MName text := coalesce(nullif(btrim(coalesce(p_MName, '')), ''), Udf_AccMKey(p_Name));
BEGIN
  IF v_Sno <> 0 AND NOT EXISTS (SELECT 1 FROM AccVchType_Master t WHERE t.VchType_Sno = v_Sno) THEN
    RAISE EXCEPTION 'Voucher Type not found..';
  END IF;
  IF Udf_KeyTaken('AccVchType_Master', 'VchType_Sno', v_Sno, ARRAY['VchType_mName'], ARRAY[v_MName]) THEN
    RAISE EXCEPTION 'Voucher Type Already Exists..';
  END IF;
  IF v_Sno = 0 THEN
    IF coalesce(p_Sno, 0) <> 0 THEN
      INSERT INTO AccVchType_Master (VchType_Sno, Std_Flag) VALUES (p_Sno, coalesce(p_Std, false))
      RETURNING VchType_Sno INTO v_Sno;
      PERFORM setval(pg_get_serial_sequence('AccVchType_Master', 'vchtype_sno'),
                     (SELECT max(VchType_Sno) FROM AccVchType_Master));
    ELSE
      INSERT INTO AccVchType_Master (Std_Flag) VALUES (coalesce(p_Std, false)) RETURNING VchType_Sno INTO v_Sno;
    END IF;
  END IF;
  UPDATE AccVchType_Master SET VchType_Name = coalesce(p_Name, ''), VchType_mName = v_MName,
      Short_Name = coalesce(p_ShortName, ''), VchClass = coalesce(p_Class, 0), VchType_Ref = coalesce(p_Ref, '')
  WHERE VchType_Sno = v_Sno;
  RETURN v_Sno;
END $$;

CREATE FUNCTION Stp_AccVchTypeLoad(p_Sno integer) RETURNS SETOF AccVchType_Master
LANGUAGE sql STABLE AS $$
  SELECT * FROM AccVchType_Master WHERE VchType_Sno = p_Sno
$$;

-- p_Mode 1: the types voucher entry offers (class 1); 0 all.
CREATE FUNCTION Stp_AccVchTypePickList(p_Mode integer)
RETURNS TABLE (VchType_mName varchar, VchType_Name varchar, VchType_Sno integer)
LANGUAGE sql STABLE AS $$
  SELECT t.VchType_mName, t.VchType_Name, t.VchType_Sno FROM AccVchType_Master t
  WHERE coalesce(p_Mode, 0) <> 1 OR t.VchClass = 1
  ORDER BY t.VchType_Sno
$$;

-- The number part the next voucher of the day would get (Automatic), the counter (Semi), else ''.
CREATE FUNCTION Stp_AccVchSeriesNextNo(p_SeriesSno integer, p_Day integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s AccVchSeries_Table%ROWTYPE;
  v_From integer;
  v_To integer;
  v_Num integer;
BEGIN
  SELECT * INTO s FROM AccVchSeries_Table WHERE Series_Sno = p_SeriesSno;
  IF NOT FOUND THEN
    RETURN '';
  END IF;
  IF s.NumMethod = 3 THEN
    RETURN s.CurrentNo::text;
  ELSIF s.NumMethod <> 0 THEN
    RETURN '';
  END IF;
  SELECT p.p_From, p.p_To INTO v_From, v_To FROM Stp_AccVoucherPeriod(s.Restart, p_Day) p;
  SELECT max(m.Vch_Num) + 1 INTO v_Num FROM AccVoucher_Master m
  WHERE m.Series_Sno = p_SeriesSno AND m.Vch_Date BETWEEN v_From AND v_To;
  v_Num := coalesce(v_Num, s.StartNo);
  RETURN CASE WHEN s.Prefill AND s.Width > 0 THEN lpad(v_Num::text, s.Width, '0') ELSE v_Num::text END;
END $$;

-- p_AlterSno 0 inserts (p_SeriesSno, when not 0, as the key), else alters that series.
CREATE FUNCTION Stp_AccVchSeriesSave(p_AlterSno integer, p_SeriesSno integer, p_Name text, p_MName text,
    p_VchTypeSno integer, p_BranchSno integer, p_NumMethod integer, p_AllowDuplicate boolean,
    p_StartNo integer, p_CurrentNo integer, p_PreFix text, p_Suffix text, p_Width integer,
    p_Prefill boolean, p_Restart integer, p_Suspense boolean, p_Standard boolean,
    p_PrintVoucher boolean, p_VchHeading text, p_PrintCompAdd boolean, p_PrintStyle text,
    p_Greeting text, p_CashLedSno integer, p_SeriesFlag1 boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccVchSeries_Table%ROWTYPE;
  v_Sno integer := coalesce(p_AlterSno, 0);
  v_MName text := coalesce(nullif(btrim(coalesce(p_MName, '')), ''), Udf_AccMKey(p_Name));
  v_Type integer := coalesce(p_VchTypeSno, 0);
  v_Std boolean := coalesce(p_Standard, false);
  v_Suspense boolean := coalesce(p_Suspense, false);
  v_Method integer := coalesce(p_NumMethod, 0);
  v_AllowDup boolean := coalesce(p_AllowDuplicate, false);
  v_Restart integer := coalesce(p_Restart, 0);
BEGIN
  IF v_Sno <> 0 THEN
    SELECT * INTO o FROM AccVchSeries_Table WHERE Series_Sno = v_Sno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Voucher Series not found..';
    END IF;
    v_Type := o.VchType_Sno;
    v_Std := o.Standard;
    IF o.Standard THEN
      v_Suspense := o.Suspense;
    END IF;
    IF v_Suspense <> o.Suspense AND EXISTS (SELECT 1 FROM AccVoucher_Master m WHERE m.Series_Sno = v_Sno) THEN
      RAISE EXCEPTION 'Book of a Series having Vouchers can''t change..';
    END IF;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM AccVchType_Master t WHERE t.VchType_Sno = v_Type) THEN
    RAISE EXCEPTION 'Invalid Voucher Type..';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM GenBranch b WHERE b.Branch_Sno = p_BranchSno) THEN
    RAISE EXCEPTION 'Invalid Branch..';
  END IF;
  IF coalesce(p_CashLedSno, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM AccLedger_Master l WHERE l.Led_Sno = p_CashLedSno) THEN
    RAISE EXCEPTION 'Invalid Cash Ledger..';
  END IF;
  IF Udf_KeyTaken('AccVchSeries_Table', 'Series_Sno', v_Sno, ARRAY['Series_mName'], ARRAY[v_MName],
                  'VchType_Sno = $3[1] AND Branch_Sno = $3[2]', ARRAY[v_Type, p_BranchSno]) THEN
    RAISE EXCEPTION 'Duplicate Series..';
  END IF;
  IF v_Method = 3 THEN
    v_Restart := 3;
  ELSIF v_Method IN (0, 2) THEN
    v_AllowDup := false;
  END IF;

  IF v_Sno = 0 THEN
    IF coalesce(p_SeriesSno, 0) <> 0 THEN
      INSERT INTO AccVchSeries_Table (Series_Sno, VchType_Sno, Branch_Sno) VALUES (p_SeriesSno, v_Type, p_BranchSno)
      RETURNING Series_Sno INTO v_Sno;
      PERFORM setval(pg_get_serial_sequence('AccVchSeries_Table', 'series_sno'),
                     (SELECT max(Series_Sno) FROM AccVchSeries_Table));
    ELSE
      INSERT INTO AccVchSeries_Table (VchType_Sno, Branch_Sno) VALUES (v_Type, p_BranchSno)
      RETURNING Series_Sno INTO v_Sno;
    END IF;
  END IF;
  UPDATE AccVchSeries_Table SET Series_Name = coalesce(p_Name, ''), Series_mName = v_MName,
      VchType_Sno = v_Type, Branch_Sno = p_BranchSno, NumMethod = v_Method, AllowDuplicate = v_AllowDup,
      StartNo = coalesce(p_StartNo, 0), CurrentNo = coalesce(p_CurrentNo, 0), PreFix = coalesce(p_PreFix, ''),
      Suffix = coalesce(p_Suffix, ''), Width = coalesce(p_Width, 0), Prefill = coalesce(p_Prefill, false),
      Restart = v_Restart, Suspense = v_Suspense, Standard = v_Std,
      PrintVoucher = coalesce(p_PrintVoucher, false), VchHeading = coalesce(p_VchHeading, ''),
      PrintCompAdd = coalesce(p_PrintCompAdd, false), PrintStyle = coalesce(p_PrintStyle, ''),
      Greeting = coalesce(p_Greeting, ''), CashLedSno = coalesce(p_CashLedSno, 0),
      SeriesFlag1 = coalesce(p_SeriesFlag1, false)
  WHERE Series_Sno = v_Sno;
  RETURN v_Sno;
END $$;

CREATE FUNCTION Stp_AccVchSeriesLoad(p_SeriesSno integer, p_Day integer)
RETURNS TABLE (Series_Sno integer, Series_Name varchar, Series_mName varchar, VchType_Sno integer,
               VchType_Name varchar, VchType_mName varchar, Short_Name varchar, VchClass smallint,
               VchType_Ref varchar, Branch_Sno integer, NumMethod smallint, AllowDuplicate boolean,
               StartNo integer, CurrentNo integer, PreFix varchar, Suffix varchar, Width smallint,
               Prefill boolean, Restart smallint, Suspense boolean, Standard boolean,
               PrintVoucher boolean, VchHeading varchar, PrintCompAdd boolean, PrintStyle varchar,
               Greeting varchar, CashLedSno integer, SeriesFlag1 boolean, NextNoText text,
               PeriodFrom integer)
LANGUAGE sql STABLE AS $$
  SELECT s.Series_Sno, s.Series_Name, s.Series_mName, s.VchType_Sno, t.VchType_Name, t.VchType_mName,
         t.Short_Name, t.VchClass, t.VchType_Ref, s.Branch_Sno, s.NumMethod, s.AllowDuplicate,
         s.StartNo, s.CurrentNo, s.PreFix, s.Suffix, s.Width, s.Prefill, s.Restart, s.Suspense,
         s.Standard, s.PrintVoucher, s.VchHeading, s.PrintCompAdd, s.PrintStyle, s.Greeting,
         s.CashLedSno, s.SeriesFlag1, Stp_AccVchSeriesNextNo(s.Series_Sno, p_Day), p.p_From
  FROM AccVchSeries_Table s JOIN AccVchType_Master t ON t.VchType_Sno = s.VchType_Sno
       CROSS JOIN LATERAL Stp_AccVoucherPeriod(s.Restart, p_Day) p
  WHERE s.Series_Sno = p_SeriesSno
$$;

CREATE FUNCTION Stp_AccVchSeriesLoadForAlter(p_SeriesSno integer, p_BranchSno integer)
RETURNS TABLE (Series_Sno integer, VchType_Name varchar, VchType_Sno integer, Series_Name varchar,
               NumMethod smallint, AllowDuplicate boolean, StartNo integer, CurrentNo integer,
               PreFix varchar, Suffix varchar, Width smallint, Prefill boolean, Restart smallint,
               Suspense boolean, Standard boolean, PrintVoucher boolean, VchHeading varchar,
               PrintCompAdd boolean, PrintStyle varchar, Greeting varchar, Led_Name varchar,
               CashLedSno integer, Branch_Sno integer)
LANGUAGE sql STABLE AS $$
  SELECT s.Series_Sno, t.VchType_Name, s.VchType_Sno, s.Series_Name, s.NumMethod, s.AllowDuplicate,
         s.StartNo, s.CurrentNo, s.PreFix, s.Suffix, s.Width, s.Prefill, s.Restart, s.Suspense,
         s.Standard, s.PrintVoucher, s.VchHeading, s.PrintCompAdd, s.PrintStyle, s.Greeting,
         coalesce(l.Led_Name, '')::varchar, s.CashLedSno, s.Branch_Sno
  FROM AccVchSeries_Table s
  JOIN AccVchType_Master t ON t.VchType_Sno = s.VchType_Sno
  LEFT JOIN AccLedger_Master l ON l.Led_Sno = s.CashLedSno
  WHERE CASE WHEN coalesce(p_SeriesSno, 0) <> 0 THEN s.Series_Sno = p_SeriesSno
             ELSE coalesce(p_BranchSno, 0) = 0 OR s.Branch_Sno = p_BranchSno END
  ORDER BY s.VchType_Sno, s.Series_Name, s.Series_Sno
$$;

CREATE FUNCTION Stp_AccVchSeriesDelete(p_SeriesSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccVchSeries_Table%ROWTYPE;
BEGIN
  SELECT * INTO o FROM AccVchSeries_Table WHERE Series_Sno = p_SeriesSno FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF o.Standard THEN
    RAISE EXCEPTION 'Standard Series..';
  END IF;
  IF EXISTS (SELECT 1 FROM AccVoucher_Master m WHERE m.Series_Sno = p_SeriesSno) THEN
    RAISE EXCEPTION 'Series having Vouchers..';
  END IF;
  DELETE FROM AccVchSeries_Table WHERE Series_Sno = p_SeriesSno;
  RETURN 1;
END $$;

CREATE FUNCTION Stp_AccVchSeriesNameExists(p_VchTypeSno integer, p_MKey text, p_BranchSno integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM AccVchSeries_Table s WHERE s.VchType_Sno = p_VchTypeSno
                           AND s.Branch_Sno = p_BranchSno AND s.Series_mName = p_MKey) THEN 1 ELSE 0 END
$$;

-- The given series when it fits type, branch and book view; else the standard one of lowest
-- serial; else any fitting one of lowest serial. No row when the branch has none.
CREATE FUNCTION Stp_AccVchSeriesFind(p_VchTypeSno integer, p_SeriesSno integer, p_BranchSno integer, p_View integer)
RETURNS TABLE (VchType_Name varchar, Series_Sno integer, Series_Name varchar)
LANGUAGE sql STABLE AS $$
  SELECT t.VchType_Name, s.Series_Sno, s.Series_Name
  FROM AccVchType_Master t
  LEFT JOIN LATERAL (
    SELECT x.Series_Sno, x.Series_Name FROM AccVchSeries_Table x
    WHERE x.VchType_Sno = p_VchTypeSno AND x.Branch_Sno = p_BranchSno AND Udf_AccInBook(x.Suspense, p_View)
    ORDER BY x.Series_Sno = coalesce(p_SeriesSno, 0) DESC, x.Standard DESC, x.Series_Sno
    LIMIT 1) s ON true
  WHERE t.VchType_Sno = p_VchTypeSno
$$;

CREATE FUNCTION Stp_AccVchSeriesPickList(p_VchTypeSno integer, p_BranchSno integer, p_View integer)
RETURNS TABLE (Series_mName varchar, Series_Name varchar, Series_Sno integer, Suspense boolean)
LANGUAGE sql STABLE AS $$
  SELECT s.Series_mName, s.Series_Name, s.Series_Sno, s.Suspense FROM AccVchSeries_Table s
  WHERE s.VchType_Sno = p_VchTypeSno AND s.Branch_Sno = p_BranchSno AND Udf_AccInBook(s.Suspense, p_View)
  ORDER BY s.Series_Name, s.Series_Sno
$$;

CREATE FUNCTION Stp_AccVchSeriesIsDuplicateNo(p_VchNo text, p_SeriesSno integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN Udf_AccVchNoTaken(p_SeriesSno, p_VchNo, 0) THEN 1 ELSE 0 END
$$;
