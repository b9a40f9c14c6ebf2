-- Stores a new rights row (p_Rights_Sno 0) or replaces one; returns the row number.
DROP FUNCTION IF EXISTS Stp_GenRightsTableInsert;
CREATE FUNCTION Stp_GenRightsTableInsert(
  p_Rights_Sno integer, p_Rights_Name varchar, p_Rights_mName varchar,
  p_HasRights boolean, p_Security_Sno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Rights_Sno;
BEGIN
  IF p_Rights_Sno = 0 THEN
    INSERT INTO GenRights_Table (Rights_Name, Rights_mName, HasRights, Security_Sno)
    VALUES (p_Rights_Name, p_Rights_mName, p_HasRights, p_Security_Sno)
    RETURNING Rights_Sno INTO v_Sno;
  ELSE
    UPDATE GenRights_Table
    SET Rights_Name = p_Rights_Name, Rights_mName = p_Rights_mName,
        HasRights = p_HasRights, Security_Sno = p_Security_Sno
    WHERE Rights_Sno = p_Rights_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Rights Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
