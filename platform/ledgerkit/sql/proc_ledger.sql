-- Ledgers: save with openings, addresses and branch allocation; delete; the ledger members.
DROP FUNCTION IF EXISTS Stp_AccLedgerSaveOpening(integer, integer, boolean, numeric, text, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_LedgerInsert(integer, text, text, text, integer, text, text, integer, numeric, numeric, integer, integer, numeric, integer, integer, integer, integer, integer, integer, text, text, text, text, text, integer, integer, text) CASCADE;
DROP FUNCTION IF EXISTS Stp_LedgerDelete(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerLoad(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerFindByName(text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerPickList(integer, integer, integer, boolean, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerFirstTransDate(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerBalance(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerLastNarration(integer) CASCADE;

-- The opening voucher of a ledger in one branch and book: stored, replaced or removed.
CREATE FUNCTION Stp_AccLedgerSaveOpening(p_LedSno integer, p_BranchSno integer, p_Suspense boolean,
    p_Amount numeric, p_Bills text, p_UserSno integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_Old integer;
  v_Series integer;
  v_Mas integer;
  v_Refs integer[];
  v_Bills AccVoucher_Bill[];
BEGIN
  SELECT CASE WHEN p_Suspense THEN b.Mas_SnoSus ELSE b.Mas_Sno END INTO v_Old
  FROM AccLedger_Branch b WHERE b.Led_Sno = p_LedSno AND b.Branch_Sno = p_BranchSno;
  v_Old := coalesce(v_Old, 0);
  IF coalesce(p_Amount, 0) = 0 THEN
    IF v_Old <> 0 THEN
      v_Refs := ARRAY(SELECT r.Ref_Sno FROM AccBillBreak_Detail r WHERE r.Mas_Sno = v_Old AND r.AdjNo = 1);
      DELETE FROM AccVoucher_Master WHERE Mas_Sno = v_Old;
      PERFORM Stp_AccVoucherCheckSettled(v_Refs);
    END IF;
    v_Mas := 0;
  ELSE
    SELECT s.Series_Sno INTO v_Series FROM AccVchSeries_Table s
    WHERE s.VchType_Sno = 8 AND s.Branch_Sno = p_BranchSno AND s.Suspense = p_Suspense AND s.Standard
    ORDER BY s.Series_Sno LIMIT 1;
    IF v_Series IS NULL THEN
      RAISE EXCEPTION 'No Opening Series for this Branch..';
    END IF;
    v_Bills := ARRAY(SELECT ROW(b.Seq, 1, p_LedSno, b.Vch_Date, b.AdjNo, b.Ref_Name, b.Ref_mName, b.DueDays,
                                b.Credit, b.Debit, b.Ref_Sno, b.Key_Text)::AccVoucher_Bill
                     FROM unnest(Stp_AccVoucherReadBills(p_Bills)) b);
    IF cardinality(v_Bills) > 0 AND (SELECT sum(b.Credit - b.Debit) FROM unnest(v_Bills) b) <> p_Amount THEN
      RAISE EXCEPTION 'Opening Bills differ from the Opening Balance..';
    END IF;
    v_Mas := Stp_AccVoucherPost(v_Old, 8, v_Series, '', 0, 0, '', false, '', p_UserSno, 0,
        ARRAY[ROW(1, p_LedSno, greatest(p_Amount, 0), greatest(-p_Amount, 0), 0, '', '')::AccVoucher_Line],
        v_Bills);
  END IF;
  INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno) VALUES (p_LedSno, p_BranchSno)
  ON CONFLICT DO NOTHING;
  IF p_Suspense THEN
    UPDATE AccLedger_Branch SET Led_OpenSus = coalesce(p_Amount, 0), Mas_SnoSus = v_Mas
    WHERE Led_Sno = p_LedSno AND Branch_Sno = p_BranchSno;
  ELSE
    UPDATE AccLedger_Branch SET Led_Open = coalesce(p_Amount, 0), Mas_Sno = v_Mas
    WHERE Led_Sno = p_LedSno AND Branch_Sno = p_BranchSno;
  END IF;
END $$;

CREATE FUNCTION Stp_LedgerInsert(p_LedSno integer, p_LedName text, p_LedMName text,
    p_LedPrintName text, p_PrintNameLang integer, p_LedAlias text, p_LedMAlias text,
    p_LedGrpSno integer, p_OpnBalance numeric, p_OpnBalanceSus numeric, p_BillByBill integer,
    p_LedFlag integer, p_LimitAmount numeric, p_CreateType integer, p_StdFlag integer,
    p_AlterOnly integer, p_SaveMode integer, p_Reserved2 integer, p_Reserved3 integer,
    p_AddData text, p_OpnBillsOrg text, p_OpnBillsSus text, p_BranchData text, p_Reserved4 text,
    p_BranchSno integer, p_UserSno integer, p_Reserved5 text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccLedger_Master%ROWTYPE;
  v_Led integer := coalesce(p_LedSno, 0);
  v_New boolean;
  v_MName text := coalesce(nullif(btrim(coalesce(p_LedMName, '')), ''), Udf_AccMKey(p_LedName));
  v_MAlias text := CASE WHEN btrim(coalesce(p_LedAlias, '')) = '' THEN ''
                        ELSE coalesce(nullif(btrim(coalesce(p_LedMAlias, '')), ''), Udf_AccMKey(p_LedAlias)) END;
  v_Grp integer := coalesce(p_LedGrpSno, 0);
  v_Level integer;
  v_Full boolean := coalesce(p_SaveMode, 0) = 0;
  v_Home integer;
BEGIN
  IF v_Led <> 0 THEN
    SELECT * INTO o FROM AccLedger_Master WHERE Led_Sno = v_Led FOR UPDATE;
  END IF;
  v_New := o.Led_Sno IS NULL;
  -- An alteration of a ledger deleted meanwhile must not store it again under its old key.
  IF v_New AND coalesce(p_AlterOnly, 0) <> 0 THEN
    RAISE EXCEPTION 'Ledger not found..';
  END IF;
  IF Udf_KeyTaken('AccLedger_Master', 'Led_Sno', v_Led, ARRAY['Led_mName', 'Led_mAlias'], ARRAY[v_MName, v_MAlias]) THEN
    RAISE EXCEPTION 'Ledger Name Already Exists..';
  END IF;
  IF NOT v_New AND (o.Std_Flag OR o.Led_Flag) THEN
    v_Grp := o.Led_GrpSno;
  END IF;
  SELECT t.Led_GrpLevel INTO v_Level FROM Vi_LedGrpTree t WHERE t.Led_GrpSno = v_Grp;
  IF v_Level IS NULL OR (v_Level = 0 AND v_Led <> 3) THEN
    RAISE EXCEPTION 'Invalid Group..';
  END IF;

  IF v_New THEN
    v_Home := coalesce(p_BranchSno, 0);
    IF v_Led = 0 THEN
      INSERT INTO AccLedger_Master (Led_Name, Led_mName, Led_GrpSno) VALUES (coalesce(p_LedName, ''), v_MName, v_Grp)
      RETURNING Led_Sno INTO v_Led;
    ELSE
      INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_GrpSno)
      VALUES (v_Led, coalesce(p_LedName, ''), v_MName, v_Grp);
      PERFORM setval(pg_get_serial_sequence('AccLedger_Master', 'led_sno'),
                     (SELECT max(Led_Sno) FROM AccLedger_Master));
    END IF;
    UPDATE AccLedger_Master SET CreateType = coalesce(p_CreateType, 0), Std_Flag = coalesce(p_StdFlag, 0) <> 0,
        Branch_Sno = v_Home
    WHERE Led_Sno = v_Led;
  ELSE
    v_Home := o.Branch_Sno;
  END IF;

  UPDATE AccLedger_Master SET Led_Name = coalesce(p_LedName, ''), Led_mName = v_MName,
      Led_PrintName = coalesce(p_LedPrintName, ''), Led_PrintNameLang = coalesce(p_PrintNameLang, 0),
      Led_GrpSno = v_Grp, Limit_Amount = coalesce(p_LimitAmount, 0), User_Sno = coalesce(p_UserSno, 0)
  WHERE Led_Sno = v_Led;
  IF v_Full OR v_New THEN
    UPDATE AccLedger_Master SET Led_Alias = coalesce(p_LedAlias, ''), Led_mAlias = v_MAlias,
        Led_ByBill = CASE WHEN v_Full THEN coalesce(p_BillByBill, 0) <> 0 ELSE false END,
        Led_Flag = CASE WHEN v_Full THEN coalesce(p_LedFlag, 0) <> 0 ELSE false END
    WHERE Led_Sno = v_Led;
  END IF;

  -- Addresses: replaced whole.
  DELETE FROM AccLedger_Address WHERE Led_Sno = v_Led;
  INSERT INTO AccLedger_Address (Led_Sno, AddressType, Add_PrintName, Led_Father, Led_Add1, Led_Add2,
      Led_Add3, Led_Add4, Led_Add5, Led_City, Led_Pin, Area_Sno, Contact_Person, Ph_Resi, Ph_Off,
      Ph_Mobile, Email_Id, Cst_No, Tin_No, Pan_No, Add_Remarks)
  SELECT v_Led, Udf_AccInt(x.AddressType), coalesce(x.PrintName, ''), coalesce(x.Father, ''),
         coalesce(x.Add1, ''), coalesce(x.Add2, ''), coalesce(x.Add3, ''), coalesce(x.Add4, ''),
         coalesce(x.Add5, ''), coalesce(x.City, ''), coalesce(x.PinCode, ''),
         coalesce(nullif(Udf_AccInt(x.AreaSno), 0), 1), coalesce(x.ContactPerson, ''),
         coalesce(x.PhResi, ''), coalesce(x.PhOff, ''), coalesce(x.Mobile, ''), coalesce(x.Email, ''),
         coalesce(x.CstNo, ''), coalesce(x.TinNo, ''), coalesce(x.PanNo, ''), coalesce(x.Remarks, '')
  FROM xmltable('/ROOT/ROW' PASSING Udf_AccXml(p_AddData) COLUMNS
         n FOR ORDINALITY, AddressType text PATH '@AddressType', PrintName text PATH '@PrintName',
         Father text PATH '@Father', Add1 text PATH '@Add1', Add2 text PATH '@Add2',
         Add3 text PATH '@Add3', Add4 text PATH '@Add4', Add5 text PATH '@Add5', City text PATH '@City',
         PinCode text PATH '@PinCode', AreaSno text PATH '@AreaSno',
         ContactPerson text PATH '@ContactPerson', PhResi text PATH '@PhResi', PhOff text PATH '@PhOff',
         Mobile text PATH '@Mobile', Email text PATH '@Email', CstNo text PATH '@CstNo',
         TinNo text PATH '@TinNo', PanNo text PATH '@PanNo', Remarks text PATH '@Remarks') x
  ORDER BY x.n;

  -- Branch allocation: the home branch always; a branch holding an opening is never dropped.
  IF v_Home <> 0 THEN
    INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno) VALUES (v_Led, v_Home) ON CONFLICT DO NOTHING;
  END IF;
  IF v_Full AND btrim(coalesce(p_BranchData, '')) <> '' THEN
    CREATE TEMP TABLE IF NOT EXISTS lk_branches (Branch_Sno integer) ON COMMIT DROP;
    DELETE FROM lk_branches;
    INSERT INTO lk_branches
    SELECT DISTINCT Udf_AccInt(x.BranchSno)
    FROM xmltable('/ROOT/ROW' PASSING Udf_AccXml(p_BranchData) COLUMNS BranchSno text PATH '@BranchSno') x
    WHERE Udf_AccInt(x.BranchSno) <> 0;
    DELETE FROM AccLedger_Branch b WHERE b.Led_Sno = v_Led AND b.Branch_Sno <> v_Home
      AND b.Mas_Sno = 0 AND b.Mas_SnoSus = 0
      AND NOT EXISTS (SELECT 1 FROM lk_branches t WHERE t.Branch_Sno = b.Branch_Sno);
    INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno)
    SELECT v_Led, t.Branch_Sno FROM lk_branches t ON CONFLICT DO NOTHING;
  END IF;

  -- Openings of the given branch.
  IF v_Full AND coalesce(p_BranchSno, 0) <> 0 THEN
    PERFORM Stp_AccLedgerSaveOpening(v_Led, p_BranchSno, false, p_OpnBalance, p_OpnBillsOrg, p_UserSno);
    PERFORM Stp_AccLedgerSaveOpening(v_Led, p_BranchSno, true, p_OpnBalanceSus, p_OpnBillsSus, p_UserSno);
  END IF;
  UPDATE AccLedger_Master l SET
      Led_Open = coalesce((SELECT sum(b.Led_Open) FROM AccLedger_Branch b WHERE b.Led_Sno = v_Led), 0),
      Led_OpenSus = coalesce((SELECT sum(b.Led_OpenSus) FROM AccLedger_Branch b WHERE b.Led_Sno = v_Led), 0),
      Mas_Sno = coalesce((SELECT b.Mas_Sno FROM AccLedger_Branch b WHERE b.Led_Sno = v_Led AND b.Branch_Sno = l.Branch_Sno), 0)
  WHERE l.Led_Sno = v_Led;
  RETURN v_Led;
END $$;

CREATE FUNCTION Stp_LedgerDelete(p_LedSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccLedger_Master%ROWTYPE;
  v_Own integer[];
BEGIN
  SELECT * INTO o FROM AccLedger_Master WHERE Led_Sno = p_LedSno FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF o.Std_Flag THEN
    RAISE EXCEPTION 'Standard Ledger..';
  END IF;
  v_Own := ARRAY(SELECT b.Mas_Sno FROM AccLedger_Branch b WHERE b.Led_Sno = p_LedSno AND b.Mas_Sno <> 0
                 UNION SELECT b.Mas_SnoSus FROM AccLedger_Branch b WHERE b.Led_Sno = p_LedSno AND b.Mas_SnoSus <> 0);
  IF EXISTS (SELECT 1 FROM AccVoucher_Detail d WHERE d.Led_Sno = p_LedSno AND NOT d.Mas_Sno = ANY (v_Own)) THEN
    RAISE EXCEPTION 'Ledger having Transactions..';
  END IF;
  IF EXISTS (SELECT 1 FROM AccVchSeries_Table s WHERE s.CashLedSno = p_LedSno) THEN
    RAISE EXCEPTION 'Ledger used in Voucher Series..';
  END IF;
  DELETE FROM AccVoucher_Master WHERE Mas_Sno = ANY (v_Own);
  DELETE FROM AccLedger_Master WHERE Led_Sno = p_LedSno;
  RETURN 1;
END $$;

-- Ledger, its addresses, its openings in a branch with their bills, its branches.
CREATE FUNCTION Stp_AccLedgerLoad(p_LedSno integer, p_BranchSno integer) RETURNS SETOF refcursor
LANGUAGE plpgsql AS $$
DECLARE
  c1 refcursor;
  c2 refcursor;
  c3 refcursor;
  c4 refcursor;
BEGIN
  OPEN c1 FOR
    SELECT l.*, coalesce(b.Led_Open, 0) AS Branch_Open, coalesce(b.Led_OpenSus, 0) AS Branch_OpenSus
    FROM AccLedger_Master l
    LEFT JOIN AccLedger_Branch b ON b.Led_Sno = l.Led_Sno AND b.Branch_Sno = p_BranchSno
    WHERE l.Led_Sno = p_LedSno;
  RETURN NEXT c1;
  OPEN c2 FOR
    SELECT a.*, coalesce(ar.Area_Name, '') AS Area_Name
    FROM AccLedger_Address a LEFT JOIN AccArea_Master ar ON ar.Area_Sno = a.Area_Sno
    WHERE a.Led_Sno = p_LedSno ORDER BY a.Address_Sno;
  RETURN NEXT c2;
  OPEN c3 FOR
    SELECT m.Suspense, r.RowNo, r.Led_Sno, r.Vch_Date, r.AdjNo, r.Ref_Name, r.Ref_mName, r.DueDays,
           r.Credit, r.Debit, r.Ref_Sno, r.Key_Text
    FROM AccLedger_Branch b
    JOIN AccVoucher_Master m ON m.Mas_Sno IN (b.Mas_Sno, b.Mas_SnoSus)
    JOIN AccBillBreak_Detail r ON r.Mas_Sno = m.Mas_Sno
    WHERE b.Led_Sno = p_LedSno AND b.Branch_Sno = p_BranchSno AND m.Mas_Sno <> 0
    ORDER BY m.Suspense, r.Bill_Sno;
  RETURN NEXT c3;
  OPEN c4 FOR
    SELECT b.Branch_Sno FROM AccLedger_Branch b WHERE b.Led_Sno = p_LedSno ORDER BY b.Branch_Sno;
  RETURN NEXT c4;
END $$;

-- A ledger whose name or alias has the match key.
CREATE FUNCTION Stp_AccLedgerFindByName(p_MKey text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT l.Led_Sno FROM AccLedger_Master l
                   WHERE l.Led_mName = p_MKey OR (l.Led_mAlias <> '' AND l.Led_mAlias = p_MKey)
                   ORDER BY l.Led_Sno LIMIT 1), 0)
$$;

-- Ledger pick rows. p_Filter: 0 none, 1 cash and bank only, 2 all but cash and bank.
CREATE FUNCTION Stp_AccLedgerPickList(p_GrpSno integer, p_Kind integer, p_BranchSno integer,
    p_ExcludeLoanParties boolean, p_AllocatedOnly boolean, p_Filter integer)
RETURNS TABLE (Led_mName varchar, Led_Name varchar, Led_Sno integer, Led_Title varchar,
               Led_GrpSno integer, Led_ByBill boolean, Led_GrpName varchar, Led_Alias varchar)
LANGUAGE sql STABLE AS $$
  WITH cashbank AS (
    SELECT t.Led_GrpSno FROM Udf_AccGroupTree(22) t
    UNION SELECT t.Led_GrpSno FROM Udf_AccGroupTree(23) t
    UNION SELECT t.Led_GrpSno FROM Udf_AccGroupTree(12) t
  )
  SELECT l.Led_mName, l.Led_Name, l.Led_Sno, l.Led_Name, l.Led_GrpSno, l.Led_ByBill,
         g.Led_GrpName, l.Led_Alias
  FROM AccLedger_Master l
  JOIN Vi_LedGrpTree g ON g.Led_GrpSno = l.Led_GrpSno
  WHERE (coalesce(p_GrpSno, 0) = 0 OR l.Led_GrpSno IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(p_GrpSno) t))
    AND CASE coalesce(p_Kind, 0)
          WHEN 4 THEN g.Primary_Nature = 4
          WHEN 5 THEN g.Primary_Nature IN (1, 2)
          WHEN 6 THEN g.Primary_Nature IN (3, 4) OR l.Led_GrpSno IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(15) t)
          ELSE true END
    AND NOT (coalesce(p_ExcludeLoanParties, false) AND l.CreateType = 0)
    AND (coalesce(p_BranchSno, 0) = 0 OR NOT coalesce(p_AllocatedOnly, true) OR l.Std_Flag
         OR EXISTS (SELECT 1 FROM AccLedger_Branch b WHERE b.Led_Sno = l.Led_Sno AND b.Branch_Sno = p_BranchSno))
    AND CASE coalesce(p_Filter, 0)
          WHEN 1 THEN l.Led_GrpSno IN (SELECT c.Led_GrpSno FROM cashbank c)
          WHEN 2 THEN l.Led_GrpSno NOT IN (SELECT c.Led_GrpSno FROM cashbank c)
          ELSE true END
  ORDER BY CASE WHEN coalesce(p_Filter, 0) = 2 THEN g.Led_GrpName ELSE '' END, l.Led_Name, l.Led_Sno
$$;

-- The first date of a live, non-opening voucher on the ledger (none: null). A ledger of a few
-- lines: its lines by index and the earliest of their vouchers. A busy one: the vouchers walked
-- by date to the first that holds a line of it, which for the cash ledger is one of the first
-- (reading all its lines took 3.6 s on the large book, the walk a millisecond). Planned for the
-- ledger asked for at every call: a plan kept for another would be the other way.
CREATE FUNCTION Stp_AccLedgerFirstTransDate(p_LedSno integer) RETURNS TABLE (First_Date integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  IF (SELECT count(*) FROM (SELECT 1 FROM AccVoucher_Detail d WHERE d.Led_Sno = p_LedSno LIMIT 1000) few) < 1000 THEN
    RETURN QUERY
    SELECT min(m.Vch_Date) FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno
    WHERE d.Led_Sno = p_LedSno AND NOT m.Vch_Cancel AND m.VchType_Sno <> 8;
  ELSE
    RETURN QUERY
    SELECT (SELECT m.Vch_Date FROM AccVoucher_Master m
            WHERE NOT m.Vch_Cancel AND m.VchType_Sno <> 8
              AND EXISTS (SELECT 1 FROM AccVoucher_Detail d WHERE d.Mas_Sno = m.Mas_Sno AND d.Led_Sno = p_LedSno)
            ORDER BY m.Vch_Date LIMIT 1);
  END IF;
END
$$;

CREATE FUNCTION Stp_AccLedgerBalance(p_LedSno integer, p_AsOn integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Balance numeric)
LANGUAGE sql STABLE AS $$
  -- The lines summed in place, so the call is planned with the ledger it asks for.
  SELECT coalesce(sum(x.Credit - x.Debit), 0)::numeric(19,4)
  FROM Udf_AccBalanceLines(p_LedSno, p_AsOn, Udf_AccYearStart(p_AsOn), p_BranchSno, p_Book) x
$$;

CREATE FUNCTION Stp_AccLedgerLastNarration(p_LedSno integer) RETURNS TABLE (Vch_Remarks text)
LANGUAGE sql STABLE AS $$
  SELECT m.Vch_Remarks::text FROM AccVoucher_Master m
  WHERE NOT m.Vch_Cancel AND btrim(m.Vch_Remarks) <> ''
    AND EXISTS (SELECT 1 FROM AccVoucher_Detail d WHERE d.Mas_Sno = m.Mas_Sno AND d.Led_Sno = p_LedSno)
  ORDER BY m.Vch_Date DESC, m.Mas_Sno DESC LIMIT 1
$$;
