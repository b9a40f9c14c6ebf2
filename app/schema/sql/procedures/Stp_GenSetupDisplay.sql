-- Every column of every settings row.
DROP FUNCTION IF EXISTS Stp_GenSetupDisplay;
CREATE FUNCTION Stp_GenSetupDisplay()
RETURNS TABLE (
  GenSetup_Sno integer, CurrencySymbol varchar, FormalName varchar, DateFormat smallint,
  DateSeparator varchar, NumberFormat smallint, LastEntryDt boolean, DaysForBackDt integer,
  LockedUpto integer, PrintGraphic boolean, PrintLanguage smallint, FontName varchar,
  LastBackupOn timestamp, CompanyLogo varchar)
LANGUAGE plpgsql
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT s.GenSetup_Sno, s.CurrencySymbol, s.FormalName, s.DateFormat, s.DateSeparator,
         s.NumberFormat, s.LastEntryDt, s.DaysForBackDt, s.LockedUpto, s.PrintGraphic,
         s.PrintLanguage, s.FontName, s.LastBackupOn, s.CompanyLogo
  FROM GenSetup s;
END
$$;
