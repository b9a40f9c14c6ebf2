/*
 * Pairs report calls of clsColReport with hand-written SQL statements, the floors, that must
 * return the same rows, and gives the means to run and compare both sides. Arguments come from the
 * book itself: reportArgumentsOf picks a period, a loan and a party, and each entry of reportCases
 * turns them into the member's arguments and the floor's parameters. runMember and runFloor
 * execute one side each, and checkFloorAgrees reduces both results to a digest of row count,
 * column names and money sums. A failed query or a mismatch leaves as a BookError, so callers do
 * not test for null rows.
 */
#include "loan_report_cases.h"

#include "Command.h"
#include "clsColReport.h"
#include "company_book.h"

namespace devtools {

namespace {

// Keeps the parameter lists of reportCases short. It is for day numbers; keys and the loan type go
// through Value::integer.
db::Value day(core::DayNumber value) { return db::Value::day(value); }

// The receipt lines of the selected loans summed once: the shape every whole-book floor uses.
const char* const PendingFloor = R"(
SELECT * FROM (
  SELECT V.*, coalesce(S.Amount, 0)::numeric(19,4) AS Rcpt_Amount,
         (V.Loan_RcvdAmt + coalesce(S.Amount, 0))::numeric(19,4) AS Rcpt_Total,
         coalesce(S.LastDate, 0) AS Last_Rcpt,
         CASE WHEN V.Loan_DueAmt > 0
              THEN Udf_CalcPendDue($1, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_Type,
                                   floor((V.Loan_RcvdAmt + coalesce(S.Amount, 0))
                                         / V.Loan_DueAmt)::integer)
              ELSE 0 END AS PendDue,
         CASE WHEN $1 >= V.Loan_NippuOn THEN 3 WHEN $1 >= V.Loan_DueMature THEN 2 ELSE 1 END
           AS State
  FROM Vi_ColLoanPayment V
  LEFT JOIN (SELECT D.Loan_Sno, sum(D.Rcpt_Amount) AS Amount, max(M.Rcpt_Date) AS LastDate
             FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
             WHERE M.Rcpt_Date <= $1 GROUP BY D.Loan_Sno) S ON S.Loan_Sno = V.Loan_Sno
  WHERE V.Loan_Date <= $1 AND V.Loan_Total - V.Loan_RcvdAmt - coalesce(S.Amount, 0) <> 0) P
WHERE P.PendDue BETWEEN 0 AND 1000)";

// A loan's lines before the period are its received amount (all its lines) less those read
// from the period's start on: the one pass over the period's lines the list itself makes, each
// loan's total since then carried on its days in loan order.
const char* const CollectionFloor = R"(
WITH S AS (
  SELECT D.Loan_Sno, M.Rcpt_Date AS Day, sum(D.Rcpt_Amount) AS Amount,
         sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date <= $2 AND NOT M.Rcpt_Cancel) AS OnDay
  FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
  WHERE M.Rcpt_Date >= $1 GROUP BY 1, 2),
W AS (SELECT S.Loan_Sno, S.Day, S.OnDay, sum(S.Amount) OVER L AS Since, count(S.OnDay) OVER L AS Shown,
             row_number() OVER L AS Nth FROM S WINDOW L AS (PARTITION BY S.Loan_Sno)),
R AS (SELECT * FROM W WHERE W.OnDay IS NOT NULL OR (W.Shown = 0 AND W.Nth = 1))
SELECT V.Loan_Sno, V.Loan_Serial, V.Loan_Date, V.Loan_LedType, V.Loan_Type, V.Loan_ColnDay,
       V.Party_Sno, V.Party_ID, V.Led_Name, V.Led_mName, V.Led_PrintName, V.Party_IndexPos,
       V.Party_ImgFile, V.Area_Sno, V.Area_Name, V.Area_Slno, V.Group_Sno, V.Group_Name,
       V.Loan_Total, (V.Loan_Total - V.Loan_RcvdAmt - V.Loan_RcptAmt + coalesce(R.Since, 0)) AS OpnBalance,
       V.Loan_RcvdAmt, V.Loan_RcptAmt, V.Loan_DueStarts, V.Loan_DueMature, V.Loan_NippuOn,
       V.Loan_DueAmt, CASE WHEN R.OnDay IS NULL THEN 0 ELSE R.Day END AS Rcpt_Date,
       coalesce(R.OnDay, 0) AS Rcpt_Amount, V.Status, V.Loan_AgentSno, V.Loan_AgentName
