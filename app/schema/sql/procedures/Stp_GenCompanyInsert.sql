-- Stores the company's own row; returns the company number.
DROP FUNCTION IF EXISTS Stp_GenCompanyInsert;
CREATE FUNCTION Stp_GenCompanyInsert(
  p_C_No integer, p_C_Name varchar, p_C_mName varchar, p_C_SelName varchar,
  p_C_SelmName varchar, p_C_PrintName varchar, p_C_ShortName varchar,
  p_C_From integer, p_C_To integer, p_C_Bfrom integer, p_C_YearFrom integer,
  p_C_YearTo integer, p_C_lDo integer, p_C_lEntry integer,
  p_C_Add1 varchar, p_C_Add2 varchar, p_C_Add3 varchar, p_C_Add4 varchar, p_C_Add5 varchar,
  p_C_Ph1 varchar, p_C_StPre varchar, p_C_St varchar, p_C_CstPre varchar, p_C_Cst varchar,
  p_C_File varchar, p_C_MainVersion integer, p_C_Version integer, p_C_Pass varchar,
  p_C_Group boolean, p_C_Hide boolean)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  INSERT INTO GenCompany (C_No, C_Name, C_mName, C_SelName, C_SelmName, C_PrintName,
                          C_ShortName, C_From, C_To, C_Bfrom, C_YearFrom, C_YearTo, C_lDo,
                          C_lEntry, C_Add1, C_Add2, C_Add3, C_Add4, C_Add5, C_Ph1, C_StPre,
                          C_St, C_CstPre, C_Cst, C_File, C_MainVersion, C_Version, C_Pass,
                          C_Group, C_Hide)
  VALUES (p_C_No, p_C_Name, p_C_mName, p_C_SelName, p_C_SelmName, p_C_PrintName,
          p_C_ShortName, p_C_From, p_C_To, p_C_Bfrom, p_C_YearFrom, p_C_YearTo, p_C_lDo,
          p_C_lEntry, p_C_Add1, p_C_Add2, p_C_Add3, p_C_Add4, p_C_Add5, p_C_Ph1, p_C_StPre,
          p_C_St, p_C_CstPre, p_C_Cst, p_C_File, p_C_MainVersion, p_C_Version, p_C_Pass,
          p_C_Group, p_C_Hide);
  RETURN p_C_No;
END
$$;
