-- Which lines of an import match collections already stored, by any road: the same loan, the
-- same receipt date and the same amount (the line's amount, default and add/less together).
-- p_Lines is a JSON array of {i: the line's position, l: loan key, d: date, t: total,
-- k: true for a line this import knows is stored already (its own key found)}. Equal lines
-- are paired one for one with equal stored collections, in line order and the collections' own
-- order: with two such collections stored, the first two equal lines match and a third does
-- not; the lines known stored are paired first. p_ExceptMasSno leaves one receipt out (the one
-- being altered). One row per matching line not known stored, with the receipt holding the
-- collection it was paired with.
DROP FUNCTION IF EXISTS Udf_ColStoredCollections;
CREATE FUNCTION Udf_ColStoredCollections(p_Lines text, p_ExceptMasSno integer DEFAULT 0)
RETURNS TABLE (Item_Index integer, Mas_Sno integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH L AS (
    SELECT J.i, J.l, J.d, J.t, coalesce(J.k, false) AS k,
           row_number() OVER (PARTITION BY J.l, J.d, J.t ORDER BY coalesce(J.k, false) DESC, J.i) AS n
    FROM json_to_recordset(p_Lines::json) AS J(i integer, l integer, d integer, t numeric, k boolean)
  ),
  S AS (
    SELECT D.Loan_Sno, M.Rcpt_Date, D.Rcpt_Amount + D.Rcpt_Default + D.Rcpt_Less AS Total, D.Mas_Sno,
           row_number() OVER (PARTITION BY D.Loan_Sno, M.Rcpt_Date, D.Rcpt_Amount + D.Rcpt_Default + D.Rcpt_Less
                              ORDER BY D.Det_Sno) AS n
    FROM ColLoanReceipt_Detail D
    JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
    WHERE D.Loan_Sno IN (SELECT L.l FROM L)
      AND NOT M.Rcpt_Cancel AND M.Mas_Sno <> coalesce(p_ExceptMasSno, 0)
  )
  SELECT L.i, S.Mas_Sno
  FROM L JOIN S ON S.Loan_Sno = L.l AND S.Rcpt_Date = L.d AND S.Total = L.t AND S.n = L.n
  WHERE NOT L.k
  ORDER BY L.i
$$;
