-- The branch whose match name or match code is p_mValue, with its name; a branch matched
-- by name is preferred to one matched by code.
DROP FUNCTION IF EXISTS Stp_GetBranchSno;
CREATE FUNCTION Stp_GetBranchSno(p_mValue varchar, OUT rc integer, OUT OutBranchName varchar)
LANGUAGE plpgsql
AS $$
BEGIN
  SELECT b.Branch_Sno, b.Branch_Name INTO rc, OutBranchName
  FROM GenBranch b
  WHERE b.Branch_mName = p_mValue OR b.Branch_mCode = p_mValue
  ORDER BY (b.Branch_mName = p_mValue) DESC, b.Branch_Sno
  LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No Branch Found..';
  END IF;
END
$$;
