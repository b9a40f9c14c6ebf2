-- Stores the company's one loan settings row (p_LoanSetup_Sno 0 creates it, and only while
-- there is none: the loan views read it as a single value) and the branch's photo folder.
-- Returns the settings key.
DROP FUNCTION IF EXISTS Stp_ColLoanSetupInsert;
CREATE FUNCTION Stp_ColLoanSetupInsert(
  p_LoanSetup_Sno integer, p_AllowOpening boolean, p_UseMultipleLoan boolean,
  p_DefaultInterest real, p_DefaultDocChg real, p_CalcNippuAfterDaily integer,
  p_CalcNippuAfterWeekly integer, p_CalcNippuAfterMonthly integer,
  p_CalcNippuAfterBiWeekly integer, p_DueStartAsAdvance boolean, p_ImagePath varchar,
  p_LoanLedGrpSno integer, p_InterestLedSno integer, p_DocChgLedSno integer,
  p_DefaultLedSno integer, p_AddLessLedSno integer, p_ExcessLedSno integer,
  p_Branch_Sno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_LoanSetup_Sno;
BEGIN
  IF p_LoanSetup_Sno = 0 THEN
    IF EXISTS (SELECT 1 FROM ColLoanSetup) THEN
      RAISE EXCEPTION 'Loan Setup Already Exists..';
    END IF;
    INSERT INTO ColLoanSetup (AllowOpening, UseMultipleLoan, DefaultInterest, DefaultDocChg,
                              CalcNippuAfterDaily, CalcNippuAfterWeekly, CalcNippuAfterMonthly,
                              CalcNippuAfterBiWeekly, DueStartAsAdvance, LoanLedGrpSno,
                              InterestLedSno, DocChgLedSno, DefaultLedSno, AddLessLedSno,
                              ExcessLedSno)
    VALUES (p_AllowOpening, p_UseMultipleLoan, p_DefaultInterest, p_DefaultDocChg,
            p_CalcNippuAfterDaily, p_CalcNippuAfterWeekly, p_CalcNippuAfterMonthly,
            p_CalcNippuAfterBiWeekly, p_DueStartAsAdvance, p_LoanLedGrpSno, p_InterestLedSno,
            p_DocChgLedSno, p_DefaultLedSno, p_AddLessLedSno, p_ExcessLedSno)
    RETURNING LoanSetup_Sno INTO v_Sno;
  ELSE
    UPDATE ColLoanSetup
    SET AllowOpening = p_AllowOpening, UseMultipleLoan = p_UseMultipleLoan,
        DefaultInterest = p_DefaultInterest, DefaultDocChg = p_DefaultDocChg,
        CalcNippuAfterDaily = p_CalcNippuAfterDaily, CalcNippuAfterWeekly = p_CalcNippuAfterWeekly,
        CalcNippuAfterMonthly = p_CalcNippuAfterMonthly,
        CalcNippuAfterBiWeekly = p_CalcNippuAfterBiWeekly,
        DueStartAsAdvance = p_DueStartAsAdvance, LoanLedGrpSno = p_LoanLedGrpSno,
        InterestLedSno = p_InterestLedSno, DocChgLedSno = p_DocChgLedSno,
        DefaultLedSno = p_DefaultLedSno, AddLessLedSno = p_AddLessLedSno,
        ExcessLedSno = p_ExcessLedSno
    WHERE LoanSetup_Sno = p_LoanSetup_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Loan Setup Found..';
    END IF;
  END IF;
  PERFORM Stp_ColLoanBranchSetupInsert(
    coalesce((SELECT min(Setup_Sno) FROM ColLoanBranchSetup WHERE Branch_Sno = p_Branch_Sno), 0),
    p_Branch_Sno, p_ImagePath);
  RETURN v_Sno;
END
$$;
