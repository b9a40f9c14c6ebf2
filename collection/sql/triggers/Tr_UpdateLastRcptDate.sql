-- Keeps each loan's Loan_LastRcptDate equal to the latest day of a receipt holding a line of it
-- (0: none), so the pending dues as on today read it from the loan instead of from every line.
-- Once per statement, over the lines or receipts it changed: new lines can only move their
-- loans' day on; lines removed or moved, and receipts given another day, have their loans'
-- days counted again from the lines that remain. The loans were locked by the receipt's save
-- before its lines changed, so this takes no lock of its own.
DROP FUNCTION IF EXISTS Tr_RaiseLastRcptDate CASCADE;
CREATE FUNCTION Tr_RaiseLastRcptDate() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ColLoanPayment L SET Loan_LastRcptDate = X.Day
  FROM (SELECT A.Loan_Sno, max(M.Rcpt_Date) AS Day
        FROM Added A JOIN ColLoanReceipt_Master M ON M.Mas_Sno = A.Mas_Sno
        GROUP BY A.Loan_Sno) X
  WHERE L.Loan_Sno = X.Loan_Sno AND L.Loan_LastRcptDate < X.Day;
  RETURN NULL;
END
$$;

DROP FUNCTION IF EXISTS Tr_RecountLastRcptDate CASCADE;
CREATE FUNCTION Tr_RecountLastRcptDate() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_Loans integer[];
BEGIN
  IF TG_TABLE_NAME = 'colloanreceipt_master' THEN
    SELECT array_agg(DISTINCT D.Loan_Sno) INTO v_Loans
    FROM Removed O
    JOIN Added N ON N.Mas_Sno = O.Mas_Sno AND N.Rcpt_Date <> O.Rcpt_Date
    JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = N.Mas_Sno;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT O.Loan_Sno) INTO v_Loans FROM Removed O;
  ELSE
    SELECT array_agg(DISTINCT C.Loan_Sno) INTO v_Loans
    FROM Removed O
    JOIN Added N ON N.Det_Sno = O.Det_Sno
                AND (N.Loan_Sno, N.Mas_Sno) IS DISTINCT FROM (O.Loan_Sno, O.Mas_Sno)
    CROSS JOIN LATERAL (VALUES (O.Loan_Sno), (N.Loan_Sno)) AS C(Loan_Sno);
  END IF;
  IF v_Loans IS NULL THEN
    RETURN NULL;
  END IF;
  UPDATE ColLoanPayment L SET Loan_LastRcptDate = X.Day
  FROM (SELECT K.Loan_Sno,
               coalesce((SELECT max(M.Rcpt_Date)
                         FROM ColLoanReceipt_Detail D
                         JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
                         WHERE D.Loan_Sno = K.Loan_Sno), 0) AS Day
        FROM unnest(v_Loans) AS K(Loan_Sno)) X
  WHERE L.Loan_Sno = X.Loan_Sno AND L.Loan_LastRcptDate <> X.Day;
  RETURN NULL;
END
$$;

CREATE TRIGGER Tr_RaiseLastRcptDate
AFTER INSERT ON ColLoanReceipt_Detail REFERENCING NEW TABLE AS Added
FOR EACH STATEMENT EXECUTE FUNCTION Tr_RaiseLastRcptDate();
CREATE TRIGGER Tr_RecountLastRcptDate_Lines
AFTER DELETE ON ColLoanReceipt_Detail REFERENCING OLD TABLE AS Removed
FOR EACH STATEMENT EXECUTE FUNCTION Tr_RecountLastRcptDate();
CREATE TRIGGER Tr_RecountLastRcptDate_MovedLines
AFTER UPDATE ON ColLoanReceipt_Detail REFERENCING OLD TABLE AS Removed NEW TABLE AS Added
FOR EACH STATEMENT EXECUTE FUNCTION Tr_RecountLastRcptDate();
CREATE TRIGGER Tr_RecountLastRcptDate_Days
AFTER UPDATE ON ColLoanReceipt_Master REFERENCING OLD TABLE AS Removed NEW TABLE AS Added
FOR EACH STATEMENT EXECUTE FUNCTION Tr_RecountLastRcptDate();