FROM Vi_ColLoanPayment V
LEFT JOIN R ON R.Loan_Sno = V.Loan_Sno
WHERE V.Loan_Date <= $2
  AND (V.Loan_Total - V.Loan_RcvdAmt - V.Loan_RcptAmt + coalesce(R.Since, 0) <> 0 OR V.Loan_Date >= $1)
ORDER BY V.Loan_Sno, Rcpt_Date)";

// The six rows of the four sets in one statement: set, state, then the amounts and count. Only
// the lines of the loans it lists are summed, as the procedure does.
const char* const BusinessStatusFloor = R"(
WITH B AS (
  SELECT L.Loan_Sno, L.Loan_DueMature,
         L.Loan_DueMature + CASE L.Loan_Type WHEN 1 THEN C.CalcNippuAfterDaily
                                             WHEN 2 THEN C.CalcNippuAfterWeekly * 7
                                             WHEN 3 THEN C.CalcNippuAfterMonthly
                                             WHEN 4 THEN C.CalcNippuAfterBiWeekly * 14 END
           AS NippuOn,
         L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - coalesce(S.Opening, 0) AS Opn,
         coalesce(S.InPeriod, 0) AS Rcpt
  FROM Vi_ColLoanPayment L
  CROSS JOIN ColLoanSetup C
  LEFT JOIN (SELECT D.Loan_Sno,
                    sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date < $1) AS Opening,
                    sum(D.Rcpt_Amount) FILTER (WHERE M.Rcpt_Date BETWEEN $1 AND $2) AS InPeriod
             FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
             WHERE D.Loan_Sno IN (SELECT Loan_Sno FROM ColLoanPayment WHERE Loan_Date < $1 AND Loan_Type = $3)
             GROUP BY D.Loan_Sno) S ON S.Loan_Sno = L.Loan_Sno
  WHERE L.Loan_Date < $1 AND L.Loan_Type = $3),
S AS (SELECT B.*, CASE WHEN B.Loan_DueMature >= $1 THEN 1 WHEN B.NippuOn >= $1 THEN 2 ELSE 3 END
             AS State FROM B WHERE B.Opn <> 0),
I AS (SELECT L.Loan_Sno, L.Loan_Amount, L.Loan_Interest, L.Loan_RcvdAmt FROM ColLoanPayment L
      WHERE L.Loan_Date BETWEEN $1 AND $2 AND L.Loan_Type = $3)
SELECT 1 AS Part, G.State, coalesce(sum(S.Opn), 0)::numeric(19,4) AS A,
       coalesce(sum(S.Rcpt), 0)::numeric(19,4) AS B, count(S.Loan_Sno)::integer AS Total,
       NULL::numeric(19,4) AS C, NULL::numeric(19,4) AS D
FROM generate_series(1, 3) G(State) LEFT JOIN S ON S.State = G.State GROUP BY G.State
UNION ALL
SELECT 2, 4, coalesce(sum(I.Loan_Amount + I.Loan_Interest - I.Loan_RcvdAmt), 0),
       (SELECT coalesce(sum(D.Rcpt_Amount), 0) FROM ColLoanReceipt_Detail D
        JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
        WHERE D.Loan_Sno IN (SELECT Loan_Sno FROM I) AND M.Rcpt_Date BETWEEN $1 AND $2),
       count(*)::integer, coalesce(sum(I.Loan_Amount), 0), coalesce(sum(I.Loan_Interest), 0)
FROM I
UNION ALL
SELECT 3, NULL, coalesce(sum(S.Opn - S.Rcpt), 0), NULL, count(*)::integer, NULL, NULL
FROM S WHERE S.Loan_DueMature BETWEEN $1 AND $2
UNION ALL
SELECT 4, NULL, coalesce(sum(S.Opn - S.Rcpt), 0), NULL, count(*)::integer, NULL, NULL
FROM S WHERE S.NippuOn BETWEEN $1 AND $2
ORDER BY 1, 2)";

