-- Refuses a match form that is already a group's name or code (names first); 0 when free.
DROP FUNCTION IF EXISTS Stp_IsDuplicateGroup;
CREATE FUNCTION Stp_IsDuplicateGroup(p_mName varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM ColGroupMaster WHERE Group_mName = p_mName) THEN
    RAISE EXCEPTION 'Name Already Exists..';
  END IF;
  IF EXISTS (SELECT 1 FROM ColGroupMaster WHERE Group_mCode = p_mName) THEN
    RAISE EXCEPTION 'Code Already Exists..';
  END IF;
  RETURN 0;
END
$$;
