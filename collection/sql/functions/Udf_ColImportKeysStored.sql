-- Which records of an import are stored already, in one call: p_Keys is a JSON array of
-- objects {i: the record's position, s: source, o: origin, n: record number, d: date,
-- h: digest, c: occurrence}. One row per position whose key ColImportKey holds, with the date
-- it was stored under (the key's own) and the receipt that holds it. With p_AnyDate a key
-- stored under another date only gives a row too, with that date (the earliest) and its
-- receipt: the same line read on another day, which may or may not be the same collection.
DROP FUNCTION IF EXISTS Udf_ColImportKeysStored;
CREATE FUNCTION Udf_ColImportKeysStored(p_Keys text, p_AnyDate boolean DEFAULT false)
RETURNS TABLE (Item_Index integer, Stored_Date integer, Stored_MasSno integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT K.i,
         (array_agg(X.Imp_Date ORDER BY X.Imp_Date = K.d DESC, X.Imp_Date))[1],
         (array_agg(X.Imp_MasSno ORDER BY X.Imp_Date = K.d DESC, X.Imp_Date))[1]
  FROM json_to_recordset(p_Keys::json) AS K(i integer, s text, o text, n text, d integer, h text, c integer)
  JOIN ColImportKey X
    ON X.Imp_Source = K.s AND X.Imp_Origin = K.o AND X.Imp_RecordNo = K.n
   AND X.Imp_Digest = K.h AND X.Imp_Occurrence = K.c
   AND (p_AnyDate OR X.Imp_Date = K.d)
  GROUP BY K.i, K.d
  ORDER BY K.i
$$;
