-- Key, ledger type and entry type of the loan with this serial, letter case ignored, within a
-- branch and series (0 for any); rc 1 when found, 0 when not. A serial that names several
-- loans in that scope is refused rather than answered with any one of them.
DROP FUNCTION IF EXISTS Stp_GetLoanDetails;
CREATE FUNCTION Stp_GetLoanDetails(p_Serial varchar DEFAULT '', p_BranchSno integer DEFAULT 0,
                                   p_SeriesSno integer DEFAULT 0,
                                   OUT rc integer, OUT LoanSno integer, OUT LedType integer,
                                   OUT EntryType integer)
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_Count integer;
BEGIN
  SELECT count(*) INTO v_Count
  FROM ColLoanPayment
  WHERE upper(Loan_Serial) = upper(p_Serial)
    AND (p_BranchSno = 0 OR Loan_BranchSno = p_BranchSno)
    AND (p_SeriesSno = 0 OR Loan_SeriesSno = p_SeriesSno);
  IF v_Count > 1 THEN
    RAISE EXCEPTION 'Serial used by more than one Loan..';
  END IF;
  SELECT L.Loan_Sno, L.Loan_LedType, L.Loan_EntryType INTO LoanSno, LedType, EntryType
  FROM ColLoanPayment L
  WHERE upper(L.Loan_Serial) = upper(p_Serial)
    AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)
    AND (p_SeriesSno = 0 OR L.Loan_SeriesSno = p_SeriesSno);
  rc := CASE WHEN FOUND THEN 1 ELSE 0 END;
END
$$;
