-- The serial of the group with this match name (the lowest when several), 0 when none.
DROP FUNCTION IF EXISTS Stp_GetGroupSno;
CREATE FUNCTION Stp_GetGroupSno(p_mValue varchar DEFAULT '')
RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(min(Group_Sno), 0) FROM ColGroupMaster WHERE Group_mName = p_mValue
$$;
