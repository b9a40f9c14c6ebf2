-- Stores a collection receipt with its voucher and lines, all or nothing. An alteration
-- (p_Mas_Sno not 0) replaces every line. Lines come from the RcptData document (ROOT/ROW with
-- LoanSno, RefNo, Amount, Default, Less) and are stored in document order. Returns the
-- receipt's key.
--
-- Two saves meeting on one receipt or one loan take turns instead of deadlocking or reading
-- stale balances: an alteration first locks its header row (as the delete does), then every
-- loan the receipt touches (its new lines and an alteration's old ones) is locked in one
-- statement in key order. Only then are the new lines tested, together per loan in document
-- order, against the loans' committed amounts with the alteration's old lines taken off; a
-- line that would take its loan past its total refuses the receipt with the party's name and
-- the loan's serial, before anything is written.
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
  v_Loans integer[];
  v_RefNos text[];
  v_Amounts numeric[];
  v_Defaults numeric[];
  v_Less numeric[];
  v_OverLoan integer;
  v_Retested boolean := false;
  v_Constraint text;
  v_Name text;
  v_Serial varchar(20);
BEGIN
  IF p_Mas_Sno <> 0 THEN
    PERFORM 1 FROM ColLoanReceipt_Master WHERE Mas_Sno = p_Mas_Sno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Receipt Found..';
    END IF;
  END IF;

  IF btrim(coalesce(p_RcptData, '')) <> '' THEN
    -- A reference takes its first 20 characters, as the line's column holds.
    SELECT array_agg(X.LoanSno ORDER BY X.Line), array_agg(left(X.RefNo, 20) ORDER BY X.Line),
           array_agg(X.Amount ORDER BY X.Line), array_agg(X."Default" ORDER BY X.Line),
           array_agg(X.Less ORDER BY X.Line)
    INTO v_Loans, v_RefNos, v_Amounts, v_Defaults, v_Less
    FROM XMLTABLE('/ROOT/ROW' PASSING xmlparse(DOCUMENT p_RcptData)
                  COLUMNS Line FOR ORDINALITY,
                          LoanSno integer PATH '@LoanSno',
                          RefNo text PATH '@RefNo',
                          Amount numeric PATH '@Amount',
                          "Default" numeric PATH '@Default',
                          Less numeric PATH '@Less') X;
  END IF;

  PERFORM 1 FROM ColLoanPayment L
  WHERE L.Loan_Sno IN (SELECT unnest(v_Loans)
                       UNION
                       SELECT D.Loan_Sno FROM ColLoanReceipt_Detail D WHERE D.Mas_Sno = p_Mas_Sno)
  ORDER BY L.Loan_Sno
  FOR UPDATE;

  LOOP
    -- The first line, in document order, whose loan's lines so far pass its total.
    SELECT R.Loan INTO v_OverLoan
    FROM (SELECT N.Loan, N.Line,
                 sum(N.Amount) OVER (PARTITION BY N.Loan ORDER BY N.Line) AS Running
          FROM unnest(v_Loans, v_Amounts) WITH ORDINALITY AS N(Loan, Amount, Line)) R
    JOIN ColLoanPayment L ON L.Loan_Sno = R.Loan
    LEFT JOIN (SELECT D.Loan_Sno, sum(D.Rcpt_Amount) AS Amount
               FROM ColLoanReceipt_Detail D WHERE D.Mas_Sno = p_Mas_Sno
               GROUP BY D.Loan_Sno) O ON O.Loan_Sno = R.Loan
    WHERE L.Loan_Amount + L.Loan_Interest
          - (L.Loan_RcvdAmt + L.Loan_RcptAmt - coalesce(O.Amount, 0) + R.Running) < 0
    ORDER BY R.Line
    LIMIT 1;
    EXIT WHEN v_OverLoan IS NOT NULL OR v_Retested;

    BEGIN
      SELECT VchType_Sno, Branch_Sno INTO v_VchType, v_BranchSno
      FROM AccVchSeries_Table WHERE Series_Sno = p_Rcpt_SeriesSno;

      v_VchSno := Stp_VoucherInsert(p_Rcpt_VchSno, v_VchType, p_Rcpt_SeriesSno, p_Vch_No,
                                    p_Rcpt_Date, 0, 0, p_Rcpt_Remarks, p_Rcpt_Cancel,
                                    p_Rcpt_CRemarks, p_Rcpt_UserSno, 0, p_VchData, p_BrkData);
      IF coalesce(v_VchSno, 0) = 0 THEN
        RAISE EXCEPTION 'Voucher not saved..';
      END IF;

      IF p_Mas_Sno = 0 THEN
        INSERT INTO ColLoanReceipt_Master (Rcpt_SeriesSno, Rcpt_Date, Rcpt_AgentSno,
                                           Rcpt_AreaSno, Rcpt_ExcessAmt, Rcpt_Total,
                                           Rcpt_VchSno, Rcpt_Cancel, Rcpt_CRemarks,
                                           Rcpt_UserSno, Rcpt_BranchSno)
        VALUES (p_Rcpt_SeriesSno, p_Rcpt_Date, p_Rcpt_AgentSno, p_Rcpt_AreaSno,
                p_Rcpt_ExcessAmt, p_Rcpt_Total, v_VchSno, p_Rcpt_Cancel, p_Rcpt_CRemarks,
                p_Rcpt_UserSno, v_BranchSno)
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
        EXCEPTION
          WHEN deadlock_detected OR serialization_failure THEN RAISE;
          WHEN OTHERS THEN RAISE EXCEPTION 'Cant Delete Receipt Detail..';
        END;
      END IF;

      INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_RefNo, Rcpt_Amount,
                                         Rcpt_Default, Rcpt_Less)
      SELECT v_Sno, N.Loan, N.RefNo, N.Amount, N.Def, N.Less
      FROM unnest(v_Loans, v_RefNos, v_Amounts, v_Defaults, v_Less)
           WITH ORDINALITY AS N(Loan, RefNo, Amount, Def, Less, Line)
      ORDER BY N.Line;

      UPDATE AccVoucher_Master SET Ref_No = v_Sno WHERE Mas_Sno = v_VchSno;
      RETURN v_Sno;
    EXCEPTION WHEN check_violation THEN
      -- A writer the locks did not hold back took a loan past its total: everything above is
      -- undone, and the test runs once more on what that writer committed to name the line.
      GET STACKED DIAGNOSTICS v_Constraint = CONSTRAINT_NAME;
      IF lower(v_Constraint) <> 'ck_colloanpayment' THEN
        RAISE;
      END IF;
      v_Retested := true;
    END;
  END LOOP;

  -- The name whole, as it holds its letters: a cut could end inside a letter.
  SELECT V.Led_Name, left(V.Loan_Serial, 20) INTO v_Name, v_Serial
  FROM Vi_ColLoanPayment V WHERE V.Loan_Sno = coalesce(v_OverLoan, v_Loans[1]);
  RAISE EXCEPTION '%', 'Receipt Amt exceed than the Loan Amt..Party Name : '
                       || coalesce(v_Name, '') || '  Serial : ' || coalesce(v_Serial, '');
END
$$;
