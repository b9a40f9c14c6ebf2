-- The match name of a text, the program's KeyText: the letters, marks and digits of every
-- script, upper-cased, in NFC; blanks and punctuation are dropped. Only the first 500
-- characters count. Null gives the empty text; a name holding characters newer than the
-- server's Unicode tables gives null, since only the program can key it.
DROP FUNCTION IF EXISTS Udf_MTrim;
CREATE FUNCTION Udf_MTrim(p_StrData varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT {{MatchKey p_StrData}};
$$;
