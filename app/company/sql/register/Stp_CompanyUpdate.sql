-- Rewrites every column but the number of the register rows of a company; 0 on success.
-- The phone keeps its first 20 characters, as the register always has.
DROP FUNCTION IF EXISTS Stp_CompanyUpdate;
CREATE FUNCTION Stp_CompanyUpdate(
  p_c_No integer, p_c_Name varchar, p_c_mName varchar, p_c_SelName varchar,
  p_c_SelmName varchar, p_c_PrintName varchar, p_c_ShortName varchar,
  p_c_From integer, p_c_To integer, p_c_Bfrom integer,
  p_c_Add1 varchar, p_c_Add2 varchar, p_c_Add3 varchar, p_c_Add4 varchar, p_c_Add5 varchar,
  p_c_Ph1 varchar, p_c_StPre varchar, p_c_St varchar, p_c_CstPre varchar, p_c_Cst varchar,
  p_c_File varchar, p_c_MainVersion integer, p_c_Version integer, p_c_Pass varchar,
  p_c_Group boolean, p_c_Hide boolean, p_c_CurYearFile varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE Company
  SET c_Name = p_c_Name, c_mName = p_c_mName, c_SelName = p_c_SelName,
      c_SelmName = p_c_SelmName, c_PrintName = p_c_PrintName, c_ShortName = p_c_ShortName,
      c_From = p_c_From, c_To = p_c_To, c_Bfrom = p_c_Bfrom, c_Add1 = p_c_Add1,
      c_Add2 = p_c_Add2, c_Add3 = p_c_Add3, c_Add4 = p_c_Add4, c_Add5 = p_c_Add5,
      c_Ph1 = left(p_c_Ph1, 20), c_StPre = p_c_StPre, c_St = p_c_St, c_CstPre = p_c_CstPre,
      c_Cst = p_c_Cst, c_File = p_c_File, c_MainVersion = p_c_MainVersion,
      c_Version = p_c_Version, c_Pass = p_c_Pass, c_Group = p_c_Group, c_Hide = p_c_Hide,
      c_CurYearFile = p_c_CurYearFile
  WHERE c_No = p_c_No;
  RETURN 0;
END
$$;
