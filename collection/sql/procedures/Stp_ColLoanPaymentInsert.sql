-- Issues or alters a loan together with its accounts voucher. The voucher is stored first
-- (dated with the loan for a new loan, undated for an opening loan); the loan then takes the
-- number the voucher received as its serial, and the voucher's Ref_No the loan's key. A new
-- loan takes the branch of its series; an altered one keeps the branch of its first save.
-- A ledger type of 0 is worked out here: 1 when the party has no loan earlier by (date, key),
-- else 2.
DROP FUNCTION IF EXISTS Stp_ColLoanPaymentInsert;
CREATE FUNCTION Stp_ColLoanPaymentInsert(
  p_Loan_Sno integer, p_Loan_SeriesSno integer, p_Loan_Serial varchar, p_Loan_Date integer,
  p_Loan_EntryType integer, p_Loan_LedType integer, p_Loan_PartySno integer,
  p_Loan_Remarks varchar, p_Loan_Type integer, p_Loan_ColnDay integer, p_Loan_Amount numeric,
  p_Loan_Interest numeric, p_Loan_RcvdAmt numeric, p_Loan_DocChg numeric, p_Loan_PaidBy integer,
  p_Loan_TotDues integer, p_Loan_DueAmt numeric, p_Loan_DueStarts integer,
  p_Loan_DueMature integer, p_Loan_AgentSno integer, p_Loan_VchSno integer,
  p_Loan_Cancel boolean, p_Loan_CRemarks varchar, p_User_Sno integer, p_VchData text,
  p_BrkData text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
  v_Sno integer := p_Loan_Sno;
  v_VchSno integer := p_Loan_VchSno;
  v_Serial varchar := p_Loan_Serial;
  v_VchType integer;
  v_BranchSno integer;
  v_LedType integer := p_Loan_LedType;
  v_RcptAmt numeric;
BEGIN
  -- The row is locked and read in one step, so a receipt cannot slip in between the test below
  -- and the update.
  IF p_Loan_Sno <> 0 THEN
    SELECT Loan_RcptAmt INTO v_RcptAmt FROM ColLoanPayment WHERE Loan_Sno = p_Loan_Sno FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No Loan Found..';
    END IF;
    -- An alteration may not take the loan below what has already been collected on it.
    IF p_Loan_Amount + p_Loan_Interest - (p_Loan_RcvdAmt + v_RcptAmt) < 0 THEN
      RAISE EXCEPTION 'Loan Amount is less than the Amount Received..';
    END IF;
  END IF;
  IF coalesce(v_LedType, 0) = 0 THEN
    v_LedType := CASE WHEN EXISTS (
        SELECT 1 FROM ColLoanPayment
        WHERE Loan_PartySno = p_Loan_PartySno AND Loan_Sno <> p_Loan_Sno
          AND (Loan_Date, Loan_Sno) < (p_Loan_Date, CASE WHEN p_Loan_Sno = 0 THEN 2147483647 ELSE p_Loan_Sno END))
      THEN 2 ELSE 1 END;
  END IF;
  SELECT VchType_Sno, Branch_Sno INTO v_VchType, v_BranchSno
  FROM AccVchSeries_Table WHERE Series_Sno = p_Loan_SeriesSno;

  IF p_Loan_EntryType IN (1, 2) THEN
    v_VchSno := Stp_VoucherInsert(p_Loan_VchSno, v_VchType, p_Loan_SeriesSno, p_Loan_Serial,
                                  CASE WHEN p_Loan_EntryType = 1 THEN p_Loan_Date ELSE 0 END,
                                  0, 0, p_Loan_Remarks, p_Loan_Cancel, p_Loan_CRemarks,
                                  p_User_Sno, 0, p_VchData, p_BrkData);
    IF coalesce(v_VchSno, 0) = 0 THEN
      RAISE EXCEPTION 'Voucher not saved..';
    END IF;
    SELECT Vch_No INTO v_Serial FROM AccVoucher_Master WHERE Mas_Sno = v_VchSno;
  END IF;

  IF p_Loan_Sno = 0 THEN
    INSERT INTO ColLoanPayment (Loan_SeriesSno, Loan_Serial, Loan_Date, Loan_EntryType,
                                Loan_LedType, Loan_PartySno, Loan_Remarks, Loan_Type, Loan_ColnDay,
                                Loan_Amount, Loan_Interest, Loan_RcvdAmt, Loan_DocChg, Loan_PaidBy,
                                Loan_TotDues, Loan_DueAmt, Loan_DueStarts, Loan_DueMature,
                                Loan_AgentSno, Loan_VchSno, Loan_Cancel, Loan_CRemarks,
                                Loan_BranchSno, User_Sno)
    VALUES (p_Loan_SeriesSno, v_Serial, p_Loan_Date, p_Loan_EntryType, v_LedType,
            p_Loan_PartySno, p_Loan_Remarks, p_Loan_Type, p_Loan_ColnDay, p_Loan_Amount,
            p_Loan_Interest, p_Loan_RcvdAmt, p_Loan_DocChg, p_Loan_PaidBy, p_Loan_TotDues,
            p_Loan_DueAmt, p_Loan_DueStarts, p_Loan_DueMature, p_Loan_AgentSno, v_VchSno,
            p_Loan_Cancel, p_Loan_CRemarks, v_BranchSno, p_User_Sno)
    RETURNING Loan_Sno INTO v_Sno;
  ELSE
    UPDATE ColLoanPayment
    SET Loan_SeriesSno = p_Loan_SeriesSno, Loan_Serial = v_Serial, Loan_Date = p_Loan_Date,
        Loan_EntryType = p_Loan_EntryType, Loan_LedType = v_LedType,
        Loan_PartySno = p_Loan_PartySno, Loan_Remarks = p_Loan_Remarks, Loan_Type = p_Loan_Type,
        Loan_ColnDay = p_Loan_ColnDay, Loan_Amount = p_Loan_Amount,
        Loan_Interest = p_Loan_Interest, Loan_RcvdAmt = p_Loan_RcvdAmt,
        Loan_DocChg = p_Loan_DocChg, Loan_PaidBy = p_Loan_PaidBy, Loan_TotDues = p_Loan_TotDues,
        Loan_DueAmt = p_Loan_DueAmt, Loan_DueStarts = p_Loan_DueStarts,
        Loan_DueMature = p_Loan_DueMature, Loan_AgentSno = p_Loan_AgentSno,
        Loan_VchSno = v_VchSno, Loan_Cancel = p_Loan_Cancel, Loan_CRemarks = p_Loan_CRemarks,
        User_Sno = p_User_Sno
    WHERE Loan_Sno = p_Loan_Sno;
  END IF;

  UPDATE AccVoucher_Master SET Ref_No = v_Sno WHERE Mas_Sno = v_VchSno;
  RETURN v_Sno;
END
$$;
