-- The branches allocated to a user, with code and name.
DROP FUNCTION IF EXISTS Stp_UserBranchList;
CREATE FUNCTION Stp_UserBranchList(p_UserSno integer)
RETURNS TABLE (Branch_Sno integer, Branch_Code varchar, Branch_mCode varchar,
               Branch_Name varchar, Branch_mName varchar, User_Sno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT b.Branch_Sno, b.Branch_Code, b.Branch_mCode, b.Branch_Name, b.Branch_mName,
         ub.User_Sno
  FROM GenUser_Branch ub
  INNER JOIN GenBranch b ON b.Branch_Sno = ub.Branch_Sno
  WHERE ub.User_Sno = p_UserSno;
END
$$;
