-- Refuses a match value that a branch already uses as its name or as its code; names and
-- codes share one space of match names. Returns 0 when the value is free.
DROP FUNCTION IF EXISTS Stp_IsDuplicateBranch;
CREATE FUNCTION Stp_IsDuplicateBranch(p_mName varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM GenBranch WHERE Branch_mName = p_mName) THEN
    RAISE EXCEPTION 'Name Already Exists..';
  END IF;
  IF EXISTS (SELECT 1 FROM GenBranch WHERE Branch_mCode = p_mName) THEN
    RAISE EXCEPTION 'Code Already Exists..';
  END IF;
  RETURN 0;
END
$$;