// Day numbers count from 1899-12-30, so 45000 becomes 2023-03-15. greatest and nullif turn a zero
// or negative day into NULL, which would otherwise come out as a date at or before 1899-12-30. The
// address and area are left joined so that a loan whose party has neither is still listed, and
// NULLS FIRST puts those loans at the top. The balance test is <> 0, so an overpaid loan with a
// negative balance is exported too.
const char* const ExportFloor = R"(
SELECT AR.Area_Sno, AR.Area_Name, AR.Area_Under, AR.Std_Flag, P.Party_Sno, P.Party_ID,
       B.Led_Name AS Party_Name, P.Party_IndexPos, P.Party_Grnt, AD.Ph_Mobile, AD.Led_Father,
       AD.Led_Add1, AD.Led_Add2, AD.Led_Add3, L.Loan_Sno,
       to_char(date '1899-12-30' + nullif(greatest(L.Loan_Date, 0), 0), 'YYYY-MM-DD') AS Loan_Date,
       L.Loan_EntryType, L.Loan_Type, L.Loan_ColnDay, L.Loan_Amount, L.Loan_Interest,
       L.Loan_RcvdAmt, L.Loan_RcptAmt, L.Loan_TotDues, L.Loan_DueAmt,
       to_char(date '1899-12-30' + nullif(greatest(L.Loan_DueStarts, 0), 0), 'YYYY-MM-DD')
         AS Loan_DueStart,
       to_char(date '1899-12-30' + nullif(greatest(L.Loan_DueMature, 0), 0), 'YYYY-MM-DD')
         AS Loan_DueEnd,
       L.Loan_CRemarks AS Loan_Remarks,
       L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt AS Loan_Balance
FROM ColLoanPayment L
JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
LEFT JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
LEFT JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt <> 0
ORDER BY AR.Area_Sno NULLS FIRST, P.Party_Sno, L.Loan_Date, L.Loan_Sno)";

// Here the balance must be above 0, so overpaid loans are left out, unlike in ExportFloor. The
// inner joins give no row for a loan without receipt lines. Vi_ColPartyMaster supplies no column
// but still limits the loans to parties the view holds. Det_Sno settles the order of two lines of
// one loan on the same day.
const char* const LiveReceiptsFloor = R"(
SELECT D.Loan_Sno, M.Rcpt_Date, D.Rcpt_Amount + D.Rcpt_Default + D.Rcpt_Less AS Rcpt_Total
FROM ColLoanPayment L
JOIN Vi_ColPartyMaster V ON V.Party_Sno = L.Loan_PartySno
JOIN ColLoanReceipt_Detail D ON D.Loan_Sno = L.Loan_Sno
JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt > 0
ORDER BY D.Loan_Sno, M.Rcpt_Date, D.Det_Sno)";

// C counts a settled loan in the month of its last receipt. The period is tested in HAVING, after
// the maximum is taken, so a loan last paid after $2 is not counted at an earlier receipt. F finds
// each party's first loan over the whole table, not just the period, with Loan_Sno deciding
// between loans of one day. With 7 loans issued in a month, 2 of them first loans, Issued2New is 2
// and Issued2Old is 5. The full join keeps months that have only closings or only new loans.
const char* const AnalysisFloor = R"(
WITH C AS (SELECT date_trunc('month', date '1899-12-30' + R.Last) AS Mon, count(*) AS N
           FROM (SELECT max(M.Rcpt_Date) AS Last
                 FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno
                 WHERE D.Loan_Sno IN (SELECT L.Loan_Sno FROM ColLoanPayment L
                                      JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno
                                      JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno
                                      JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno
                                      JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno
                                      WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt = 0)
                 GROUP BY D.Loan_Sno HAVING max(M.Rcpt_Date) BETWEEN $1 AND $2) R
           GROUP BY 1),
F AS (SELECT DISTINCT ON (Loan_PartySno) Loan_Sno FROM ColLoanPayment
      ORDER BY Loan_PartySno, Loan_Date, Loan_Sno),
I AS (SELECT date_trunc('month', date '1899-12-30' + L.Loan_Date) AS Mon,
             count(F.Loan_Sno) AS New, count(*) - count(F.Loan_Sno) AS Old
      FROM ColLoanPayment L LEFT JOIN F ON F.Loan_Sno = L.Loan_Sno
      WHERE L.Loan_Date BETWEEN $1 AND $2 GROUP BY 1)
SELECT extract(year FROM coalesce(C.Mon, I.Mon))::integer AS Year,
       extract(month FROM coalesce(C.Mon, I.Mon))::integer AS Month,
       coalesce(C.N, 0)::integer AS closed, coalesce(I.New, 0)::integer AS Issued2New,
       coalesce(I.Old, 0)::integer AS Issued2Old
FROM C FULL JOIN I ON I.Mon = C.Mon ORDER BY 1, 2)";

