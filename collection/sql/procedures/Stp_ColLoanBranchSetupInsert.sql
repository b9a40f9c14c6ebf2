-- Stores a branch's photo folder row (p_Setup_Sno 0 creates it) or replaces one; returns its key.
DROP FUNCTION IF EXISTS Stp_ColLoanBranchSetupInsert;
CREATE FUNCTION Stp_ColLoanBranchSetupInsert(p_Setup_Sno integer, p_Branch_Sno integer,
                                             p_ImagePath varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Setup_Sno;
BEGIN
  IF p_Setup_Sno = 0 THEN
    INSERT INTO ColLoanBranchSetup (Branch_Sno, ImagePath) VALUES (p_Branch_Sno, p_ImagePath)
    RETURNING Setup_Sno INTO v_Sno;
  ELSE
    UPDATE ColLoanBranchSetup SET Branch_Sno = p_Branch_Sno, ImagePath = p_ImagePath
    WHERE Setup_Sno = p_Setup_Sno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Branch Setup Found..';
    END IF;
  END IF;
  RETURN v_Sno;
END
$$;
