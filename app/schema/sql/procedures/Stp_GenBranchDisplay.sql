-- Every branch (p_BranchSno 0) or one, with the name of its ledger (empty when none).
DROP FUNCTION IF EXISTS Stp_GenBranchDisplay;
CREATE FUNCTION Stp_GenBranchDisplay(p_BranchSno integer DEFAULT 0)
RETURNS TABLE (
  Branch_Sno integer, Branch_Code varchar, Branch_mCode varchar, Branch_Name varchar,
  Branch_mName varchar, Branch_PrintName varchar, Branch_Address1 varchar,
  Branch_Address2 varchar, Branch_Address3 varchar, Branch_Address4 varchar,
  Branch_Address5 varchar, Branch_Phone varchar, Branch_IsMain boolean, Branch_Status smallint,
  Branch_LedSno integer, Branch_LedName varchar)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT b.Branch_Sno, b.Branch_Code, b.Branch_mCode, b.Branch_Name, b.Branch_mName,
         b.Branch_PrintName, b.Branch_Address1, b.Branch_Address2, b.Branch_Address3,
         b.Branch_Address4, b.Branch_Address5, b.Branch_Phone, b.Branch_IsMain,
         b.Branch_Status, b.Branch_LedSno, coalesce(l.Led_Name, '')::varchar
  FROM GenBranch b
  LEFT OUTER JOIN AccLedger_Master l ON l.Led_Sno = b.Branch_LedSno
  WHERE p_BranchSno = 0 OR b.Branch_Sno = p_BranchSno;
END
$$;
