-- Each security type (p_SecuritySno 0) or one, repeated with each of its rights rows; a
-- type without rights gives no row. The type's number comes again as the rights row's
-- owner, under the name Rights_Security_Sno (a result cannot repeat a column name).
DROP FUNCTION IF EXISTS Stp_GenSecurityTypeLoad;
CREATE FUNCTION Stp_GenSecurityTypeLoad(p_SecuritySno integer DEFAULT 0)
RETURNS TABLE (Security_Sno integer, Security_Name varchar, Security_mName varchar,
               AccessLevel smallint, Rights_Sno integer, Rights_Name varchar,
               Rights_mName varchar, HasRights boolean, Rights_Security_Sno integer)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT s.Security_Sno, s.Security_Name, s.Security_mName, s.AccessLevel,
         r.Rights_Sno, r.Rights_Name, r.Rights_mName, r.HasRights, r.Security_Sno
  FROM GenSecurity_Type s
  INNER JOIN GenRights_Table r ON r.Security_Sno = s.Security_Sno
  WHERE p_SecuritySno = 0 OR s.Security_Sno = p_SecuritySno;
END
$$;