// Loans are counted per party in a single grouped pass before the join, so the join cannot
// multiply party rows. The left join with coalesce keeps a party without loans, as 0 live and 0
// closed. Live means any balance other than zero, so an overpaid loan counts as live.
const char* const PartyAnalysisFloor = R"(
SELECT V.Party_Sno, V.Party_ID, V.Led_Name, V.Led_mName, V.Led_PrintName, V.Led_Add1,
       V.Led_Add2, V.Led_Add3, V.Party_IndexPos, V.Area_Sno, V.Area_Name, V.Area_mName,
       coalesce(C.Live, 0)::integer AS Live, coalesce(C.Closed, 0)::integer AS Closed,
       V.Area_Slno, V.Party_ImgFile
FROM Vi_ColPartyMaster V
LEFT JOIN (SELECT Loan_PartySno,
                  count(*) FILTER (WHERE Loan_Amount + Loan_Interest - Loan_RcvdAmt
                                         - Loan_RcptAmt <> 0) AS Live,
                  count(*) FILTER (WHERE Loan_Amount + Loan_Interest - Loan_RcvdAmt
                                         - Loan_RcptAmt = 0) AS Closed
           FROM ColLoanPayment GROUP BY 1) C ON C.Loan_PartySno = V.Party_Sno
ORDER BY V.Party_Sno)";

// The loan's row folded into one line (the sum of its money columns) before its statement.
const char* const SummaryFloor = R"(
SELECT 0 AS Type, V.Loan_Date AS Date, 0 AS Sno,
       V.Led_Open + V.Limit_Amount + V.Loan_Amount + V.Loan_Interest + V.Loan_Total
         + V.Loan_RcvdAmt + V.Loan_RcptAmt + V.Loan_DocChg + V.Loan_DueAmt AS Amount
FROM Vi_ColLoanPayment V WHERE V.Loan_Sno = $1
UNION ALL
SELECT 1, L.Loan_Date, L.Loan_Sno, L.Loan_RcvdAmt + L.Loan_Amount + L.Loan_Interest
FROM ColLoanPayment L WHERE L.Loan_Sno = $1
UNION ALL
SELECT 2, R.Vch_Date, R.Mas_Sno, R.Rcpt_Amount FROM Vi_ColLoanReceiptDetail R
WHERE R.Loan_Sno = $1
ORDER BY 1, 2, 3)";

// The star takes whatever columns the view has, and digestOf records column names, so a column
// added to the view has to appear in the member's result as well.
const char* const PartyHistoryFloor =
    "SELECT * FROM Vi_ColLoanPayment V WHERE V.Party_Sno = $1 ORDER BY V.Loan_Sno";

// Turns a null result into a BookError carrying the server's message, so firstInt and runFloor can
// use the rows without a test. The Command ends with this function; only the rows are handed on.
std::unique_ptr<db::Recordset> statement(const QString& cnn, const QString& sql,
                                         const db::Params& params) {
  db::Command command(cnn);
  auto rows = command.executeStatement(sql, params);
  if (!rows) throw BookError(command.SQLError());
  return rows;
}

// Gives the first column of the first row, or 0 when there is no row. An aggregate without GROUP
// BY yields one row even on an empty table, so the 0 for no row matters for the grouped LIMIT 1
// queries.
int firstInt(const QString& cnn, const QString& sql) {
  auto rows = statement(cnn, sql, {});
  rows->MoveFirst();
  return rows->Eof() ? 0 : rows->Fields(0).toInt();
}

}  // namespace

