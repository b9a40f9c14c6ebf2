-- Stores a new settings row (p_GenSetup_Sno 0) or replaces one; returns the row number.
-- LastBackupOn keeps its column default.
DROP FUNCTION IF EXISTS Stp_GenSetupInsert;
CREATE FUNCTION Stp_GenSetupInsert(
  p_GenSetup_Sno integer, p_CurrencySymbol varchar, p_FormalName varchar,
  p_DateFormat integer, p_DateSeparator varchar, p_NumberFormat integer,
  p_LastEntryDt boolean, p_DaysForBackDt integer, p_LockedUpto integer,
  p_PrintGraphic boolean, p_PrintLanguage integer, p_FontName varchar,
  p_CompanyLogo varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_GenSetup_Sno;
BEGIN
  IF p_GenSetup_Sno = 0 THEN
    INSERT INTO GenSetup (CurrencySymbol, FormalName, DateFormat, DateSeparator, NumberFormat,
                          LastEntryDt, DaysForBackDt, LockedUpto, PrintGraphic, PrintLanguage,
                          FontName, CompanyLogo)
    VALUES (p_CurrencySymbol, p_FormalName, p_DateFormat, p_DateSeparator, p_NumberFormat,
            p_LastEntryDt, p_DaysForBackDt, p_LockedUpto, p_PrintGraphic, p_PrintLanguage,
            p_FontName, p_CompanyLogo)
    RETURNING GenSetup_Sno INTO v_Sno;
  ELSE
    UPDATE GenSetup
    SET CurrencySymbol = p_CurrencySymbol, FormalName = p_FormalName,
        DateFormat = p_DateFormat, DateSeparator = p_DateSeparator,
        NumberFormat = p_NumberFormat, LastEntryDt = p_LastEntryDt,
        DaysForBackDt = p_DaysForBackDt, LockedUpto = p_LockedUpto,
        PrintGraphic = p_PrintGraphic, PrintLanguage = p_PrintLanguage,
        FontName = p_FontName, CompanyLogo = p_CompanyLogo
    WHERE GenSetup_Sno = p_GenSetup_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Setup Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
