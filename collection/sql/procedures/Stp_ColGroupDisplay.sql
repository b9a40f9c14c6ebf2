-- Every borrower group (p_GroupSno 0) or the one of that serial, all columns.
DROP FUNCTION IF EXISTS Stp_ColGroupDisplay;
CREATE FUNCTION Stp_ColGroupDisplay(p_GroupSno integer DEFAULT 0)
RETURNS SETOF ColGroupMaster
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM ColGroupMaster WHERE p_GroupSno = 0 OR Group_Sno = p_GroupSno
$$;
