-- The branch pick list (match name, name, number, ...), inactive branches included,
-- leaving out p_ExceptSno.
DROP FUNCTION IF EXISTS Stp_GenBranchSelectionList;
CREATE FUNCTION Stp_GenBranchSelectionList(p_ExceptSno integer DEFAULT 0)
RETURNS TABLE (Branch_mName varchar, Branch_Name varchar, Branch_Sno integer,
               Branch_Status smallint, Branch_LedSno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT b.Branch_mName, b.Branch_Name, b.Branch_Sno, b.Branch_Status, b.Branch_LedSno
  FROM GenBranch b
  WHERE b.Branch_Sno <> p_ExceptSno
  ORDER BY b.Branch_mName;
END
$$;
