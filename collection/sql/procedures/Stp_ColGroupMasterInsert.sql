-- Stores a new borrower group (p_Group_Sno 0) or replaces one; returns its serial. Names and
-- codes share one space of keys; a group keeps a key it already held (the screens test a typed
-- one with Stp_IsDuplicateGroup first).
DROP FUNCTION IF EXISTS Stp_ColGroupMasterInsert;
CREATE FUNCTION Stp_ColGroupMasterInsert(
  p_Group_Sno integer, p_Group_Code varchar, p_Group_mCode varchar, p_Group_Name varchar,
  p_Group_mName varchar, p_Group_PrintName varchar, p_Group_Contact varchar,
  p_Group_Address1 varchar, p_Group_Address2 varchar, p_Group_Address3 varchar,
  p_Group_Address4 varchar, p_Group_Address5 varchar, p_Group_Phone varchar,
  p_Group_IsMain boolean, p_Group_Status integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Group_Sno;
BEGIN
  IF p_Group_Sno <> 0 AND NOT EXISTS (SELECT 1 FROM ColGroupMaster WHERE Group_Sno = p_Group_Sno) THEN
    RAISE EXCEPTION 'No Group Found..';
  END IF;
  IF Udf_KeyTaken('ColGroupMaster', 'Group_Sno', p_Group_Sno, ARRAY['Group_mName', 'Group_mCode'],
                  ARRAY[p_Group_mName]) THEN
    RAISE EXCEPTION 'Name Already Exists..';
  END IF;
  IF Udf_KeyTaken('ColGroupMaster', 'Group_Sno', p_Group_Sno, ARRAY['Group_mName', 'Group_mCode'],
                  ARRAY[p_Group_mCode]) THEN
    RAISE EXCEPTION 'Code Already Exists..';
  END IF;
  IF p_Group_Sno = 0 THEN
    INSERT INTO ColGroupMaster (Group_Code, Group_mCode, Group_Name, Group_mName, Group_PrintName,
                                Group_Contact, Group_Address1, Group_Address2, Group_Address3,
                                Group_Address4, Group_Address5, Group_Phone, Group_IsMain,
                                Group_Status)
    VALUES (p_Group_Code, p_Group_mCode, p_Group_Name, p_Group_mName, p_Group_PrintName,
            p_Group_Contact, p_Group_Address1, p_Group_Address2, p_Group_Address3,
            p_Group_Address4, p_Group_Address5, p_Group_Phone, p_Group_IsMain, p_Group_Status)
    RETURNING Group_Sno INTO v_Sno;
  ELSE
    UPDATE ColGroupMaster
    SET Group_Code = p_Group_Code, Group_mCode = p_Group_mCode, Group_Name = p_Group_Name,
        Group_mName = p_Group_mName, Group_PrintName = p_Group_PrintName,
        Group_Contact = p_Group_Contact, Group_Address1 = p_Group_Address1,
        Group_Address2 = p_Group_Address2, Group_Address3 = p_Group_Address3,
        Group_Address4 = p_Group_Address4, Group_Address5 = p_Group_Address5,
        Group_Phone = p_Group_Phone, Group_IsMain = p_Group_IsMain, Group_Status = p_Group_Status
    WHERE Group_Sno = p_Group_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Group Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
