-- The number's text left-filled with zeros to p_Digit characters (never more than nine
-- zeros added); a number already that wide or wider is never cut.
DROP FUNCTION IF EXISTS Udf_PreFill;
CREATE FUNCTION Udf_PreFill(p_Input integer, p_Digit integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN length(p_Input::text) < p_Digit
              THEN right('000000000' || p_Input::text, p_Digit)
              ELSE p_Input::text
         END;
$$;
