-- The whole seconds before the user of the company may try a password again; 0 when now.
-- p_Now is the time of the try (ISO 8601 text), null for the server's clock, which every desk
-- shares.
DROP FUNCTION IF EXISTS Stp_LoginWait;
CREATE FUNCTION Stp_LoginWait(p_c_No integer, p_User_mName varchar, p_Now text)
RETURNS integer
LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT greatest(0, ceil(extract(epoch FROM t.Next_Try - coalesce(p_Now::timestamptz, clock_timestamp()))))::integer
                   FROM LoginTries t WHERE t.c_No = p_c_No AND t.User_mName = p_User_mName), 0);
$$;
