-- Ledger groups.
DROP FUNCTION IF EXISTS Stp_AccLedGroupSave(integer, integer, text, text, text, text, integer, integer, boolean, boolean, integer, boolean) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedGroupDelete(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedGroupFindByName(text) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedGroupLoad(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedGroupPickList(integer, boolean, boolean) CASCADE;

-- p_AlterSno 0 inserts (p_GrpSno, when not 0, as the key), else alters that group.
CREATE FUNCTION Stp_AccLedGroupSave(p_AlterSno integer, p_GrpSno integer, p_Name text, p_MName text,
    p_Alias text, p_MAlias text, p_Under integer, p_Nature integer, p_AffectGP boolean,
    p_GetAddress boolean, p_Index integer, p_Std boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccLedGrp_Master%ROWTYPE;
  p AccLedGrp_Master%ROWTYPE;
  v_Sno integer := coalesce(p_AlterSno, 0);
  v_MName text := coalesce(nullif(btrim(coalesce(p_MName, '')), ''), Udf_AccMKey(p_Name));
  v_MAlias text := CASE WHEN btrim(coalesce(p_Alias, '')) = '' THEN ''
                        ELSE coalesce(nullif(btrim(coalesce(p_MAlias, '')), ''), Udf_AccMKey(p_Alias)) END;
  v_Under integer := coalesce(p_Under, 0);
  v_Nature integer := coalesce(p_Nature, 0);
  v_AffectGP boolean := coalesce(p_AffectGP, false);
  v_GetAddress boolean := coalesce(p_GetAddress, false);
  v_Std boolean := coalesce(p_Std, false);
BEGIN
  IF v_Sno <> 0 THEN
    SELECT * INTO o FROM AccLedGrp_Master WHERE Led_GrpSno = v_Sno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Group not found..';
    END IF;
  END IF;
  IF Udf_KeyTaken('AccLedGrp_Master', 'Led_GrpSno', v_Sno, ARRAY['Led_GrpmName', 'Led_GrpmAlias'],
                  ARRAY[v_MName, v_MAlias]) THEN
    RAISE EXCEPTION 'Group Name Already Exists..';
  END IF;
  IF v_Sno <> 0 AND o.Std_Flag THEN
    v_Under := o.Led_GrpUnder;
    v_Nature := o.GrpNature;
    v_AffectGP := o.AffectGP;
    v_GetAddress := o.GetAddress;
    v_Std := true;
  ELSE
    SELECT * INTO p FROM AccLedGrp_Master WHERE Led_GrpSno = v_Under;
    IF NOT FOUND OR (v_Sno <> 0 AND v_Under IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(v_Sno) t)) THEN
      RAISE EXCEPTION 'Invalid Group Under..';
    END IF;
    IF p.Led_GrpUnder = 0 THEN
      IF v_Nature NOT BETWEEN 1 AND 4 THEN
        RAISE EXCEPTION 'Invalid Group Nature..';
      END IF;
    ELSE
      v_Nature := p.GrpNature;
      IF v_Nature IN (3, 4) THEN
        v_AffectGP := p.AffectGP;
      END IF;
    END IF;
    IF v_Sno <> 0 THEN
      v_Std := o.Std_Flag;
    END IF;
  END IF;

  IF v_Sno = 0 THEN
    IF coalesce(p_GrpSno, 0) <> 0 THEN
      INSERT INTO AccLedGrp_Master (Led_GrpSno) VALUES (p_GrpSno) RETURNING Led_GrpSno INTO v_Sno;
      PERFORM setval(pg_get_serial_sequence('AccLedGrp_Master', 'led_grpsno'),
                     (SELECT max(Led_GrpSno) FROM AccLedGrp_Master));
    ELSE
      INSERT INTO AccLedGrp_Master DEFAULT VALUES RETURNING Led_GrpSno INTO v_Sno;
    END IF;
  END IF;
  UPDATE AccLedGrp_Master SET Led_GrpName = coalesce(p_Name, ''), Led_GrpmName = v_MName,
      Led_GrpAlias = coalesce(p_Alias, ''), Led_GrpmAlias = v_MAlias, Led_GrpUnder = v_Under,
      GrpNature = v_Nature, AffectGP = v_AffectGP, GetAddress = v_GetAddress,
      Led_GrpSlno = coalesce(p_Index, 0), Std_Flag = v_Std
  WHERE Led_GrpSno = v_Sno;
  -- Groups below follow the nature of their primary group.
  UPDATE AccLedGrp_Master g SET GrpNature = t.Primary_Nature,
      AffectGP = CASE WHEN t.Primary_Nature IN (3, 4) THEN t.Primary_AffectGP ELSE g.AffectGP END
  FROM Vi_LedGrpTree t
  WHERE t.Led_GrpSno = g.Led_GrpSno AND t.Led_GrpLevel > 1
    AND g.Led_GrpSno IN (SELECT s.Led_GrpSno FROM Udf_AccGroupTree(v_Sno) s);
  RETURN v_Sno;
END $$;

CREATE FUNCTION Stp_AccLedGroupDelete(p_GrpSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccLedGrp_Master%ROWTYPE;
BEGIN
  SELECT * INTO o FROM AccLedGrp_Master WHERE Led_GrpSno = p_GrpSno FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF o.Std_Flag THEN
    RAISE EXCEPTION 'Standard Group..';
  END IF;
  IF EXISTS (SELECT 1 FROM AccLedGrp_Master g WHERE g.Led_GrpUnder = p_GrpSno)
     OR EXISTS (SELECT 1 FROM AccLedger_Master l WHERE l.Led_GrpSno = p_GrpSno) THEN
    RAISE EXCEPTION 'Group having Ledgers or Sub Groups..';
  END IF;
  DELETE FROM AccLedGrp_Master WHERE Led_GrpSno = p_GrpSno;
  RETURN 1;
END $$;

CREATE FUNCTION Stp_AccLedGroupFindByName(p_MKey text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT g.Led_GrpSno FROM AccLedGrp_Master g
                   WHERE g.Led_GrpmName = p_MKey OR (g.Led_GrpmAlias <> '' AND g.Led_GrpmAlias = p_MKey)
                   ORDER BY g.Led_GrpSno LIMIT 1), 0)
$$;

-- Group pick rows: every group but p_ExceptSno and its subtree; group 1 only when asked.
CREATE FUNCTION Stp_AccLedGroupPickList(p_ExceptSno integer, p_WithPrimary boolean, p_BalanceSheetOnly boolean)
RETURNS TABLE (Led_GrpmName varchar, Led_GrpName varchar, Led_GrpSno integer, GrpNature smallint,
               GetAddress boolean, AffectGP boolean, Led_GrpLevel integer)
LANGUAGE sql STABLE AS $$
  SELECT t.Led_GrpmName, t.Led_GrpName, t.Led_GrpSno, t.GrpNature, t.GetAddress, t.AffectGP, t.Led_GrpLevel
  FROM Vi_LedGrpTree t
  WHERE (coalesce(p_WithPrimary, false) OR t.Led_GrpLevel > 0)
    AND (coalesce(p_ExceptSno, 0) = 0 OR t.Led_GrpSno NOT IN (SELECT s.Led_GrpSno FROM Udf_AccGroupTree(p_ExceptSno) s))
    AND (NOT coalesce(p_BalanceSheetOnly, false) OR t.Primary_Nature IN (1, 2))
  ORDER BY t.Led_GrpName, t.Led_GrpSno
$$;

CREATE FUNCTION Stp_AccLedGroupLoad(p_GrpSno integer) RETURNS SETOF AccLedGrp_Master
LANGUAGE sql STABLE AS $$
  SELECT * FROM AccLedGrp_Master WHERE Led_GrpSno = p_GrpSno
$$;