// Derives the arguments from the data rather than fixing them, so books of different sizes are
// each asked for a period, loan and party they really hold.
ReportArguments reportArgumentsOf(const QString& cnn) {
  ReportArguments a;
  a.cnn = cnn;
  // count(*) is a bigint in PostgreSQL; the cast makes it the integer firstInt reads.
  a.loans = firstInt(cnn, QStringLiteral("SELECT count(*)::integer FROM ColLoanPayment"));
  // Stops before the other arguments are derived: with no loans there is no party to pick, and a
  // member and its floor would agree merely by both being empty.
  if (a.loans == 0) throw BookError(QStringLiteral("the database holds no loans"));
  // The span is that of the receipts, not of the loan dates, so loans issued before the first
  // receipt fall outside the period given to GetLoanAnalysisRs.
  a.bookFrom = firstInt(cnn, QStringLiteral("SELECT min(Rcpt_Date) FROM ColLoanReceipt_Master"));
  a.bookTo = firstInt(cnn, QStringLiteral("SELECT max(Rcpt_Date) FROM ColLoanReceipt_Master"));
  // The month is the whole calendar month of the last receipt. A last receipt on 2024-02-10 gives
  // 2024-02-01 to 2024-02-29, so monthTo can lie after bookTo.
  const QDate last = core::toDate(a.bookTo);
  a.monthFrom = core::toDayNumber(QDate(last.year(), last.month(), 1));
  a.monthTo = core::toDayNumber(QDate(last.year(), last.month(), last.daysInMonth()));
  // Picks the loan with the longest time between its first and last receipt: receipts on days
  // 45000 to 45100 span 100 days and beat a loan spanning 60. The lower Loan_Sno wins a tie, so
  // repeated runs on one book use the same loan.
  a.loanSno = firstInt(cnn, QStringLiteral(
      "SELECT D.Loan_Sno FROM ColLoanReceipt_Detail D "
      "JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno "
      "GROUP BY D.Loan_Sno ORDER BY max(M.Rcpt_Date) - min(M.Rcpt_Date) DESC, D.Loan_Sno LIMIT 1"));
  // The party with the most loans, which gives GetPartyHistoryRs its longest list; the lowest
  // number wins a tie.
  a.partySno = firstInt(cnn, QStringLiteral(
      "SELECT Loan_PartySno FROM ColLoanPayment GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1"));
  return a;
}

// The list is built on the first call and lives until the program ends. The benchmark keeps
// pointers to its entries, so it must stay unchanged once built.
const std::vector<ReportCase>& reportCases() {
  using A = ReportArguments;
  // Fields are positional: name, drill-down flag, planning, member call, floor SQL, floor
  // parameters. Parameters must stand in the order of $1, $2 and $3 in the SQL. The benchmark sets
  // no ratio target for a drill-down case, and runs the floor of a Kept case as a prepared
  // statement on its own connection.
  static const std::vector<ReportCase> cases = {
      {"GetLoanPendingDetailsRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) {
         // The 1000 belongs with the upper bound on PendDue in PendingFloor; change both together.
         // That floor filters by no party, area or group, so the zeros must not narrow the
         // member's list either.
         return r.GetLoanPendingDetailsRs(a.cnn, a.monthTo, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0);
       },
       PendingFloor, [](const A& a) { return db::Params{day(a.monthTo)}; }},
      {"GetCollectionListRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetCollectionListRs(a.cnn, a.monthFrom, a.monthTo, 0); },
       CollectionFloor, [](const A& a) { return db::Params{day(a.monthFrom), day(a.monthTo)}; }},
      {"GetBusinessStatusRs", false, Planning::Kept,
       [](clsColReport& r, const A& a) {
         // The 1 is the loan type and must equal the integer bound to $3 of the floor below, or
         // the two sides would cover different loans.
         return r.GetBusinessStatusRs(a.cnn, a.monthFrom, a.monthTo, 1, 0, 0);
       },
       BusinessStatusFloor,
       [](const A& a) { return db::Params{day(a.monthFrom), day(a.monthTo), db::Value::integer(1)}; }},
      {"GetExportLoansRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetExportLoansRs(a.cnn); },
       ExportFloor, [](const A&) { return db::Params{}; }},
      {"GetLiveLoanReceiptListRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetLiveLoanReceiptListRs(a.cnn, 0, 0, 0, 0, 0); },
       LiveReceiptsFloor, [](const A&) { return db::Params{}; }},
      {"GetLoanAnalysisRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetLoanAnalysisRs(a.cnn, a.bookFrom, a.bookTo, 0); },
       AnalysisFloor, [](const A& a) { return db::Params{day(a.bookFrom), day(a.bookTo)}; }},
      {"GetPartyAnalysisRs", false, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetPartyAnalysisRs(a.cnn, 0, 0, 0); },
       PartyAnalysisFloor, [](const A&) { return db::Params{}; }},
      {"GetLoanSummaryRs", true, Planning::Kept,
       [](clsColReport& r, const A& a) { return r.GetLoanSummaryRs(a.cnn, a.loanSno); },
       SummaryFloor, [](const A& a) { return db::Params{db::Value::integer(a.loanSno)}; }},
      {"GetPartyHistoryRs", true, Planning::PerCall,
       [](clsColReport& r, const A& a) { return r.GetPartyHistoryRs(a.cnn, a.partySno); },
       PartyHistoryFloor, [](const A& a) { return db::Params{db::Value::integer(a.partySno)}; }},
  };
  return cases;
}

