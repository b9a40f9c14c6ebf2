-- The companies shown (or, with p_Hide, only the hidden ones) in match-name order. The
-- period is shown as dd/mm/yyyy text; a group company shows "Group" and no end date.
DROP FUNCTION IF EXISTS Stp_CompanySelection;
CREATE FUNCTION Stp_CompanySelection(p_Hide boolean DEFAULT false)
RETURNS TABLE (C_mName varchar, C_Name varchar, C_FromDt varchar, C_ToDt varchar,
               C_No integer, C_File varchar, C_MainVersion integer, C_Group boolean)
LANGUAGE plpgsql
AS $$
BEGIN
  RETURN QUERY
  SELECT c.c_mName, c.c_Name,
         CASE WHEN c.c_Group THEN 'Group'::varchar
              ELSE to_char(date '1899-12-30' + c.c_From, 'DD/MM/YYYY')::varchar END,
         CASE WHEN c.c_Group THEN ''::varchar
              ELSE to_char(date '1899-12-30' + c.c_To, 'DD/MM/YYYY')::varchar END,
         c.c_No, c.c_File, c.c_MainVersion, c.c_Group
  FROM Company c
  WHERE c.c_Hide = p_Hide
  ORDER BY c.c_mName;
END
$$;
