-- The loan settings with the branch's photo folder; no row for a branch without a folder row.
DROP FUNCTION IF EXISTS Stp_ColLoanSetupDisplay;
CREATE FUNCTION Stp_ColLoanSetupDisplay(p_BranchSno integer)
RETURNS SETOF Vi_ColLoanSetup
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Vi_ColLoanSetup V WHERE V.Branch_Sno = p_BranchSno
$$;
