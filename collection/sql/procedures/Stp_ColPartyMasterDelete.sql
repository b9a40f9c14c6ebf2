-- Deletes a party that has no loan, with its accounts ledger, together or not at all.
DROP FUNCTION IF EXISTS Stp_ColPartyMasterDelete;
CREATE FUNCTION Stp_ColPartyMasterDelete(p_PartySno integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_LedSno integer;
BEGIN
  IF EXISTS (SELECT 1 FROM ColLoanPayment WHERE Loan_PartySno = p_PartySno) THEN
    RAISE EXCEPTION 'Having Loan..';
  END IF;
  SELECT Party_LedSno INTO v_LedSno FROM ColPartyMaster WHERE Party_Sno = p_PartySno;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No Party Found..';
  END IF;
  BEGIN
    DELETE FROM ColPartyMaster WHERE Party_Sno = p_PartySno;
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION 'Cant Delete Party..';
  END;
  BEGIN
    PERFORM Stp_LedgerDelete(v_LedSno);
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION 'Problem in deleting ledger..';
  END;
  RETURN 1;
END
$$;
