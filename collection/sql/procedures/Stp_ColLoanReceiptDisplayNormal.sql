-- The receipt register: receipts dated in the period, by branch and book (0 for all), by date.
DROP FUNCTION IF EXISTS Stp_ColLoanReceiptDisplayNormal;
CREATE FUNCTION Stp_ColLoanReceiptDisplayNormal(p_FromDt integer DEFAULT 0,
                                                p_ToDt integer DEFAULT 99999,
                                                p_BranchSno integer DEFAULT 0,
                                                p_AccType integer DEFAULT 0)
RETURNS SETOF Vi_ColLoanReceiptMaster
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM Vi_ColLoanReceiptMaster V
  WHERE V.Vch_Date BETWEEN p_FromDt AND p_ToDt
    AND (p_BranchSno = 0 OR V.Rcpt_BranchSno = p_BranchSno)
    AND (p_AccType = 0 OR V.AccType = p_AccType)
  ORDER BY V.Vch_Date
$$;
