-- Stores a new security type (p_Security_Sno 0) or replaces one, with all its rights read
-- afresh from the document <ROOT><ROW Rights_Name=".." Rights_mName=".." HasRights="1"/>
-- ...</ROOT>, in document order. One statement, so any failure (a malformed document, a
-- missing attribute) leaves the type and its old rights as they were.
DROP FUNCTION IF EXISTS Stp_GenSecurityTypeInsert;
CREATE FUNCTION Stp_GenSecurityTypeInsert(
  p_Security_Sno integer, p_Security_Name varchar, p_Security_mName varchar,
  p_AccessLevel integer, p_RightsData text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Security_Sno;
  v_Right record;
BEGIN
  IF p_Security_Sno <> 0 AND NOT EXISTS (SELECT 1 FROM GenSecurity_Type WHERE Security_Sno = p_Security_Sno) THEN
    RAISE EXCEPTION 'No Security Type Found..';
  END IF;
  IF Udf_KeyTaken('GenSecurity_Type', 'Security_Sno', p_Security_Sno, ARRAY['Security_mName'],
                  ARRAY[p_Security_mName]) THEN
    RAISE EXCEPTION 'Already Exists..';
  END IF;
  IF p_Security_Sno = 0 THEN
    INSERT INTO GenSecurity_Type (Security_Name, Security_mName, AccessLevel)
    VALUES (p_Security_Name, p_Security_mName, p_AccessLevel)
    RETURNING Security_Sno INTO v_Sno;
  ELSE
    UPDATE GenSecurity_Type
    SET Security_Name = p_Security_Name, Security_mName = p_Security_mName,
        AccessLevel = p_AccessLevel
    WHERE Security_Sno = p_Security_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Security Type Found..';
    END IF;
    DELETE FROM GenRights_Table WHERE Security_Sno = p_Security_Sno;
  END IF;

  FOR v_Right IN
    SELECT x.Rights_Name, x.Rights_mName, x.HasRights
    FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_RightsData)
                  COLUMNS Position FOR ORDINALITY,
                          Rights_Name text PATH '@Rights_Name',
                          Rights_mName text PATH '@Rights_mName',
                          HasRights boolean PATH '@HasRights') AS x
    ORDER BY x.Position
  LOOP
    PERFORM Stp_GenRightsTableInsert(0, v_Right.Rights_Name, v_Right.Rights_mName,
                                     v_Right.HasRights, v_Sno);
  END LOOP;
  RETURN v_Sno;
END
$$;
