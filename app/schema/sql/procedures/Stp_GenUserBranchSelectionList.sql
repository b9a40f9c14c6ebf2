-- The pick list of the branches allocated to a user (match name, name, number).
DROP FUNCTION IF EXISTS Stp_GenUserBranchSelectionList;
CREATE FUNCTION Stp_GenUserBranchSelectionList(p_UserSno integer)
RETURNS TABLE (Branch_mName varchar, Branch_Name varchar, Branch_Sno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT b.Branch_mName, b.Branch_Name, b.Branch_Sno
  FROM GenUser_Branch ub
  INNER JOIN GenBranch b ON b.Branch_Sno = ub.Branch_Sno
  WHERE ub.User_Sno = p_UserSno;
END
$$;
