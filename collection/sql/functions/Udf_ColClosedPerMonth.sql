-- The loans closed in a period (by their last receipt) counted per calendar month, for the two
-- loan analyses: the loans Vi_ColClosedLoanList lists, chosen with their party, ledger, address
-- and area before their lines are summed. Joined after the sums, as in the list, the planner
-- cannot tell how many last days fall in the period and takes a few hundred, so it looks up each
-- closed loan's party, ledger and address by index: 60,000 of them over a year of a large book.
DROP FUNCTION IF EXISTS Udf_ColClosedPerMonth;
CREATE FUNCTION Udf_ColClosedPerMonth(p_FromDt integer, p_ToDt integer, p_BranchSno integer)
RETURNS TABLE (Year integer, Month integer, Closed integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT extract(year FROM date '1899-12-30' + R.Vch_Date)::integer,
         extract(month FROM date '1899-12-30' + R.Vch_Date)::integer,
         count(*)::integer
  FROM (SELECT max(M.Rcpt_Date) AS Vch_Date
        FROM ColLoanReceipt_Detail D
        JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
        WHERE D.Loan_Sno IN (SELECT L.Loan_Sno
                             FROM ColLoanPayment L
                             JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
                             JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
                             JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
                             JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
                             WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt
                                   - L.Loan_RcptAmt = 0
                               AND (p_BranchSno = 0 OR L.Loan_BranchSno = p_BranchSno))
        GROUP BY D.Loan_Sno
        HAVING max(M.Rcpt_Date) BETWEEN p_FromDt AND p_ToDt) R
  GROUP BY 1, 2
$$;