// Compares the text through QLatin1String, since == on two C strings would compare their
// addresses. An unknown name throws, so the returned reference always points into the static list.
const ReportCase& reportCase(const char* name) {
  for (const ReportCase& c : reportCases())
    if (QLatin1String(c.name) == QLatin1String(name)) return c;
  throw BookError(QStringLiteral("no report case ") + QString::fromLatin1(name));
}

// Takes over the first set and reads all the sets that follow it. A single set yields its column
// names and one sum for each Money column; several sets yield only the total row count and one
// grand total, because their layouts differ from that of a one-statement floor. Row order and the
// values of other columns do not enter the digest.
RowsDigest digestOf(std::unique_ptr<db::Recordset> first) {
  std::vector<std::unique_ptr<db::Recordset>> sets;
  // The set is moved into the vector in the body, so the next one must be asked of sets.back();
  // the loop variable is null by then. All sets are collected first because their number decides
  // the digest's form.
  for (auto set = std::move(first); set; set = sets.back()->NextRecordset()) {
    sets.push_back(std::move(set));
  }
  RowsDigest digest;
  core::Money all;
  for (const auto& set : sets) {
    digest.rows += set->RecordCount();
    for (int column = 0; column < set->fieldCount(); ++column) {
      // Names are recorded before the type test, so columns of every type are listed. Lower case
      // makes the spelling in the SQL irrelevant.
      if (sets.size() == 1) digest.columns << set->fieldInfo(column).name.toLower();
      if (set->fieldInfo(column).type != db::FieldType::Money) continue;
      core::Money sum;
      // Each Money column makes its own pass, and MoveFirst is needed because the previous pass
      // left the set at its end.
      for (set->MoveFirst(); !set->Eof(); set->MoveNext()) sum += set->Fields(column).toMoney();
      all += sum;
      if (sets.size() == 1) digest.sums.push_back(sum);
    }
  }
  // Three sets with money totals of 100.00, 40.00 and 60.00 give the single sum 200.00.
  if (sets.size() > 1) digest.sums = {all};
  return digest;
}

// Text for the mismatch error. The sums and columns go in through one two-string arg call, which
// replaces both places at once, so a percent sign inside the first text is not taken for a place
// marker.
QString describe(const RowsDigest& digest) {
  QStringList sums;
  for (const core::Money& sum : digest.sums) sums << sum.toText2();
  return QStringLiteral("%1 rows, sums %2, columns %3")
      .arg(digest.rows)
      .arg(sums.join(QLatin1Char(' ')), digest.columns.join(QLatin1Char(' ')));
}

// Uses a fresh clsColReport for each call. On a null result the message has to be read here, while
// the object that holds it still exists.
std::unique_ptr<db::Recordset> runMember(const ReportCase& c, const ReportArguments& a) {
  clsColReport report;
  auto rows = c.member(report, a);
  if (!rows) throw BookError(QString::fromLatin1(c.name) + QStringLiteral(": ") + report.SQLError());
  return rows;
}

// Builds the parameters anew at each call and adds the case's name to an error, since the server's
// message alone would not tell which floor failed.
std::unique_ptr<db::Recordset> runFloor(const ReportCase& c, const ReportArguments& a) {
  try {
    return statement(a.cnn, c.floorSql, c.floorParams(a));
  } catch (const BookError& error) {
    throw BookError(QString::fromLatin1(c.name) + QStringLiteral(" floor: ") +
                    QString::fromStdString(error.what()));
  }
}

// Throws when the digests differ, with both written out. Run it before timing, as a ratio means
// nothing between queries that return different rows.
void checkFloorAgrees(const ReportCase& c, const ReportArguments& a) {
  const RowsDigest member = digestOf(runMember(c, a));
  RowsDigest floor = digestOf(runFloor(c, a));
  // A floor of a member with several sets is one statement: its money values count as one sum.
  if (member.columns.isEmpty()) {
    // An empty column list marks a member with several sets. Its floor, read as one set, has a sum
    // per Money column, so these are folded in the same way: 500.00, 200.00, 300.00 and 50.00
    // become 1050.00. The column names are dropped because the member's digest has none; the row
    // count is still compared as it is.
    core::Money all;
    for (const core::Money& sum : floor.sums) all += sum;
    floor.sums = {all};
    floor.columns.clear();
  }
  if (!(member == floor)) {
    throw BookError(QStringLiteral("%1 and its floor differ: %2 against %3")
                        .arg(QString::fromLatin1(c.name), describe(member), describe(floor)));
  }
}

}  // namespace devtools
