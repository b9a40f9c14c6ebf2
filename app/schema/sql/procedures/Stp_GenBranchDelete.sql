-- Deletes a branch with the rows that hang on it, or refuses: a branch with vouchers, one
-- that another record still names, or a number that names no branch. All or nothing.
-- p_DeleteAnyway is accepted and changes nothing.
DROP FUNCTION IF EXISTS Stp_GenBranchDelete;
CREATE FUNCTION Stp_GenBranchDelete(p_Branch_Sno integer, p_DeleteAnyway boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM Vi_VoucherMaster WHERE Branch_Sno = p_Branch_Sno) THEN
    RAISE EXCEPTION 'Having Transaction..';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM GenBranch WHERE Branch_Sno = p_Branch_Sno) THEN
    RAISE EXCEPTION 'No Branch Found..';
  END IF;
  BEGIN
    DELETE FROM AccLedger_Branch WHERE Branch_Sno = p_Branch_Sno;
    DELETE FROM GenUser_Branch WHERE Branch_Sno = p_Branch_Sno;
    DELETE FROM AccVchSeries_Table WHERE Branch_Sno = p_Branch_Sno;
    DELETE FROM ColLoanBranchSetup WHERE Branch_Sno = p_Branch_Sno;
    DELETE FROM GenBranch WHERE Branch_Sno = p_Branch_Sno;
  EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'Branch was used in Master..';
  END;
  RETURN 1;
END
$$;
