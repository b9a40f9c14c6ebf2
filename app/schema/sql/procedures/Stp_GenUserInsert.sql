-- Stores a new user (p_User_Sno 0) or replaces one, and replaces the user's branches and
-- fingerprint templates from their documents:
--   p_BranchData   <ROOT><ROW BranchSno="3"/>...</ROOT>
--   p_TemplateData <ROOT><ROW MaskIndex="2" Template="base64 bytes"/>...</ROOT>
-- An empty document stands for no rows. One statement: the user, branches and templates are
-- stored together or not at all. The home branch is written only for a new user. A null
-- password keeps an altered user's stored one (a new user's is then empty).
DROP FUNCTION IF EXISTS Stp_GenUserInsert;
CREATE FUNCTION Stp_GenUserInsert(
  p_User_Sno integer, p_User_Name varchar, p_User_mName varchar, p_User_Pass varchar,
  p_User_Status integer, p_User_FullName varchar,
  p_User_Add1 varchar, p_User_Add2 varchar, p_User_Add3 varchar, p_User_Add4 varchar,
  p_User_Add5 varchar, p_User_MobileNo varchar, p_User_EMail varchar, p_FingerMask integer,
  p_Branch_Sno integer, p_Security_Sno integer, p_BranchData text, p_TemplateData text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_User_Sno;
  -- The program's key: the server has none for a name holding characters newer than its
  -- Unicode tables.
  v_Key varchar := coalesce(nullif(p_User_mName, ''), Udf_MTrim(p_User_Name));
BEGIN
  IF coalesce(v_Key, '') = '' THEN
    RAISE EXCEPTION 'Empty User Name..';
  END IF;
  -- The login finds a user by match name, so no two users may share one.
  IF Udf_KeyTaken('GenUser_Table', 'User_SNo', p_User_Sno, ARRAY['User_mName'], ARRAY[v_Key]) THEN
    RAISE EXCEPTION 'Name Already Exists..';
  END IF;

  IF p_User_Sno = 0 THEN
    INSERT INTO GenUser_Table (User_Name, User_mName, User_Pass, User_Status, User_FullName,
                               User_Add1, User_Add2, User_Add3, User_Add4, User_Add5,
                               User_MobileNo, User_EMail, FingerMask, Branch_Sno, Security_Sno)
    VALUES (p_User_Name, v_Key, coalesce(p_User_Pass, ''), p_User_Status, p_User_FullName,
            p_User_Add1, p_User_Add2, p_User_Add3, p_User_Add4, p_User_Add5,
            p_User_MobileNo, p_User_EMail, p_FingerMask, p_Branch_Sno, p_Security_Sno)
    RETURNING User_SNo INTO v_Sno;
  ELSE
    UPDATE GenUser_Table
    SET User_Name = p_User_Name, User_mName = v_Key, User_Pass = coalesce(p_User_Pass, User_Pass),
        User_Status = p_User_Status, User_FullName = p_User_FullName,
        User_Add1 = p_User_Add1, User_Add2 = p_User_Add2, User_Add3 = p_User_Add3,
        User_Add4 = p_User_Add4, User_Add5 = p_User_Add5, User_MobileNo = p_User_MobileNo,
        User_EMail = p_User_EMail, FingerMask = p_FingerMask, Security_Sno = p_Security_Sno
    WHERE User_SNo = p_User_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No User Found..';
    END IF;
  END IF;

  DELETE FROM GenUser_Branch WHERE User_Sno = v_Sno;
  IF length(coalesce(p_BranchData, '')) > 0 THEN
    INSERT INTO GenUser_Branch (User_Sno, Branch_Sno)
    SELECT v_Sno, x.BranchSno
    FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_BranchData)
                  COLUMNS Position FOR ORDINALITY,
                          BranchSno integer PATH '@BranchSno') AS x
    ORDER BY x.Position;
  END IF;

  DELETE FROM GenUser_Templates WHERE User_Sno = v_Sno;
  IF length(coalesce(p_TemplateData, '')) > 0 THEN
    -- A template the table cannot hold whole is refused, never cut.
    IF EXISTS (SELECT 1
               FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_TemplateData)
                             COLUMNS Template text PATH '@Template') AS x
               WHERE octet_length(decode(x.Template, 'base64')) > 3000) THEN
      RAISE EXCEPTION 'Template too long..';
    END IF;
    INSERT INTO GenUser_Templates (User_Sno, MaskIndex, Template)
    SELECT v_Sno, x.MaskIndex, decode(x.Template, 'base64')
    FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_TemplateData)
                  COLUMNS Position FOR ORDINALITY,
                          MaskIndex integer PATH '@MaskIndex',
                          Template text PATH '@Template') AS x
    ORDER BY x.Position;
  END IF;

  RETURN v_Sno;
END
$$;
