-- The loans an import names, in one call: p_Keys is a JSON array of texts, serials (letter case
-- ignored) when p_BySerial, else loan keys. Each distinct key gives one row: how many loans of
-- the branch it names, and when exactly one, that loan's figures and its party's ledger. A key
-- naming none or several gives Loan_Sno 0 and null figures; a loan key that is not a whole
-- number names none.
DROP FUNCTION IF EXISTS Udf_ColLoanLookup;
CREATE FUNCTION Udf_ColLoanLookup(p_Keys text, p_BySerial boolean, p_BranchSno integer)
RETURNS TABLE (Item_Key text, Loan_Count integer, Loan_Sno integer, Loan_Serial varchar,
               Led_Sno integer, Led_Name varchar, Loan_Total numeric, Loan_RcvdAmt numeric,
               Loan_RcptAmt numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  WITH K AS (
    SELECT DISTINCT k.value AS Item_Key,
           CASE WHEN k.value ~ '^\s*[0-9]{1,9}\s*$' THEN trim(k.value)::integer END AS Item_Sno
    FROM json_array_elements_text(p_Keys::json) AS k(value)
  ),
  Hits AS (
    SELECT K.Item_Key, L.Loan_Sno
    FROM K JOIN ColLoanPayment L ON upper(L.Loan_Serial) = upper(K.Item_Key)
    WHERE p_BySerial AND L.Loan_BranchSno = p_BranchSno
    UNION ALL
    SELECT K.Item_Key, L.Loan_Sno
    FROM K JOIN ColLoanPayment L ON L.Loan_Sno = K.Item_Sno
    WHERE NOT p_BySerial AND L.Loan_BranchSno = p_BranchSno
  ),
  Counted AS (
    SELECT H.Item_Key, count(*)::integer AS Hits, min(H.Loan_Sno) AS Loan_Sno
    FROM Hits H GROUP BY H.Item_Key
  )
  SELECT K.Item_Key, coalesce(C.Hits, 0), coalesce(L.Loan_Sno, 0), L.Loan_Serial,
         B.Led_Sno, B.Led_Name, L.Loan_Amount + L.Loan_Interest, L.Loan_RcvdAmt, L.Loan_RcptAmt
  FROM K
  LEFT JOIN Counted C ON C.Item_Key = K.Item_Key
  LEFT JOIN ColLoanPayment L ON L.Loan_Sno = C.Loan_Sno AND C.Hits = 1
  LEFT JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
  LEFT JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
$$;
