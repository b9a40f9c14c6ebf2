-- Which records of an import are stored already, in one call: p_Keys is a JSON array of
-- objects {i: the record's position, s: source, o: origin, n: record number, d: date,
-- h: digest, c: occurrence}; one row per position whose key ColImportKey holds.
DROP FUNCTION IF EXISTS Udf_ColImportKeysStored;
CREATE FUNCTION Udf_ColImportKeysStored(p_Keys text)
RETURNS TABLE (Item_Index integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT K.i
  FROM json_to_recordset(p_Keys::json) AS K(i integer, s text, o text, n text, d integer, h text, c integer)
  WHERE EXISTS (SELECT 1 FROM ColImportKey X
                WHERE X.Imp_Source = K.s AND X.Imp_Origin = K.o AND X.Imp_RecordNo = K.n
                  AND X.Imp_Date = K.d AND X.Imp_Digest = K.h AND X.Imp_Occurrence = K.c)
  ORDER BY K.i
$$;
