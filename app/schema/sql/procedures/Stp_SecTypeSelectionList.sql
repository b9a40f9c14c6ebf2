-- The security type pick list: match name, name, number, level.
DROP FUNCTION IF EXISTS Stp_SecTypeSelectionList;
CREATE FUNCTION Stp_SecTypeSelectionList()
RETURNS TABLE (Security_mName varchar, Security_Name varchar, Security_Sno integer,
               AccessLevel smallint)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT s.Security_mName, s.Security_Name, s.Security_Sno, s.AccessLevel
  FROM GenSecurity_Type s
  ORDER BY s.Security_mName;
END
$$;
