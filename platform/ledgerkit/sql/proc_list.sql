-- The voucher register and day book, voucher paging and the master and export lists.
DROP FUNCTION IF EXISTS Stp_AccVoucherList(integer, integer, integer, integer, text, integer, boolean, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherList(integer, integer, integer, integer, text, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherGroupList(integer, integer, integer, integer, text, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Udf_AccVoucherLines(integer, integer, integer, integer, text, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherOpeningTotal(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherPageList(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerList(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerExportList() CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerExportList(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerExportList(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerExportBills(integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccLedgerExportBills(integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVoucherExportBills(integer, integer, integer, integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccGroupList(integer) CASCADE;
DROP FUNCTION IF EXISTS Stp_AccVchTypeList(integer) CASCADE;

-- The lines of the vouchers dated From to To (openings never) of the branch (0 all), book,
-- type (0 all) and number ("" all); p_Origin 1 direct vouchers, 2 posted ones (Ref_No set), 0 both.
CREATE FUNCTION Udf_AccVoucherLines(p_From integer, p_To integer, p_BranchSno integer, p_VchType integer,
                                    p_VchNo text, p_Book integer, p_Origin integer)
RETURNS SETOF Vi_VoucherLines
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT x.* FROM Vi_VoucherLines x
  WHERE x.Vch_Date BETWEEN p_From AND p_To
    AND (coalesce(p_BranchSno, 0) = 0 OR x.Branch_Sno = p_BranchSno)
    AND Udf_AccInBook(x.Suspense, p_Book)
    AND (coalesce(p_VchType, 0) = 0 OR x.VchType_Sno = p_VchType)
    AND (btrim(coalesce(p_VchNo, '')) = '' OR upper(btrim(x.Vch_No)) = upper(btrim(p_VchNo)))
    AND (coalesce(p_Origin, 0) = 0 OR (p_Origin = 1) = (x.Ref_No = 0))
$$;

-- One record per line, by date, key and row. Two statements, the lines and the grouped list,
-- so that a call plans only the one it reads (planning both cost more than a day's lines).
CREATE FUNCTION Stp_AccVoucherList(p_From integer, p_To integer, p_BranchSno integer, p_VchType integer,
                                   p_VchNo text, p_Book integer, p_Origin integer)
RETURNS SETOF Vi_VoucherLines
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT x.* FROM Udf_AccVoucherLines(p_From, p_To, p_BranchSno, p_VchType, p_VchNo, p_Book, p_Origin) x
  -- Date, key and row are unique; the two names after them never decide the order, but being
  -- sorted on they make the server join every name before the sort, in its parallel workers,
  -- instead of looking the names up one line at a time after it.
  ORDER BY x.Vch_Date, x.Mas_Sno, x.RowNo, x.Led_GrpName, x.User_Name
$$;

-- Live vouchers only, one record per voucher and group of its ledgers (the group in the ledger's
-- place, its lines summed), by date, key and first row.
CREATE FUNCTION Stp_AccVoucherGroupList(p_From integer, p_To integer, p_BranchSno integer, p_VchType integer,
                                        p_VchNo text, p_Book integer, p_Origin integer)
RETURNS SETOF Vi_VoucherLines
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT x.Mas_Sno, x.Vch_Date, x.VchType_Sno, x.VchType_Name, x.Short_Name, x.Vch_No, x.Ref_No,
         min(x.RowNo), 0, x.Led_GrpName, x.Led_GrpSno, x.Led_GrpName, sum(x.Debit)::numeric(19,4),
         sum(x.Credit)::numeric(19,4), ''::varchar, x.Vch_Remarks, x.Vch_Cancel, x.Vch_CRemarks, x.User_Sno,
         x.User_Name, x.Branch_Sno, x.Suspense
  FROM Udf_AccVoucherLines(p_From, p_To, p_BranchSno, p_VchType, p_VchNo, p_Book, p_Origin) x
  WHERE NOT x.Vch_Cancel
  GROUP BY x.Mas_Sno, x.Vch_Date, x.VchType_Sno, x.VchType_Name, x.Short_Name, x.Vch_No, x.Ref_No,
           x.Led_GrpSno, x.Led_GrpName, x.Vch_Remarks, x.Vch_Cancel, x.Vch_CRemarks, x.User_Sno, x.User_Name,
           x.Branch_Sno, x.Suspense
  ORDER BY 2, 1, 8
$$;

-- The cash in hand at the end of the day, credit positive: the ledgers of group 22 itself,
-- each reading its own lines by index.
CREATE FUNCTION Stp_AccVoucherOpeningTotal(p_Day integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Amount numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT coalesce(sum(x.Credit - x.Debit), 0)::numeric(19,4)
  FROM AccLedger_Master l
  CROSS JOIN LATERAL Udf_AccBalanceLines(l.Led_Sno, p_Day, Udf_AccYearStart(p_Day), p_BranchSno, p_Book) x
  WHERE l.Led_GrpSno = 22
$$;

-- Direct vouchers of the types voucher entry offers, dated up to the day, newest first.
CREATE FUNCTION Stp_AccVoucherPageList(p_Day integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Mas_Sno integer, Vch_Date integer, VchType_Sno integer, Vch_No varchar)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, m.Vch_No
  FROM AccVoucher_Master m JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno
  WHERE m.Vch_Date <= p_Day AND t.VchClass = 1 AND m.Ref_No = 0
    AND (coalesce(p_BranchSno, 0) = 0 OR m.Branch_Sno = p_BranchSno)
    AND Udf_AccInBook(m.Suspense, p_Book)
  ORDER BY m.Vch_Date DESC, m.Mas_Sno DESC
$$;

-- Ledgers of the group's tree (0 all) with their own openings in the branch (0 all branches:
-- the totals the ledger's save keeps on the ledger, the sum of its branch rows);
-- p_Mode 1 only the ledgers available in the branch.
CREATE FUNCTION Stp_AccLedgerList(p_GrpSno integer, p_BranchSno integer, p_Mode integer)
RETURNS TABLE (Led_Sno integer, Led_Name varchar, Led_GrpSno integer, Led_GrpName varchar, OrgBal numeric,
               SusBal numeric, Std_Flag boolean, CreateType smallint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  -- One branch: its one opening row per ledger, the row also telling that the ledger is
  -- allocated there.
  SELECT l.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName,
         coalesce(b.Led_Open, 0)::numeric(19,4), coalesce(b.Led_OpenSus, 0)::numeric(19,4),
         l.Std_Flag, l.CreateType
  FROM AccLedger_Master l JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno
  LEFT JOIN AccLedger_Branch b ON b.Led_Sno = l.Led_Sno AND b.Branch_Sno = p_BranchSno
  WHERE coalesce(p_BranchSno, 0) <> 0
    AND (coalesce(p_GrpSno, 0) = 0 OR l.Led_GrpSno IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(p_GrpSno) t))
    AND (p_Mode <> 1 OR l.Std_Flag OR b.Led_Sno IS NOT NULL)
  UNION ALL
  SELECT l.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName,
         l.Led_Open, l.Led_OpenSus, l.Std_Flag, l.CreateType
  FROM AccLedger_Master l JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno
  WHERE coalesce(p_BranchSno, 0) = 0
    AND (coalesce(p_GrpSno, 0) = 0 OR l.Led_GrpSno IN (SELECT t.Led_GrpSno FROM Udf_AccGroupTree(p_GrpSno) t))
  ORDER BY 2, 1
$$;

-- Every ledger for the export: its tax number (the address of type 1 with the lowest key, else
-- the lowest key), its bill-wise flag and its balance carried to the year start in each book,
-- in the branch (0 all branches): the balance rule as on the day before, with the year's start, so a nominal
-- ledger's earlier lines and openings are closed into the profit and loss account (ledger 3) as
-- every report of that year reads them.
CREATE FUNCTION Stp_AccLedgerExportList(p_YearStart integer, p_BranchSno integer)
RETURNS TABLE (Led_Name varchar, Led_Alias varchar, Led_St varchar, Led_GrpName varchar, Led_Opn numeric,
               Sus_Opn numeric, Led_ByBill boolean)
-- The balance passes are priced high enough that the server would otherwise compile the plan
-- (JIT), which costs more than the query.
LANGUAGE sql STABLE SET jit = off AS $$
  SELECT l.Led_Name, l.Led_Alias, coalesce(ad.Tin_No, '')::varchar, g.Led_GrpName,
         coalesce(o.Balance, 0)::numeric(19,4), coalesce(s.Balance, 0)::numeric(19,4), l.Led_ByBill
  FROM AccLedger_Master l
  JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno
  -- Each ledger's first address in one sorted pass over the addresses, not a look-up per ledger.
  LEFT JOIN (SELECT DISTINCT ON (a.Led_Sno) a.Led_Sno, a.Tin_No FROM AccLedger_Address a
             ORDER BY a.Led_Sno, a.AddressType <> 1, a.Address_Sno) ad ON ad.Led_Sno = l.Led_Sno
  LEFT JOIN (SELECT x.Led_Sno, sum(x.Credit - x.Debit) AS Balance
             FROM Udf_AccBalanceLines(0, p_YearStart - 1, p_YearStart, p_BranchSno, 1) x GROUP BY x.Led_Sno) o
         ON o.Led_Sno = l.Led_Sno
  LEFT JOIN (SELECT x.Led_Sno, sum(x.Credit - x.Debit) AS Balance
             FROM Udf_AccBalanceLines(0, p_YearStart - 1, p_YearStart, p_BranchSno, 2) x GROUP BY x.Led_Sno) s
         ON s.Led_Sno = l.Led_Sno
  ORDER BY l.Led_Name, l.Led_Sno
$$;

-- The bills of the bill-wise ledgers pending at the year start in the book view (0 both), in the
-- branch (0 all branches), credit positive: each one named, by ledger and date. What is on account has no name
-- and is the rest of the ledger's balance.
CREATE FUNCTION Stp_AccLedgerExportBills(p_YearStart integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Led_Name varchar, Ref_Name varchar, Bill_Date integer, DueDays integer, Pending numeric)
LANGUAGE sql STABLE SET jit = off AS $$
  SELECT l.Led_Name, b.Ref_Name, b.Bill_Date, b.DueDays, b.Pending
  FROM Udf_AccBillsAsOn(0, p_YearStart - 1, p_BranchSno, p_Book) b
  JOIN AccLedger_Master l ON l.Led_Sno = b.Led_Sno
  WHERE l.Led_ByBill AND b.Bill_Key <> 1
  ORDER BY l.Led_Name, l.Led_Sno, b.Bill_Date, b.Bill_Key
$$;

-- The bill rows of the bill-wise ledgers' lines in the live vouchers dated From to To (openings
-- never) of the branch (0 all) and book, credit positive, with the line they belong to
-- (Vch_Date, Mas_Sno, RowNo), in the voucher list's order: AdjNo 0 on account, 1 a new bill, 2
-- against a bill. (Every other line holds one on-account row, which is no bill.)
CREATE FUNCTION Stp_AccVoucherExportBills(p_From integer, p_To integer, p_BranchSno integer, p_Book integer)
RETURNS TABLE (Vch_Date integer, Mas_Sno integer, RowNo integer, AdjNo integer, Ref_Name varchar, DueDays integer,
               Amount numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT m.Vch_Date, b.Mas_Sno, b.RowNo::integer, b.AdjNo::integer, b.Ref_Name, b.DueDays::integer,
         (b.Credit - b.Debit)::numeric(19,4)
  FROM AccVoucher_Master m JOIN AccBillBreak_Detail b ON b.Mas_Sno = m.Mas_Sno
  JOIN AccLedger_Master l ON l.Led_Sno = b.Led_Sno AND l.Led_ByBill
  WHERE m.Vch_Date BETWEEN p_From AND p_To AND m.VchType_Sno <> 8
    AND Udf_AccSelected(m.Vch_Cancel, m.Branch_Sno, m.Suspense, p_BranchSno, p_Book)
  ORDER BY m.Vch_Date, b.Mas_Sno, b.RowNo, b.Bill_Sno
$$;

-- Every group, parents before children from group 1 (p_GrpSno 0), or one group. Group 1 is the
-- root, so a group's level is the length of its path. PL/pgSQL keeps the plan for the session:
-- the list's own work is a few dozen rows, while planning the inlined recursion cost three times
-- a plain select.
CREATE FUNCTION Stp_AccGroupList(p_GrpSno integer)
RETURNS TABLE (Led_Grpsno integer, Led_GrpName varchar, Led_GrpmName varchar, Led_GrpAlias varchar,
               Led_GrpmAlias varchar, Led_GrpUnder integer, Led_GrpUnderName varchar, Led_GrpLevel integer,
               Led_GrpSlno smallint, GrpNature smallint, AffectGP boolean, GetAddress boolean, Std_Flag boolean)
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  RETURN QUERY
  SELECT g.Led_GrpSno, g.Led_GrpName, g.Led_GrpmName, g.Led_GrpAlias, g.Led_GrpmAlias, g.Led_GrpUnder,
         coalesce(p.Led_GrpName, '')::varchar, cardinality(v.Path), g.Led_GrpSlno, g.GrpNature, g.AffectGP,
         g.GetAddress, g.Std_Flag
  FROM Udf_AccGroupPaths(1) v
  JOIN AccLedGrp_Master g ON g.Led_GrpSno = v.Led_GrpSno
  LEFT JOIN AccLedGrp_Master p ON p.Led_GrpSno = g.Led_GrpUnder
  WHERE coalesce(p_GrpSno, 0) = 0 OR g.Led_GrpSno = p_GrpSno
  ORDER BY v.Path;
END
$$;

-- Voucher types by serial (p_Mode 1 those voucher entry offers) with the numbering of their
-- standard series of lowest serial. PL/pgSQL for the plan kept by the session, as the group list.
CREATE FUNCTION Stp_AccVchTypeList(p_Mode integer)
RETURNS TABLE (VchType_Sno integer, VchType_Name varchar, Short_Name varchar, VchType_Ref varchar,
               VchClass smallint, NumMethod smallint, Prefill boolean, AllowDuplicate boolean)
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  RETURN QUERY
  SELECT t.VchType_Sno, t.VchType_Name, t.Short_Name, t.VchType_Ref, t.VchClass,
         coalesce(s.NumMethod, 0)::smallint, coalesce(s.Prefill, false), coalesce(s.AllowDuplicate, false)
  FROM AccVchType_Master t
  LEFT JOIN LATERAL (SELECT x.NumMethod, x.Prefill, x.AllowDuplicate FROM AccVchSeries_Table x
                     WHERE x.VchType_Sno = t.VchType_Sno AND x.Standard
                     ORDER BY x.Series_Sno LIMIT 1) s ON true
  WHERE p_Mode <> 1 OR t.VchClass = 1
  ORDER BY t.VchType_Sno;
END
$$;
