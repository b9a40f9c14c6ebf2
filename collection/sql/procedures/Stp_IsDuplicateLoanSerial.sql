-- 1 when a loan already has this serial (letter case ignored), in the series given or, with
-- series 0, in any series; else 0.
DROP FUNCTION IF EXISTS Stp_IsDuplicateLoanSerial;
CREATE FUNCTION Stp_IsDuplicateLoanSerial(p_Serial varchar, p_SeriesSno integer DEFAULT 0)
RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM ColLoanPayment
                           WHERE upper(Loan_Serial) = upper(p_Serial)
                             AND (p_SeriesSno = 0 OR Loan_SeriesSno = p_SeriesSno))
              THEN 1 ELSE 0 END
$$;
