-- Stores a new branch (p_Branch_Sno 0) or replaces one; returns the branch number. Names and
-- codes share one space of keys; a branch keeps a key it already held (the screens test a typed
-- one with Stp_IsDuplicateBranch first).
DROP FUNCTION IF EXISTS Stp_GenBranchInsert;
CREATE FUNCTION Stp_GenBranchInsert(
  p_Branch_Sno integer, p_Branch_Code varchar, p_Branch_mCode varchar,
  p_Branch_Name varchar, p_Branch_mName varchar, p_Branch_PrintName varchar,
  p_Branch_Address1 varchar, p_Branch_Address2 varchar, p_Branch_Address3 varchar,
  p_Branch_Address4 varchar, p_Branch_Address5 varchar, p_Branch_Phone varchar,
  p_Branch_IsMain boolean, p_Branch_Status integer, p_Branch_LedSno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Branch_Sno;
BEGIN
  IF p_Branch_Sno <> 0 AND NOT EXISTS (SELECT 1 FROM GenBranch WHERE Branch_Sno = p_Branch_Sno) THEN
    RAISE EXCEPTION 'No Branch Found..';
  END IF;
  IF Udf_KeyTaken('GenBranch', 'Branch_Sno', p_Branch_Sno, ARRAY['Branch_mName', 'Branch_mCode'],
                  ARRAY[p_Branch_mName]) THEN
    RAISE EXCEPTION 'Name Already Exists..';
  END IF;
  IF Udf_KeyTaken('GenBranch', 'Branch_Sno', p_Branch_Sno, ARRAY['Branch_mName', 'Branch_mCode'],
                  ARRAY[p_Branch_mCode]) THEN
    RAISE EXCEPTION 'Code Already Exists..';
  END IF;
  IF p_Branch_Sno = 0 THEN
    INSERT INTO GenBranch (Branch_Code, Branch_mCode, Branch_Name, Branch_mName,
                           Branch_PrintName, Branch_Address1, Branch_Address2, Branch_Address3,
                           Branch_Address4, Branch_Address5, Branch_Phone, Branch_IsMain,
                           Branch_Status, Branch_LedSno)
    VALUES (p_Branch_Code, p_Branch_mCode, p_Branch_Name, p_Branch_mName, p_Branch_PrintName,
            p_Branch_Address1, p_Branch_Address2, p_Branch_Address3, p_Branch_Address4,
            p_Branch_Address5, p_Branch_Phone, p_Branch_IsMain, p_Branch_Status,
            p_Branch_LedSno)
    RETURNING Branch_Sno INTO v_Sno;
  ELSE
    UPDATE GenBranch
    SET Branch_Code = p_Branch_Code, Branch_mCode = p_Branch_mCode,
        Branch_Name = p_Branch_Name, Branch_mName = p_Branch_mName,
        Branch_PrintName = p_Branch_PrintName, Branch_Address1 = p_Branch_Address1,
        Branch_Address2 = p_Branch_Address2, Branch_Address3 = p_Branch_Address3,
        Branch_Address4 = p_Branch_Address4, Branch_Address5 = p_Branch_Address5,
        Branch_Phone = p_Branch_Phone, Branch_IsMain = p_Branch_IsMain,
        Branch_Status = p_Branch_Status, Branch_LedSno = p_Branch_LedSno
    WHERE Branch_Sno = p_Branch_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Branch Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
