-- Collection areas: a tree of area groups and areas, per branch; standard areas show in every branch.
DROP FUNCTION IF EXISTS Stp_AccAreaTree(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaSave(integer, integer, text, text, integer, integer, integer, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaDelete(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaIsInUse(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaFindByName(text, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaLoad(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaList(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccAreaPickList(boolean, integer, integer) CASCADE;

-- The area and every area below it.
CREATE FUNCTION Stp_AccAreaTree(p_AreaSno integer) RETURNS TABLE (Area_Sno integer)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE sub AS (
    SELECT a.Area_Sno FROM AccArea_Master a WHERE a.Area_Sno = p_AreaSno
    UNION
    SELECT c.Area_Sno FROM AccArea_Master c JOIN sub ON c.Area_Under = sub.Area_Sno
  )
  SELECT sub.Area_Sno FROM sub
$$;

CREATE FUNCTION Stp_AccAreaIsInUse(p_AreaSno integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM AccLedger_Address a WHERE a.Area_Sno = p_AreaSno)
                OR EXISTS (SELECT 1 FROM AccArea_Master c WHERE c.Area_Under = p_AreaSno AND c.Area_Sno <> p_AreaSno)
              THEN 1 ELSE 0 END
$$;

-- p_AlterSno 0 inserts, else alters that area.
CREATE FUNCTION Stp_AccAreaSave(p_AlterSno integer, p_AreaSno integer, p_Name text, p_MName text,
    p_Slno integer, p_Under integer, p_WDay integer, p_IsGrp boolean, p_BranchSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccArea_Master%ROWTYPE;
  p AccArea_Master%ROWTYPE;
  v_Sno integer := coalesce(p_AlterSno, 0);
  v_MName text := coalesce(nullif(btrim(coalesce(p_MName, '')), ''), Udf_AccMKey(p_Name));
  v_Under integer := coalesce(p_Under, 0);
  v_IsGrp boolean := coalesce(p_IsGrp, false);
  v_Branch integer := coalesce(p_BranchSno, 0);
BEGIN
  IF coalesce(p_WDay, 0) NOT BETWEEN 0 AND 7 THEN
    RAISE EXCEPTION 'Invalid Collection Day..';
  END IF;
  IF v_Sno <> 0 THEN
    SELECT * INTO o FROM AccArea_Master WHERE Area_Sno = v_Sno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Area not found..';
    END IF;
    v_Branch := o.Branch_Sno;
    IF o.Std_Flag AND (v_Under <> o.Area_Under OR v_IsGrp <> o.IsGrp) THEN
      RAISE EXCEPTION 'Standard Area..';
    END IF;
    IF v_IsGrp <> o.IsGrp AND Stp_AccAreaIsInUse(v_Sno) = 1 THEN
      RAISE EXCEPTION 'Area in use..';
    END IF;
  END IF;
  IF Udf_KeyTaken('AccArea_Master', 'Area_Sno', v_Sno, ARRAY['Area_mName'], ARRAY[v_MName],
                  'Branch_Sno = $3[1] OR Std_Flag', ARRAY[v_Branch]) THEN
    RAISE EXCEPTION 'Area Name Already Exists..';
  END IF;
  IF NOT (v_Sno <> 0 AND o.Std_Flag) THEN
    SELECT * INTO p FROM AccArea_Master WHERE Area_Sno = v_Under;
    IF NOT FOUND OR NOT p.IsGrp
       OR (v_Sno <> 0 AND v_Under IN (SELECT t.Area_Sno FROM Stp_AccAreaTree(v_Sno) t)) THEN
      RAISE EXCEPTION 'Invalid Area Under..';
    END IF;
  END IF;

  IF v_Sno = 0 THEN
    IF coalesce(p_AreaSno, 0) <> 0 THEN
      INSERT INTO AccArea_Master (Area_Sno, Branch_Sno) VALUES (p_AreaSno, v_Branch) RETURNING Area_Sno INTO v_Sno;
      PERFORM setval(pg_get_serial_sequence('AccArea_Master', 'area_sno'), (SELECT max(Area_Sno) FROM AccArea_Master));
    ELSE
      INSERT INTO AccArea_Master (Branch_Sno) VALUES (v_Branch) RETURNING Area_Sno INTO v_Sno;
    END IF;
  END IF;
  UPDATE AccArea_Master SET Area_Name = coalesce(p_Name, ''), Area_mName = v_MName,
      Area_Slno = coalesce(p_Slno, 0), Coln_WDay = coalesce(p_WDay, 0), Branch_Sno = v_Branch,
      Area_Under = CASE WHEN Std_Flag THEN Area_Under ELSE v_Under END,
      IsGrp = CASE WHEN Std_Flag THEN IsGrp ELSE v_IsGrp END
  WHERE Area_Sno = v_Sno;
  -- Every area of the moved subtree takes its top-level group again.
  WITH RECURSIVE tree AS (
    SELECT a.Area_Sno, 0 AS Head FROM AccArea_Master a WHERE a.Area_Under = 0
    UNION ALL
    SELECT c.Area_Sno, CASE WHEN t.Head = 0 THEN c.Area_Sno ELSE t.Head END
    FROM AccArea_Master c JOIN tree t ON c.Area_Under = t.Area_Sno
    WHERE c.Area_Sno <> t.Area_Sno
  )
  UPDATE AccArea_Master a SET Area_headno = t.Head FROM tree t
  WHERE t.Area_Sno = a.Area_Sno AND a.Area_Sno IN (SELECT s.Area_Sno FROM Stp_AccAreaTree(v_Sno) s);
  RETURN v_Sno;
END $$;

CREATE FUNCTION Stp_AccAreaDelete(p_AreaSno integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  o AccArea_Master%ROWTYPE;
BEGIN
  SELECT * INTO o FROM AccArea_Master WHERE Area_Sno = p_AreaSno FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF o.Std_Flag THEN
    RAISE EXCEPTION 'Standard Area..';
  END IF;
  IF Stp_AccAreaIsInUse(p_AreaSno) = 1 THEN
    RAISE EXCEPTION 'Area in use..';
  END IF;
  DELETE FROM AccArea_Master WHERE Area_Sno = p_AreaSno;
  RETURN 1;
END $$;

-- The area of that match name; p_BranchSno null looks in every branch.
CREATE FUNCTION Stp_AccAreaFindByName(p_MName text, p_BranchSno integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT a.Area_Sno FROM AccArea_Master a
                   WHERE a.Area_mName = p_MName
                     AND (p_BranchSno IS NULL OR a.Branch_Sno = p_BranchSno OR a.Std_Flag)
                   ORDER BY a.Area_Sno LIMIT 1), 0)
$$;

CREATE FUNCTION Stp_AccAreaLoad(p_AreaSno integer)
RETURNS TABLE (Area_Sno integer, Area_Name varchar, Area_mName varchar, Area_Slno smallint,
               Area_Under integer, Under_Name varchar, Coln_WDay smallint, IsGrp boolean,
               Std_Flag boolean, Branch_Sno integer)
LANGUAGE sql STABLE AS $$
  SELECT a.Area_Sno, a.Area_Name, a.Area_mName, a.Area_Slno, a.Area_Under,
         coalesce(u.Area_Name, '')::varchar, a.Coln_WDay, a.IsGrp, a.Std_Flag, a.Branch_Sno
  FROM AccArea_Master a LEFT JOIN AccArea_Master u ON u.Area_Sno = a.Area_Under
  WHERE a.Area_Sno = p_AreaSno
$$;

-- Tree order: each area followed by the areas under it, siblings by serial number then name.
CREATE FUNCTION Stp_AccAreaList(p_AreaSno integer, p_BranchSno integer)
RETURNS TABLE (Area_Sno integer, Area_Name varchar, Area_mName varchar, Area_slno smallint,
               Area_Level integer, Std_Flag boolean, IsGrp boolean, Coln_WDay smallint,
               Area_Under integer, Branch_Sno integer)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE visible AS (
    SELECT a.* FROM AccArea_Master a
    WHERE coalesce(p_BranchSno, 0) = 0 OR a.Branch_Sno = p_BranchSno OR a.Std_Flag
  ), ranked AS (
    -- Each area's place among its siblings, so the path compares as numbers.
    SELECT v.Area_Sno, v.Area_Under,
           row_number() OVER (PARTITION BY v.Area_Under ORDER BY v.Area_Slno, upper(v.Area_Name), v.Area_Sno) AS rk
    FROM visible v
  ), tree AS (
    SELECT r.Area_Sno, 0 AS lvl, ARRAY[r.rk] AS path
    FROM ranked r WHERE r.Area_Under = 0 OR NOT EXISTS (SELECT 1 FROM visible p WHERE p.Area_Sno = r.Area_Under)
    UNION ALL
    SELECT c.Area_Sno, t.lvl + 1, t.path || c.rk
    FROM ranked c JOIN tree t ON c.Area_Under = t.Area_Sno
    WHERE t.lvl < 100 AND c.Area_Sno <> t.Area_Sno
  )
  SELECT a.Area_Sno, a.Area_Name, a.Area_mName, a.Area_Slno, t.lvl, a.Std_Flag, a.IsGrp,
         a.Coln_WDay, a.Area_Under, a.Branch_Sno
  FROM tree t JOIN AccArea_Master a ON a.Area_Sno = t.Area_Sno
  WHERE coalesce(p_AreaSno, 0) = 0 OR a.Area_Sno = p_AreaSno
  ORDER BY t.path
$$;

-- Area pick rows: groups (without p_ExceptSno and its subtree) or areas; p_BranchSno 0 every branch.
CREATE FUNCTION Stp_AccAreaPickList(p_GroupsOnly boolean, p_ExceptSno integer, p_BranchSno integer)
RETURNS TABLE (Area_mName varchar, Area_Name varchar, Area_Sno integer, Coln_WDay smallint)
LANGUAGE sql STABLE AS $$
  SELECT a.Area_mName, a.Area_Name, a.Area_Sno, a.Coln_WDay
  FROM AccArea_Master a
  WHERE a.IsGrp = coalesce(p_GroupsOnly, false)
    AND (coalesce(p_BranchSno, 0) = 0 OR a.Branch_Sno = p_BranchSno OR a.Std_Flag)
    AND (NOT coalesce(p_GroupsOnly, false) OR coalesce(p_ExceptSno, 0) = 0
         OR a.Area_Sno NOT IN (SELECT t.Area_Sno FROM Stp_AccAreaTree(p_ExceptSno) t))
  ORDER BY a.Area_Name, a.Area_Sno
$$;
