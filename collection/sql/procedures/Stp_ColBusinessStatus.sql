-- The figures in one row, from one statement: a query a function returns may use the server's
-- parallel workers, where a SELECT INTO never does.
DROP FUNCTION IF EXISTS Stp_ColBusinessStatusFigures;
CREATE FUNCTION Stp_ColBusinessStatusFigures(
  p_FromDt integer, p_ToDt integer, p_LoanType integer, p_Status integer, p_BranchSno integer)
RETURNS TABLE (Opn1 numeric, Rcpt1 numeric, N1 bigint, Opn2 numeric, Rcpt2 numeric, N2 bigint,
               Opn3 numeric, Rcpt3 numeric, N3 bigint, TermAmt numeric, TermN bigint,
               NippuAmt numeric, NippuN bigint, IssuedPaid numeric, IssuedRcpt numeric,
               IssuedN bigint, IssuedAmount numeric, IssuedInterest numeric)
-- Planned with the period on every call: from the sixth call on, a session would otherwise keep
-- a generic plan that takes the period's issued loans for a few hundred and looks up each one's
-- lines by index (5 s instead of 0.6 on a year of the large book).
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  RETURN QUERY
  WITH Base AS (
    SELECT * FROM Udf_ColBusinessStatus(p_FromDt, p_ToDt, p_LoanType, p_Status, p_BranchSno)),
  -- Not materialized: the planner then sees the loans table itself, with its statistics, and
  -- joins the period's lines to the issued loans by hash; through a materialized list it took
  -- the loans for a couple of hundred and looked up each one's lines by index, seconds on a
  -- large book.
  Issued AS NOT MATERIALIZED (
    SELECT L.Loan_Sno, L.Loan_Amount, L.Loan_Interest, L.Loan_RcvdAmt
    FROM ColLoanPayment L
    WHERE L.Loan_Date BETWEEN p_FromDt AND p_ToDt
      AND (p_LoanType = 0 OR L.Loan_Type = p_LoanType)
      AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno)),
  Opening AS (
    SELECT
      coalesce(sum(B.OpnBalance) FILTER (WHERE B.Status = 1), 0) AS Opn1,
      coalesce(sum(B.Rcpt_Amount) FILTER (WHERE B.Status = 1), 0) AS Rcpt1,
      count(*) FILTER (WHERE B.Status = 1) AS N1,
      coalesce(sum(B.OpnBalance) FILTER (WHERE B.Status = 2), 0) AS Opn2,
      coalesce(sum(B.Rcpt_Amount) FILTER (WHERE B.Status = 2), 0) AS Rcpt2,
      count(*) FILTER (WHERE B.Status = 2) AS N2,
      coalesce(sum(B.OpnBalance) FILTER (WHERE B.Status = 3), 0) AS Opn3,
      coalesce(sum(B.Rcpt_Amount) FILTER (WHERE B.Status = 3), 0) AS Rcpt3,
      count(*) FILTER (WHERE B.Status = 3) AS N3,
      coalesce(sum(B.OpnBalance - B.Rcpt_Amount)
                 FILTER (WHERE B.Loan_DueMature BETWEEN p_FromDt AND p_ToDt), 0) AS TermAmt,
      count(*) FILTER (WHERE B.Loan_DueMature BETWEEN p_FromDt AND p_ToDt) AS TermN,
      coalesce(sum(B.OpnBalance - B.Rcpt_Amount)
                 FILTER (WHERE B.Loan_NippuOn BETWEEN p_FromDt AND p_ToDt), 0) AS NippuAmt,
      count(*) FILTER (WHERE B.Loan_NippuOn BETWEEN p_FromDt AND p_ToDt) AS NippuN
    FROM Base B),
  IssuedSums AS (
    SELECT coalesce(sum(I.Loan_Amount + I.Loan_Interest - I.Loan_RcvdAmt), 0) AS IssuedPaid,
           count(*) AS IssuedN,
           coalesce(sum(I.Loan_Amount), 0) AS IssuedAmount,
           coalesce(sum(I.Loan_Interest), 0) AS IssuedInterest
    FROM Issued I),
  IssuedReceipts AS (
    SELECT coalesce(sum(D.Rcpt_Amount), 0) AS IssuedRcpt
    FROM ColLoanReceipt_Detail D
    JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
    JOIN Issued I ON I.Loan_Sno = D.Loan_Sno
    WHERE M.Rcpt_Date BETWEEN p_FromDt AND p_ToDt
      AND (p_BranchSno = 0 OR M.Rcpt_BranchSno = p_BranchSno))
  SELECT O.Opn1, O.Rcpt1, O.N1, O.Opn2, O.Rcpt2, O.N2, O.Opn3, O.Rcpt3, O.N3, O.TermAmt, O.TermN,
         O.NippuAmt, O.NippuN, S.IssuedPaid, R.IssuedRcpt, S.IssuedN, S.IssuedAmount, S.IssuedInterest
  FROM Opening O CROSS JOIN IssuedSums S CROSS JOIN IssuedReceipts R;
END
$$;

-- The business status of a period, four result sets: the loans open at its start by state
-- (always three rows, states 1 to 3), the loans issued in it (state 4), and the balances that
-- moved to Terminate and to Nippu in it. Every figure comes from one statement over one base,
-- so the four sets agree with each other even while receipts are being saved.
DROP FUNCTION IF EXISTS Stp_ColBusinessStatus;
CREATE FUNCTION Stp_ColBusinessStatus(
  p_FromDt integer DEFAULT 0, p_ToDt integer DEFAULT 99999, p_LoanType integer DEFAULT 0,
  p_Status integer DEFAULT 0, p_BranchSno integer DEFAULT 0)
RETURNS SETOF refcursor
LANGUAGE plpgsql AS $$
DECLARE
  f record;
  opening refcursor;
  issued refcursor;
  toTerm refcursor;
  toNippu refcursor;
BEGIN
  SELECT * INTO f FROM Stp_ColBusinessStatusFigures(p_FromDt, p_ToDt, p_LoanType, p_Status, p_BranchSno);

  OPEN opening FOR
    SELECT v.OpnBalance::numeric(19,4) AS OpnBalance, v.Rcpt_Amount::numeric(19,4) AS Rcpt_Amount,
           v.Total::integer AS Total, v.Status::integer AS Status
    FROM (VALUES (f.Opn1, f.Rcpt1, f.N1, 1), (f.Opn2, f.Rcpt2, f.N2, 2),
                 (f.Opn3, f.Rcpt3, f.N3, 3)) AS v(OpnBalance, Rcpt_Amount, Total, Status);
  RETURN NEXT opening;
  OPEN issued FOR
    SELECT f.IssuedPaid::numeric(19,4) AS LoanPaid, f.IssuedRcpt::numeric(19,4) AS Rcpt_Amount,
           f.IssuedN::integer AS Total, 4 AS Status,
           f.IssuedAmount::numeric(19,4) AS Loan_Amount,
           f.IssuedInterest::numeric(19,4) AS Loan_Interest;
  RETURN NEXT issued;
  OPEN toTerm FOR
    SELECT f.TermAmt::numeric(19,4) AS ToTerm_Amt, f.TermN::integer AS Total;
  RETURN NEXT toTerm;
  OPEN toNippu FOR
    SELECT f.NippuAmt::numeric(19,4) AS ToNippu_Amt, f.NippuN::integer AS Total;
  RETURN NEXT toNippu;
END
$$;
