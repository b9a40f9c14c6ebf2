-- Counts a wrong password of the user of the company. Five cost nothing; from then on each
-- further try has to wait twice as long as the one before (1 s, 2 s, 4 s ... at most 30 s).
-- Answers the seconds the next try has to wait. p_Now as in Stp_LoginWait.
DROP FUNCTION IF EXISTS Stp_LoginFailed;
CREATE FUNCTION Stp_LoginFailed(p_c_No integer, p_User_mName varchar, p_Now text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Failures integer;
  v_Wait integer := 0;
BEGIN
  INSERT INTO LoginTries AS t (c_No, User_mName, Failures) VALUES (p_c_No, p_User_mName, 1)
  ON CONFLICT (c_No, User_mName) DO UPDATE SET Failures = t.Failures + 1
  RETURNING t.Failures INTO v_Failures;
  IF v_Failures >= 5 THEN
    v_Wait := least(1 << least(v_Failures - 5, 5), 30);
    UPDATE LoginTries
    SET Next_Try = coalesce(p_Now::timestamptz, clock_timestamp()) + make_interval(secs => v_Wait)
    WHERE c_No = p_c_No AND User_mName = p_User_mName;
  END IF;
  RETURN v_Wait;
END
$$;
