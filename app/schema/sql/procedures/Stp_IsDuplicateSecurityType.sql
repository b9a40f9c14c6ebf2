-- Refuses a match name that a security type already has; 0 when it is free.
DROP FUNCTION IF EXISTS Stp_IsDuplicateSecurityType;
CREATE FUNCTION Stp_IsDuplicateSecurityType(p_Security_mName varchar)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM GenSecurity_Type WHERE Security_mName = p_Security_mName) THEN
    RAISE EXCEPTION 'Already Exists..';
  END IF;
  RETURN 0;
END
$$;
