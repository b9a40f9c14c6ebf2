-- The received amount of each loan over receipts not cancelled (the repair of old databases).
DROP VIEW IF EXISTS Vi_LoanwiseAmtReceived CASCADE;
CREATE VIEW Vi_LoanwiseAmtReceived AS
SELECT D.Loan_Sno, coalesce(sum(D.Rcpt_Amount), 0) AS Rcpt_Amount
FROM ColLoanReceipt_Master R
JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = R.Mas_Sno
WHERE NOT R.Rcpt_Cancel
GROUP BY D.Loan_Sno;
