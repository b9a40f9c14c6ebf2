-- Deletes a borrower group that no party of any branch uses; returns 1. p_DeleteAnyway is
-- accepted and changes nothing.
DROP FUNCTION IF EXISTS Stp_ColGroupMasterDelete;
CREATE FUNCTION Stp_ColGroupMasterDelete(p_Group_Sno integer, p_DeleteAnyway boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM ColPartyMaster WHERE Party_GroupSno = p_Group_Sno) THEN
    RAISE EXCEPTION 'Used in Party Master..';
  END IF;
  BEGIN
    DELETE FROM ColGroupMaster WHERE Group_Sno = p_Group_Sno;
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION 'Cant Delete Group..';
  END;
  RETURN 1;
END
$$;
