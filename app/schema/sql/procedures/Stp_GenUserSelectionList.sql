-- The user pick list (match name, name, number) for a status and a branch: users without
-- any branch allocation count for every branch, the others only for their allocated
-- branches; user 2 is always listed (twice when it also passes the tests).
DROP FUNCTION IF EXISTS Stp_GenUserSelectionList;
CREATE FUNCTION Stp_GenUserSelectionList(p_Status integer DEFAULT 0,
                                         p_BranchSno integer DEFAULT 0)
RETURNS TABLE (User_mName varchar, User_Name varchar, User_SNo integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT l.User_mName, l.User_Name, l.User_SNo
  FROM (
    SELECT u.User_mName, u.User_Name, u.User_SNo
    FROM GenUser_Table u
    LEFT OUTER JOIN GenUser_Branch ub ON ub.User_Sno = u.User_SNo
    WHERE (p_Status = 0 OR u.User_Status = p_Status)
      AND (ub.User_Sno IS NULL OR ub.Branch_Sno = p_BranchSno)
    UNION ALL
    SELECT u.User_mName, u.User_Name, u.User_SNo
    FROM GenUser_Table u
    WHERE u.User_SNo = 2
  ) AS l
  ORDER BY l.User_mName;
END
$$;
