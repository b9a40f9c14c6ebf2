-- The company's own row. C_lEntry is not the stored column: it is the date of the latest
-- voucher that stands (0 when there is none).
DROP FUNCTION IF EXISTS Stp_GenCompanyDisplay;
CREATE FUNCTION Stp_GenCompanyDisplay()
RETURNS TABLE (
  C_No integer, C_Name varchar, C_mName varchar, C_SelName varchar, C_SelmName varchar,
  C_PrintName varchar, C_ShortName varchar, C_From integer, C_YearTo integer,
  C_YearFrom integer, C_lEntry integer, C_To integer, C_Bfrom integer,
  C_Add1 varchar, C_Add2 varchar, C_Add3 varchar, C_Add4 varchar, C_Add5 varchar,
  C_StPre varchar, C_St varchar, C_Cst varchar, C_CstPre varchar, C_Ph1 varchar,
  C_File varchar, C_MainVersion integer, C_Version integer, C_Pass varchar,
  C_Group boolean, C_Hide boolean)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
DECLARE
  v_LastEntry integer;
BEGIN
  SELECT coalesce(max(v.Vch_Date), 0) INTO v_LastEntry
  FROM AccVoucher_Master v
  WHERE NOT v.Vch_Cancel;

  RETURN QUERY
  SELECT c.C_No, c.C_Name, c.C_mName, c.C_SelName, c.C_SelmName, c.C_PrintName,
         c.C_ShortName, c.C_From, c.C_YearTo, c.C_YearFrom, v_LastEntry, c.C_To, c.C_Bfrom,
         c.C_Add1, c.C_Add2, c.C_Add3, c.C_Add4, c.C_Add5, c.C_StPre, c.C_St, c.C_Cst,
         c.C_CstPre, c.C_Ph1, c.C_File, c.C_MainVersion, c.C_Version, c.C_Pass, c.C_Group,
         c.C_Hide
  FROM GenCompany c;
END
$$;
