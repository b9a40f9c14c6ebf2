-- Stores the keys of the records an import took, inside the import's transaction: p_Keys as
-- Udf_ColImportKeysStored reads it, each with m, the receipt that holds the record (0: none).
-- A key stored already (another run took the record in the meantime) refuses the whole import.
DROP FUNCTION IF EXISTS Stp_ColImportKeyInsert;
CREATE FUNCTION Stp_ColImportKeyInsert(p_Keys text)
RETURNS integer
LANGUAGE plpgsql
AS $$
BEGIN
  INSERT INTO ColImportKey (Imp_Source, Imp_Origin, Imp_RecordNo, Imp_Date, Imp_Digest, Imp_Occurrence,
                            Imp_MasSno)
  SELECT K.s, K.o, K.n, K.d, K.h, K.c, coalesce(K.m, 0)
  FROM json_to_recordset(p_Keys::json) AS K(s text, o text, n text, d integer, h text, c integer, m integer);
  RETURN 1;
END
$$;
