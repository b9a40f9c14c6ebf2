-- Every security type (p_SecuritySno 0) or one.
DROP FUNCTION IF EXISTS Stp_GenSecurityTypeDisplay;
CREATE FUNCTION Stp_GenSecurityTypeDisplay(p_SecuritySno integer DEFAULT 0)
RETURNS TABLE (Security_Sno integer, Security_Name varchar, Security_mName varchar,
               AccessLevel smallint)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT s.Security_Sno, s.Security_Name, s.Security_mName, s.AccessLevel
  FROM GenSecurity_Type s
  WHERE p_SecuritySno = 0 OR s.Security_Sno = p_SecuritySno;
END
$$;
