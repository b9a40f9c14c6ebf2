-- Every loan of one party, one row each.
DROP FUNCTION IF EXISTS Stp_ColPartyHistory;
CREATE FUNCTION Stp_ColPartyHistory(p_PartySno integer)
RETURNS SETOF Vi_ColLoanPayment
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT * FROM Vi_ColLoanPayment V WHERE V.Party_Sno = p_PartySno ORDER BY V.Loan_Sno
$$;
