-- The match name of a text: its ASCII letters and digits, upper-cased; everything else
-- (blanks, punctuation, accented letters) is dropped. Only the first 500 characters count.
-- Null gives the empty text.
DROP FUNCTION IF EXISTS Udf_MTrim;
CREATE FUNCTION Udf_MTrim(p_StrData varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT upper(regexp_replace(coalesce(left(p_StrData, 500), ''), '[^0-9A-Za-z]', '', 'g'));
$$;
