-- The key of the loan of a branch (and series, unless 0) with this serial, letter case
-- ignored; 0 when none. A serial that names several loans there is refused rather than
-- answered with any one of them.
DROP FUNCTION IF EXISTS Stp_GetLoanSno;
CREATE FUNCTION Stp_GetLoanSno(p_Serial varchar DEFAULT '', p_BranchSno integer DEFAULT 0,
                               p_SeriesSno integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_Count integer;
  v_Sno integer;
BEGIN
  SELECT count(*), min(Loan_Sno) INTO v_Count, v_Sno
  FROM ColLoanPayment
  WHERE upper(Loan_Serial) = upper(p_Serial) AND Loan_BranchSno = p_BranchSno
    AND (p_SeriesSno = 0 OR Loan_SeriesSno = p_SeriesSno);
  IF v_Count > 1 THEN
    RAISE EXCEPTION 'Serial used by more than one Loan..';
  END IF;
  RETURN coalesce(v_Sno, 0);
END
$$;
