-- The group pick list by match name, leaving out one group.
DROP FUNCTION IF EXISTS Stp_ColGroupSelectionList;
CREATE FUNCTION Stp_ColGroupSelectionList(p_ExceptSno integer DEFAULT 0)
RETURNS TABLE (Group_mName varchar, Group_Name varchar, Group_Sno integer, Group_Status smallint)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT G.Group_mName, G.Group_Name, G.Group_Sno, G.Group_Status
  FROM ColGroupMaster G
  WHERE G.Group_Sno <> p_ExceptSno
  ORDER BY G.Group_mName
$$;
