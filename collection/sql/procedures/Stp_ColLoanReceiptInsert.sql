-- Stores a collection receipt with its voucher and lines, all or nothing. An alteration
-- (p_Mas_Sno not 0) replaces every line, the old ones leaving first so their amounts are off
-- the loans before any new line is tested. Lines come from the RcptData document (ROOT/ROW
-- with LoanSno, RefNo, Amount, Default, Less) in document order; a line that would take its
-- loan past its total is refused with the party's name and the loan's serial, and later lines
-- of the same loan are tested against what the earlier ones left. Returns the receipt's key.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptInsert;
CREATE FUNCTION Stp_ColLoanReceiptInsert(
  p_Mas_Sno integer, p_Rcpt_SeriesSno integer, p_Vch_No varchar, p_Rcpt_Date integer,
  p_Rcpt_AgentSno integer, p_Rcpt_AreaSno integer, p_Rcpt_ExcessAmt numeric,
  p_Rcpt_Total numeric, p_Rcpt_Remarks varchar, p_Rcpt_VchSno integer, p_Rcpt_Cancel boolean,
  p_Rcpt_CRemarks varchar, p_Rcpt_UserSno integer, p_RcptData text, p_VchData text,
  p_BrkData text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Mas_Sno;
  v_VchSno integer;
  v_VchType integer;
  v_BranchSno integer;
  v_Line record;
  v_Name varchar(50);
  v_Serial varchar(20);
BEGIN
  IF p_Mas_Sno <> 0 AND NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master
                                    WHERE Mas_Sno = p_Mas_Sno) THEN
    RAISE EXCEPTION 'No Receipt Found..';
  END IF;
  -- Every loan the receipt touches (its new lines and an alteration's old ones) is locked
  -- first, in key order: receipts meeting on the same loans wait for one another instead of
  -- deadlocking, and the balance test below reads loans no one else can change before this
  -- commits, so it refuses with its own text rather than the check constraint's.
  PERFORM 1 FROM ColLoanPayment L
  WHERE L.Loan_Sno IN (SELECT X.LoanSno
                       FROM XMLTABLE('/ROOT/ROW'
                                     PASSING xmlparse(DOCUMENT CASE WHEN btrim(coalesce(p_RcptData, '')) <> ''
                                                                    THEN p_RcptData ELSE '<ROOT/>' END)
                                     COLUMNS LoanSno integer PATH '@LoanSno') X)
     OR L.Loan_Sno IN (SELECT D.Loan_Sno FROM ColLoanReceipt_Detail D WHERE D.Mas_Sno = p_Mas_Sno)
  ORDER BY L.Loan_Sno
  FOR UPDATE;

  SELECT VchType_Sno, Branch_Sno INTO v_VchType, v_BranchSno
  FROM AccVchSeries_Table WHERE Series_Sno = p_Rcpt_SeriesSno;

  v_VchSno := Stp_VoucherInsert(p_Rcpt_VchSno, v_VchType, p_Rcpt_SeriesSno, p_Vch_No,
                                p_Rcpt_Date, 0, 0, p_Rcpt_Remarks, p_Rcpt_Cancel,
                                p_Rcpt_CRemarks, p_Rcpt_UserSno, 0, p_VchData, p_BrkData);
  IF coalesce(v_VchSno, 0) = 0 THEN
    RAISE EXCEPTION 'Voucher not saved..';
  END IF;

  IF p_Mas_Sno = 0 THEN
    INSERT INTO ColLoanReceipt_Master (Rcpt_SeriesSno, Rcpt_Date, Rcpt_AgentSno, Rcpt_AreaSno,
                                       Rcpt_ExcessAmt, Rcpt_Total, Rcpt_VchSno, Rcpt_Cancel,
                                       Rcpt_CRemarks, Rcpt_UserSno, Rcpt_BranchSno)
    VALUES (p_Rcpt_SeriesSno, p_Rcpt_Date, p_Rcpt_AgentSno, p_Rcpt_AreaSno, p_Rcpt_ExcessAmt,
            p_Rcpt_Total, v_VchSno, p_Rcpt_Cancel, p_Rcpt_CRemarks, p_Rcpt_UserSno, v_BranchSno)
    RETURNING Mas_Sno INTO v_Sno;
  ELSE
    UPDATE ColLoanReceipt_Master
    SET Rcpt_SeriesSno = p_Rcpt_SeriesSno, Rcpt_Date = p_Rcpt_Date,
        Rcpt_AgentSno = p_Rcpt_AgentSno, Rcpt_AreaSno = p_Rcpt_AreaSno,
        Rcpt_ExcessAmt = p_Rcpt_ExcessAmt, Rcpt_Total = p_Rcpt_Total, Rcpt_VchSno = v_VchSno,
        Rcpt_Cancel = p_Rcpt_Cancel, Rcpt_CRemarks = p_Rcpt_CRemarks,
        Rcpt_UserSno = p_Rcpt_UserSno
    WHERE Mas_Sno = p_Mas_Sno;
    BEGIN
      IF Stp_ColLoanReceiptDetailDelete(p_Mas_Sno) = 0 THEN
        RAISE EXCEPTION 'lines not removed';
      END IF;
    EXCEPTION WHEN OTHERS THEN
      RAISE EXCEPTION 'Cant Delete Receipt Detail..';
    END;
  END IF;

  IF btrim(coalesce(p_RcptData, '')) <> '' THEN
    FOR v_Line IN
      -- A reference takes its first 20 characters, as the line's column holds.
      SELECT X.LoanSno, left(X.RefNo, 20) AS RefNo, X.Amount, X."Default", X.Less
      FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_RcptData)
                    COLUMNS Sno FOR ORDINALITY,
                            LoanSno integer PATH '@LoanSno',
                            RefNo text PATH '@RefNo',
                            Amount numeric PATH '@Amount',
                            "Default" numeric PATH '@Default',
                            Less numeric PATH '@Less') X
      ORDER BY X.Sno
    LOOP
      IF EXISTS (SELECT 1 FROM ColLoanPayment L
                 WHERE L.Loan_Sno = v_Line.LoanSno
                   AND L.Loan_Amount + L.Loan_Interest
                       - (L.Loan_RcvdAmt + L.Loan_RcptAmt + v_Line.Amount) < 0) THEN
        SELECT left(V.Led_Name, 50), left(V.Loan_Serial, 20) INTO v_Name, v_Serial
        FROM Vi_ColLoanPayment V WHERE V.Loan_Sno = v_Line.LoanSno;
        RAISE EXCEPTION '%', left('Receipt Amt exceed than the Loan Amt..Party Name : '
                                  || coalesce(v_Name, '') || '  Serial : '
                                  || coalesce(v_Serial, ''), 200);
      END IF;
      IF Stp_ColLoanReceiptDetailInsert(0, v_Sno, v_Line.LoanSno, v_Line.RefNo, v_Line.Amount,
                                        v_Line."Default", v_Line.Less) = 0 THEN
        RAISE EXCEPTION 'Receipt line not saved..';
      END IF;
    END LOOP;
  END IF;

  UPDATE AccVoucher_Master SET Ref_No = v_Sno WHERE Mas_Sno = v_VchSno;
  RETURN v_Sno;
END
$$;
