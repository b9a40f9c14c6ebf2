// The report members of Ledgerkit on a book made by generate_book, each against its floor: one
// hand-written statement through the same Command and Recordset path returning the same rows,
// or the same figures in one grouped pass over the same lines. Prints both medians (member and floor
// run in turn) and the ratio, the median of the ratios of the times taken side by side; given two
// books, the smaller first, both books' calls take turns and it prints each member's growth from
// the one to the other too, taken the same way, beside its floor's (at most 1.25 times it), and
// the process's peak memory with its target.
//
//   ledger_query_benchmark --database col_demo [--runs 5] [--filter Outstanding]
//   ledger_query_benchmark --database col_10k --database col_100k
//   ledger_query_benchmark --cnn "host=/path port=5432 dbname=col_demo"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include "Command.h"
#include "ConnectionString.h"
#include "clsAccQuery.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVchType.h"
#include "clsVoucher.h"
#include "paired_times.h"
#include "tool_arguments.h"

namespace {

using Rows = std::unique_ptr<db::Recordset>;

// What is compared between a member's answer and its floor's: enough to catch missing, extra or
// altered rows without matching them one by one.
struct Sample {
  int rows = 0;
  core::Money sum;  // of the money field the row names, when it names one
};

Sample sampleOf(const Rows& rows, const QString& moneyField) {
  Sample s;
  // A failed or absent answer counts as no rows and a zero sum.
  if (!rows) return s;
  s.rows = rows->RecordCount();
  if (moneyField.isEmpty() || s.rows == 0) return s;
  // Starts from the first row, wherever the cursor was left.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const db::Field f = rows->Fields(moneyField);
    // A column that is not money is added up as plain units, so a whole-number column such as
    // Mas_Sno or NumMethod can serve as a fingerprint of the rows. Its sum has no meaning as an
    // amount.
    s.sum += f.type() == db::FieldType::Money ? f.toMoney() : core::Money::fromUnits(f.toInt64());
  }
  return s;
}

// The calls run in turn, so a busy moment of the shared host falls on all alike: after one warm
// call of each, `runs` rounds; each call's times in order. The last rows of each call are kept.
std::vector<std::vector<double>> alternatingTimes(int runs, const std::vector<std::function<Rows()>>& calls,
                                                  std::vector<Rows>& rows) {
  // These answers are dropped. They let caches and first-use work settle, so that the first timed
  // round is not charged for them.
  for (const auto& call : calls) call();
  std::vector<std::vector<double>> times(calls.size());
  rows.resize(calls.size());
  for (int i = 0; i < runs; ++i)
    for (size_t c = 0; c < calls.size(); ++c) {
      // The inner loop goes through the calls once per round, so times[c][i] of two calls were
      // taken close together. The paired figures in main depend on that shared index i.
      QElapsedTimer clock;
      clock.start();
      Rows result = calls[c]();
      // The clock is read before the previous answer is released by the assignment below, so
      // freeing a large set of rows is not counted. Nanoseconds divided by 1e6 give milliseconds.
      times[c].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      rows[c] = std::move(result);
    }
  return times;
}

// Opens its own Command on each call, from the connection string, as the members are likewise
// given a string and not an open connection. A failure is printed and gives null, which sampleOf
// then counts as no rows.
Rows statement(const QString& cnn, const QString& sql, const db::Params& params) {
  db::Command command(cnn);
  Rows rows = command.executeStatement(sql, params);
  if (!rows) std::fprintf(stderr, "floor failed: %s\n", qPrintable(command.SQLError()));
  return rows;
}

// The answer of a statement moved to its first row; null when it has none.
Rows firstRow(const QString& cnn, const QString& sql, const db::Params& params) {
  Rows rows = statement(cnn, sql, params);
  // A failed statement and an empty answer look the same to the caller; the difference shows just
  // in what statement() printed.
  if (!rows || rows->RecordCount() == 0) return nullptr;
  rows->MoveFirst();
  return rows;
}

// 0 stands for "no row", and bookCases relies on that: it takes a ledger of 0 as one the book does
// not have.
int intOf(const QString& cnn, const QString& sql, const db::Params& params = {}) {
  const Rows rows = firstRow(cnn, sql, params);
  return rows ? rows->Fields(0).toInt() : 0;
}

// An empty text stands for "no row" or a failed statement; the check on the list of ledgers in
// bookCases refuses it.
QString textOf(const QString& cnn, const QString& sql, const db::Params& params = {}) {
  const Rows rows = firstRow(cnn, sql, params);
  return rows ? rows->Fields(0).toText() : QString();
}

// One line of the printed table: a report member and the statement it is measured against. The
// name is also the key by which main finds the same case on a second book, so it must be unique
// within a book and must not contain anything particular to that book, such as a ledger number
// picked from its data.
struct Row {
  QString name;
  // The highest ratio of member time to floor time that passes without the "OVER" mark.
  double target;
  // Run long after bookCases has returned, so it must hold copies of the values it uses and no
  // references to locals.
  std::function<Rows()> member;
  QString floorSql;
  db::Params floorParams;
  QString sameRowsField;  // non-empty: the floor returns the member's rows; compare counts and this sum
};

// The lines of a year up to To with their opening and period parts, per ledger.
const char* const LedgerFiguresFloor =
    "SELECT d.Led_Sno, sum(d.Credit - d.Debit) FILTER (WHERE m.VchType_Sno = 8 OR m.Vch_Date < $1) AS o, "
    "sum(d.Debit) FILTER (WHERE m.VchType_Sno <> 8 AND m.Vch_Date >= $1) AS dr, "
    "sum(d.Credit) FILTER (WHERE m.VchType_Sno <> 8 AND m.Vch_Date >= $1) AS cr "
    "FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
    "WHERE NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date <= $2) GROUP BY d.Led_Sno";

}  // namespace

// The connection string stays with the cases because main runs the floors through it; the members
// carry their own copy inside their functions.
struct BookCases {
  QString cnn;
  std::vector<Row> rows;
};

// The cases on one book: its year, busiest party, first bank ledger and last month; none when
// the book has no vouchers.
std::optional<BookCases> bookCases(const QString& cnn) {
  // The selections: the book's year, its busiest party, its first bank ledger, a month.
  const int to = intOf(cnn, QStringLiteral("SELECT max(Vch_Date) FROM AccVoucher_Master"));
  // Dates are whole day numbers in these tables, so they can be passed and subtracted as integers.
  const int from = intOf(cnn, QStringLiteral("SELECT Udf_AccYearStart($1)"), {db::Value::integer(to)});
  // Both ends of the range count, so this is 31 days, cut short when the year began later than
  // that.
  const int monthFrom = std::max(from, to - 30);
  // The ledger with the most voucher lines among the groups under 31, so that the per-party cases
  // have real work to do. It is 0 when there is none.
  const int party = intOf(cnn, QStringLiteral("SELECT d.Led_Sno FROM AccVoucher_Detail d JOIN AccLedger_Master l "
                                              "ON l.Led_Sno = d.Led_Sno WHERE l.Led_GrpSno IN "
                                              "(SELECT Led_GrpSno FROM Udf_AccGroupTree(31)) "
                                              "GROUP BY d.Led_Sno ORDER BY count(*) DESC LIMIT 1"));
  // The lowest ledger number in group 23; when it comes out as 0 the bank cases below are left
  // out.
  const int bank = intOf(cnn, QStringLiteral("SELECT min(Led_Sno) FROM AccLedger_Master WHERE Led_GrpSno = 23"));
  if (to == 0) return std::nullopt;
  std::printf("book %s: %d to %d, party ledger %d, bank ledger %d\n", qPrintable(cnn), from, to, party, bank);

  // Wraps a whole number as a statement parameter; ledger numbers go through it as well as days.
  const auto day = [](int d) { return db::Value::integer(d); };
  BookCases book{cnn, {}};
  std::vector<Row>& table = book.rows;
  // These reports share one floor, which adds up the debits and credits per ledger in a single
  // pass. It returns figures and not the member's rows, so no field is named for comparison, and
  // the target is 3 where the other cases have 2.
  auto figures = [&](const QString& name, std::function<Rows()> member) {
    table.push_back({name, 3, std::move(member),
                     QString::fromLatin1(LedgerFiguresFloor), {day(from), day(to)}, {}});
  };
  // [=] copies the mode, dates and connection string into the member's function, which outlives
  // this loop.
  for (int mode : {0, 1, 2})
    figures(QStringLiteral("TrialBalance mode %1").arg(mode), [=] {
      clsAccQuery q;
      return q.TrialBalance(cnn, 1, from, to, mode, 0, 0);
    });
  // The floor is not narrowed to the branch: this case is measured against the same full pass as
  // the ones before it.
  figures(QStringLiteral("TrialBalance mode 0 branch 1"), [=] {
    clsAccQuery q;
    return q.TrialBalance(cnn, 1, from, to, 0, 1, 0);
  });
  for (bool normal : {true, false}) {
    figures(QStringLiteral("ProfitLoss normal %1").arg(normal), [=] {
      clsAccQuery q;
      return q.ProfitLoss(cnn, from, to, normal, 0, 0);
    });
    figures(QStringLiteral("BalanceSheet normal %1").arg(normal), [=] {
      clsAccQuery q;
      return q.BalanceSheet(cnn, from, to, normal, 0, 0, 0);
    });
  }
  // One net sum per bill. Vouchers of type 8 count whatever their date, and the others up to the
  // closing day.
  const QString billsFloor = QStringLiteral(
      "SELECT b.Led_Sno, b.Ref_Sno, sum(b.Credit - b.Debit) FROM AccBillBreak_Detail b JOIN AccVoucher_Master m "
      "ON m.Mas_Sno = b.Mas_Sno WHERE NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date <= $1) "
      "GROUP BY b.Led_Sno, b.Ref_Sno");
  // Two groups in three views give six cases on one floor, which reads the bills of the whole book
  // and is not limited to the group.
  for (int grp : {1, 31})
    for (int view : {0, 1, 2})
      table.push_back({QStringLiteral("OutstandingGroup %1 view %2").arg(grp).arg(view), 2,
                       [=] {
                         clsAccQuery q;
                         return q.OutstandingGroup(cnn, grp, to, view, 0, 0);
                       },
                       billsFloor, {day(to)}, {}});

  // The floor names the set of ledgers as an array constant, resolved before the call as the
  // member resolves it, so the planner sees how many ledgers it holds. (A text parameter cast to
  // an array would be parsed again for every line: the cast is not folded into a constant.)
  const QString periodFloor = QStringLiteral(
      "SELECT %1 AS k, sum(d.Debit), sum(d.Credit), (SELECT sum(x.Credit - x.Debit) FROM AccVoucher_Detail x "
      "JOIN AccVoucher_Master y ON y.Mas_Sno = x.Mas_Sno WHERE x.Led_Sno = ANY('%2'::integer[]) "
      "AND NOT y.Vch_Cancel AND (y.VchType_Sno = 8 OR y.Vch_Date < $1)) "
      "FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
      "WHERE d.Led_Sno = ANY('%2'::integer[]) AND NOT m.Vch_Cancel "
      "AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN $1 AND $2 GROUP BY 1 ORDER BY 1");
  // What the period reports run on: a single ledger, or a group whose ledgers are looked up first.
  struct Set {
    int sno;
    bool isGrp;
    const char* name;
  };
  for (const Set& b : {Set{2, false, "2"}, Set{party, false, "party"}, Set{22, true, "22"}, Set{31, true, "31"}}) {
    // A group gives a text such as {5,9,12}, a single ledger 7 gives {7}. A group without ledgers
    // gives {}, which matches no line, where a null would have left no list to put in the
    // statement.
    const QString ledgers = b.isGrp ? textOf(cnn, QStringLiteral("SELECT coalesce(array_agg(Led_Sno)::text, '{}') "
                                                                 "FROM Udf_AccGroupLedgers($1)"),
                                             {day(b.sno)})
                                    : QStringLiteral("{%1}").arg(b.sno);
    // Keys the server gave: digits and commas only, so the constant cannot carry anything else.
    if (!QRegularExpression(QStringLiteral("^\\{[0-9,]*\\}$")).match(ledgers).hasMatch()) {
      // A failed lookup also ends here, because its empty text lacks the braces. The whole book is
      // then given up, as its cases would no longer match those of another book.
      std::fprintf(stderr, "the ledgers of %d are not a list of keys: %s\n", b.sno, qPrintable(ledgers.left(80)));
      return std::nullopt;
    }
    for (bool byDay : {false, true}) {
      // Both texts go in with one arg() call, which fills the two places marked %2 alike and does
      // not search the inserted text for further marks. Day 0 is 1899-12-30, so adding Vch_Date to
      // it gives a real date whose month can be taken.
      const QString floorSql =
          periodFloor.arg(byDay ? QStringLiteral("m.Vch_Date")
                                : QStringLiteral("date_trunc('month', date '1899-12-30' + m.Vch_Date)"),
                          ledgers);
      // Four sets by month and by day make eight cases, with names such as "MonthlyLedger party"
      // and "DailyGroup 31".
      table.push_back(
          {QStringLiteral("%1%2 %3").arg(byDay ? "Daily" : "Monthly", b.isGrp ? "Group" : "Ledger", b.name), 2,
           [=] {
             clsAccQuery q;
             // The member hands the opening balance back through this argument. It is dropped
             // here, but working it out is part of the time taken, and the floor's inner select
             // does the matching work.
             core::Money opening;
             if (byDay)
               return b.isGrp ? q.DailyGroup(cnn, b.sno, from, to, 0, 0, 0, opening)
                              : q.DailyLedger(cnn, b.sno, from, to, 0, 0, 0, opening);
             return b.isGrp ? q.MonthlyGroup(cnn, b.sno, from, to, 0, 0, 0, opening)
                            : q.MonthlyLedger(cnn, b.sno, from, to, 0, 0, 0, opening);
           },
           floorSql, {day(from), day(to)}, {}});
    }
  }

  // Every line of the vouchers with the fields the member's rows carry (its type, number,
  // reference and remarks beside the line), by one plain join.
  const QString vouchersFloor = QStringLiteral(
      "SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, m.Vch_No, m.Ref_No, m.Vch_Remarks, d.RowNo, "
      "l.Led_Name, d.Debit, d.Credit FROM AccVoucher_Master m JOIN AccVchType_Master t ON t.VchType_Sno = "
      "m.VchType_Sno JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno "
      "WHERE m.Mas_Sno IN (SELECT x.Mas_Sno FROM AccVoucher_Detail x WHERE x.Led_Sno = $1) AND NOT m.Vch_Cancel "
      "AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN $2 AND $3 ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo");
  // A ledger and the first day of its range; the last day is the book's closing day for each of
  // them.
  struct Span {
    int sno;
    int from;
    const char* name;
  };
  for (const Span& s : {Span{party, from, "party year"}, Span{bank, from, "bank year"}, Span{2, monthFrom, "cash month"}}) {
    // A book without such a ledger leaves the case out, and main then skips it for the other book
    // too.
    if (s.sno == 0) continue;
    table.push_back({QStringLiteral("LedgerVouchers %1").arg(QLatin1String(s.name)), 2,
                     [=] {
                       clsAccQuery q;
                       // Filled by the member and not used: the call is made for its time.
                       core::Money opening;
                       return q.LedgerVouchers(cnn, s.sno, s.from, to, 0, false, 0, 0, opening);
                     },
                     vouchersFloor, {day(s.sno), day(s.from), day(to)}, {}});
  }

  // The test on $1 lets one statement serve both kinds of case below: a ledger number narrows it
  // to one party, and 0 takes the bills of every ledger.
  const QString partyBillsFloor = QStringLiteral(
      "SELECT b.Ref_Sno, min(b.Ref_Name), sum(b.Credit - b.Debit) FROM AccBillBreak_Detail b JOIN AccVoucher_Master m "
      "ON m.Mas_Sno = b.Mas_Sno WHERE ($1 = 0 OR b.Led_Sno = $1) AND NOT m.Vch_Cancel "
      "AND (m.VchType_Sno = 8 OR m.Vch_Date <= $2) GROUP BY b.Led_Sno, b.Ref_Sno");
  // With detail the member lists each bill's entries under it: the floor lists the same entries
  // with their bill's pending sum beside each.
  const QString partyEntriesFloor = QStringLiteral(
      "SELECT b.Ref_Sno, b.Ref_Name, m.Vch_Date, m.Mas_Sno, m.VchType_Sno, t.VchType_Name, m.Ref_No, "
      "b.Credit - b.Debit, sum(b.Credit - b.Debit) OVER (PARTITION BY b.Ref_Sno) FROM AccBillBreak_Detail b "
      "JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno "
      "WHERE b.Led_Sno = $1 AND NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date <= $2) "
      "ORDER BY b.Ref_Sno, m.Vch_Date, b.Bill_Sno");
  // The arguments that differ between the four cases; what goes before the first comma completes
  // the printed name.
  struct Outstanding {
    const char* what;
    int ledger;
    int adj;
    int type;
    bool detail;
  };
  // Receivables and payables pass ledger 0 and so share a floor that sums all bills on both sides.
  // Just the "party detail" case uses the floor that lists entries.
  for (const Outstanding& o : {Outstanding{"party", party, 0, 0, false}, Outstanding{"party detail", party, 0, 0, true},
                               Outstanding{"receivables", 0, 2, 1, false}, Outstanding{"payables", 0, 2, 2, false}})
    table.push_back({QStringLiteral("OutstandingLedger %1").arg(QLatin1String(o.what)), 2,
                     [=] {
                       clsAccQuery q;
                       return q.OutstandingLedger(cnn, o.ledger, 0, to, o.adj, o.type, o.detail, 0);
                     },
                     o.detail ? partyEntriesFloor : partyBillsFloor, {day(o.ledger), day(to)}, {}});

  // The inner select picks the ledger name of the first other line of the same voucher, by RowNo.
  // LIMIT 1 keeps a voucher of many lines from repeating the bank line, and the left join keeps a
  // bank line that stands alone.
  const QString bankFloor = QStringLiteral(
      "SELECT d.Det_Sno, m.Vch_Date, o.Led_Name, d.Debit, d.Credit, d.Bank_Date FROM AccVoucher_Detail d "
      "JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno LEFT JOIN LATERAL (SELECT l.Led_Name FROM "
      "AccVoucher_Detail x JOIN AccLedger_Master l ON l.Led_Sno = x.Led_Sno WHERE x.Mas_Sno = d.Mas_Sno "
      "AND x.Det_Sno <> d.Det_Sno ORDER BY x.RowNo LIMIT 1) o ON true WHERE d.Led_Sno = $1 AND NOT m.Vch_Cancel "
      "AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN $2 AND $3 ORDER BY m.Vch_Date, d.Mas_Sno, d.RowNo");
  if (bank != 0) {
    // The one bank case that is compared as well as timed: the row count and the sum of Debit must
    // agree with the floor's.
    table.push_back({QStringLiteral("UnclearedEntries2"), 2,
                     [=] {
                       clsAccQuery q;
                       return q.UnclearedEntries2(cnn, bank, from, to, 0, 0, 0);
                     },
                     bankFloor, {day(bank), day(from), day(to)}, QStringLiteral("Debit")});
    // Timed against the same statement, but with no field named, so its rows are not compared.
    table.push_back({QStringLiteral("UnclearedEntries"), 2,
                     [=] {
                       clsAccQuery q;
                       return q.UnclearedEntries(cnn, bank, from, to, 0, 0, 0);
                     },
                     bankFloor, {day(bank), day(from), day(to)}, {}});
    // This statement has no start date, so the floor begins at day 0 to take in the whole history
    // up to the closing day.
    table.push_back({QStringLiteral("BankRecStatement"), 2,
                     [=] {
                       clsAccQuery q;
                       core::Money a, b2, c;
                       q.BankRecStatement(cnn, bank, to, 0, 0, a, b2, c);
                       // The member answers through its three arguments and not in rows; the null
                       // keeps the function's type, and with no field named nothing is compared.
                       return Rows();
                     },
                     bankFloor, {day(bank), day(0), day(to)}, {}});
  }

  // The fields each of the member's lines carries.
  const QString listFloor = QStringLiteral(
      "SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, t.Short_Name, m.Vch_No, m.Ref_No, d.RowNo, "
      "d.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName, d.Debit, d.Credit, d.IndRemarks, m.Vch_Remarks, "
      "m.Vch_Cancel, m.Vch_CRemarks, m.User_Sno, u.User_Name, m.Branch_Sno, m.Suspense "
      "FROM AccVoucher_Master m JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
      "JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno "
      "JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno LEFT JOIN GenUser_Table u ON u.User_SNo = m.User_Sno "
      "WHERE m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN $1 AND $2 ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo");
  // The first day of a range that ends on the closing day; "day" starts on the closing day itself.
  struct Period {
    const char* what;
    int from;
  };
  // Three lengths, each plain and grouped, give six cases on one floor. Set side by side they show
  // whether the time follows the number of lines read.
  for (const Period& p : {Period{"day", to}, Period{"month", monthFrom}, Period{"year", from}}) {
    // The floor returns single lines, so just the ungrouped answer is compared with it by its
    // Debit sum; the grouped one is timed alone.
    for (bool grouped : {false, true})
      table.push_back({QStringLiteral("clsVoucher.List %1 grouped %2").arg(QLatin1String(p.what)).arg(grouped), 2,
                       [=] {
                         clsVoucher v;
                         return v.List(cnn, p.from, to, 0, 0, {}, 0, grouped, 0);
                       },
                       listFloor, {day(p.from), day(to)}, grouped ? QString() : QStringLiteral("Debit")});
  }
  // The total is discarded. The floor adds up the lines of group 22 to the closing day, with type
  // 8 counted whatever its date.
  table.push_back({QStringLiteral("clsVoucher.OpeningTotal"), 2,
                   [=] {
                     clsVoucher v;
                     v.OpeningTotal(cnn, to, 0, 0);
                     return Rows();
                   },
                   QStringLiteral("SELECT sum(d.Credit - d.Debit) FROM AccVoucher_Detail d JOIN "
                                  "AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno JOIN AccLedger_Master l "
                                  "ON l.Led_Sno = d.Led_Sno WHERE l.Led_GrpSno = 22 AND NOT m.Vch_Cancel "
                                  "AND (m.VchType_Sno = 8 OR m.Vch_Date <= $1)"),
                   {day(to)}, {}});
  // Compared by the sum of the voucher keys, so a list of the right length holding other vouchers
  // would normally still show.
  table.push_back({QStringLiteral("clsVoucher.PageList"), 2,
                   [=] {
                     clsVoucher v;
                     return v.PageList(cnn, to);
                   },
                   QStringLiteral("SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, m.Vch_No FROM "
                                  "AccVoucher_Master m JOIN AccVchType_Master t ON t.VchType_Sno = "
                                  "m.VchType_Sno WHERE m.Vch_Date <= $1 AND t.VchClass = 1 AND m.Ref_No = 0 "
                                  "ORDER BY m.Vch_Date DESC, m.Mas_Sno DESC"),
                   {day(to)}, QStringLiteral("Mas_Sno")});

  // For a member whose floor takes no parameters and whose rows are not compared.
  const auto plain = [&](const QString& name, std::function<Rows()> member, const QString& sql) {
    table.push_back({name, 2, std::move(member), sql, {}, {}});
  };
  plain(QStringLiteral("clsLedger.List"), [=] { clsLedger l; return l.List(cnn, 0, 0, 0); },
        QStringLiteral("SELECT l.Led_Sno, l.Led_Name, g.Led_GrpName, l.Led_Open, l.Led_OpenSus FROM AccLedger_Master l "
                       "JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno ORDER BY l.Led_Name"));
  // The export's openings are the balances carried to the year start: its floor sums every live
  // line before it (and the openings) per ledger, once for each book.
  table.push_back(
      {QStringLiteral("clsLedger.ExportList"), 2, [=] { clsLedger l; return l.ExportList(cnn, from, 0); },
       QStringLiteral("SELECT l.Led_Name, l.Led_Alias, g.Led_GrpName, b.Org, b.Sus FROM AccLedger_Master l "
                      "JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno LEFT JOIN (SELECT d.Led_Sno, "
                      "sum(d.Credit - d.Debit) FILTER (WHERE NOT m.Suspense) AS Org, sum(d.Credit - d.Debit) "
                      "FILTER (WHERE m.Suspense) AS Sus FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON "
                      "m.Mas_Sno = d.Mas_Sno WHERE NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date < $1) "
                      "GROUP BY d.Led_Sno) b ON b.Led_Sno = l.Led_Sno ORDER BY l.Led_Name"),
       {day(from)}, {}});
  // The group list's rows are in tree order with levels, which a select of the table alone
  // cannot give: its floor walks the tree in one statement.
  table.push_back(
      {QStringLiteral("clsLedGroup.List(0)"), 2, [=] { clsLedGroup g; return g.List(cnn, 0); },
       QStringLiteral(
           "WITH RECURSIVE t AS (SELECT 1 AS Sno, 0 AS Lvl, ARRAY[]::bigint[] AS Ord UNION ALL "
           "SELECT c.Led_GrpSno, t.Lvl + 1, t.Ord || c.Rn FROM (SELECT x.Led_GrpSno, x.Led_GrpUnder, row_number() "
           "OVER (PARTITION BY x.Led_GrpUnder ORDER BY x.Led_GrpSlno, x.Led_GrpName, x.Led_GrpSno) AS Rn FROM "
           "AccLedGrp_Master x WHERE x.Led_GrpSno <> x.Led_GrpUnder) c JOIN t ON c.Led_GrpUnder = t.Sno) "
           "SELECT g.Led_GrpSno, g.Led_GrpName, g.Led_GrpmName, g.Led_GrpAlias, g.Led_GrpmAlias, g.Led_GrpUnder, "
           "coalesce(p.Led_GrpName, '') AS Led_GrpUnderName, t.Lvl AS Led_GrpLevel, g.Led_GrpSlno, g.GrpNature, "
           "g.AffectGP, g.GetAddress, g.Std_Flag FROM t JOIN AccLedGrp_Master g ON g.Led_GrpSno = t.Sno "
           "LEFT JOIN AccLedGrp_Master p ON p.Led_GrpSno = g.Led_GrpUnder ORDER BY t.Ord"),
       {}, QStringLiteral("Led_GrpLevel")});
  // The inner select takes the first standard series of a voucher type, so a type with several
  // still gives one row. The left join and coalesce keep a type that has none, with 0 and false in
  // place of nulls, which lets NumMethod be added up for the comparison.
  table.push_back({QStringLiteral("clsVchType.List(2)"), 2, [=] { clsVchType t; return t.List(cnn, 2); },
                   QStringLiteral("SELECT t.VchType_Sno, t.VchType_Name, t.Short_Name, t.VchType_Ref, t.VchClass, "
                                  "coalesce(s.NumMethod, 0) AS NumMethod, coalesce(s.Prefill, false) AS Prefill, "
                                  "coalesce(s.AllowDuplicate, false) AS AllowDuplicate FROM AccVchType_Master t "
                                  "LEFT JOIN LATERAL (SELECT x.NumMethod, x.Prefill, x.AllowDuplicate FROM "
                                  "AccVchSeries_Table x WHERE x.VchType_Sno = t.VchType_Sno AND x.Standard ORDER BY "
                                  "x.Series_Sno LIMIT 1) s ON true ORDER BY t.VchType_Sno"),
                   {}, QStringLiteral("NumMethod")});
  // Ledger 3 has a floor of its own: its balance is set against the lines of the ledgers with a
  // primary nature of 3 or 4, and not against lines booked on ledger 3. The test $2 > 0 is true
  // there, and it lets both floors take the same two parameters.
  for (int sno : {party, 3})
    table.push_back({QStringLiteral("clsLedger.Balance %1").arg(sno == 3 ? QStringLiteral("3") : QStringLiteral("party")), 2,
                     [=] {
                       clsLedger l;
                       l.Balance(cnn, sno, to, from, 0, 0);
                       // The balance itself is not looked at; the null answer just ends the timed
                       // call.
                       return Rows();
                     },
                     sno == 3 ? QStringLiteral(
                                                       "SELECT sum(d.Credit - d.Debit) FROM AccVoucher_Detail d JOIN "
                                                       "AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno JOIN AccLedger_Master l "
                                                       "ON l.Led_Sno = d.Led_Sno JOIN Vi_LedGrpTree t ON t.Led_GrpSno = "
                                                       "l.Led_GrpSno WHERE t.Primary_Nature IN (3, 4) AND NOT m.Vch_Cancel "
                                                       "AND m.Vch_Date <= $1 AND $2 > 0")
                                                 : QStringLiteral(
                                                       "SELECT sum(d.Credit - d.Debit) FROM AccVoucher_Detail d JOIN "
                                                       "AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno WHERE d.Led_Sno = $2 "
                                                       "AND NOT m.Vch_Cancel AND m.Vch_Date <= $1"),
                     {day(to), day(sno)}, {}});

  return book;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Times the Ledgerkit report members against their floors."));
  parser.addHelpOption();
  const QCommandLineOption database(QStringLiteral("database"),
                                    QStringLiteral("Book on the PG* server; twice for two books, the smaller first."),
                                    QStringLiteral("name"));
  const QCommandLineOption cnnOption(QStringLiteral("cnn"), QStringLiteral("Book as a libpq connection string."),
                                     QStringLiteral("string"));
  const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure (default 5)."),
                                      QStringLiteral("n"), QStringLiteral("5"));
  const QCommandLineOption filterOption(QStringLiteral("filter"),
                                        QStringLiteral("Only the members whose name matches this expression."),
                                        QStringLiteral("regex"));
  parser.addOptions({database, cnnOption, runsOption, filterOption});
  devtools::parseOrExit(parser, app.arguments());
  // The two options feed one list, since a target may be a book's name or a connection string; the
  // test below refuses giving both.
  const QStringList targets = parser.isSet(cnnOption) ? parser.values(cnnOption) : parser.values(database);
  // Equal answers mean that both options were given or neither was. More than two books are
  // refused because growth is worked out between exactly two.
  if (parser.isSet(database) == parser.isSet(cnnOption) || targets.size() > 2) {
    std::fprintf(stderr, "ledger_query_benchmark: give one or two books, either by --database or by --cnn\n");
    return 2;
  }
  // A text that is not a number reads as 0 and is raised to 1, so the medians have at least one
  // time to work on.
  const int runs = std::max(1, parser.value(runsOption).toInt());
  const QRegularExpression filter(parser.value(filterOption));
  // An invalid expression would match no name, and the run would print an empty table and end with
  // 0, as if it had passed.
  if (!filter.isValid()) {
    std::fprintf(stderr, "ledger_query_benchmark: the filter is not a valid expression\n");
    return 2;
  }

  std::vector<BookCases> books;
  for (const QString& target : targets) {
    // A target holding "=" is taken as a connection string; a bare name such as col_demo becomes
    // dbname=col_demo, and the rest of the connection comes from elsewhere.
    const QString cnn =
        db::ConnectionString::parse(target.contains(QLatin1Char('=')) ? target : QStringLiteral("dbname=") + target)
            .toString();
    std::optional<BookCases> cases = bookCases(cnn);
    // The books are looked at before the first timing, so an unusable second book is found before
    // time is spent on the first.
    if (!cases) {
      std::fprintf(stderr, "ledger_query_benchmark: %s has no vouchers\n", qPrintable(target));
      return 2;
    }
    // The list of books is finished in this loop and not changed later. The main loop keeps
    // pointers to cases inside it, which adding a book would break.
    books.push_back(std::move(*cases));
  }

  // This count alone decides the exit code at the end; slow members are marked in the table but do
  // not fail the run.
  int mismatches = 0;
  std::printf("%-34s", "member");
  for (size_t b = 0; b < books.size(); ++b) std::printf(" %10s %10s %6s", "member ms", "floor ms", "ratio");
  std::printf(" %6s%s\n", "target", books.size() == 2 ? "  growth floor gr" : "");
  // The first book's cases set the order and the choice of lines.
  for (const Row& row : books.front().rows) {
    // The expression may match any part of the name, so "Outstanding" picks both OutstandingGroup
    // and OutstandingLedger.
    if (!row.name.contains(filter)) continue;
    // The same member on every book; a book without one (no bank ledger) leaves it out.
    std::vector<const Row*> rows;
    // Filled as member, floor, member, floor: book b has its member at 2b and its floor at 2b + 1.
    // The times and the kept answers follow the same numbering.
    std::vector<std::function<Rows()>> calls;
    for (const BookCases& book : books) {
      // Found by name and not by position, because a book without a bank ledger has fewer cases
      // and the later ones stand elsewhere in its list.
      const auto same = std::find_if(book.rows.begin(), book.rows.end(), [&](const Row& r) { return r.name == row.name; });
      // Stops short, which leaves fewer rows than books, and the size test after the loop then
      // skips the case before it is timed.
      if (same == book.rows.end()) break;
      rows.push_back(&*same);
      calls.push_back(same->member);
      // Holds a pointer to the case and its own copy of the connection string; the case stays in
      // place while the books are unchanged.
      calls.push_back([cnn = book.cnn, r = &*same] { return statement(cnn, r->floorSql, r->floorParams); });
    }
    if (rows.size() != books.size()) continue;
    std::vector<Rows> results;
    const std::vector<std::vector<double>> times = alternatingTimes(runs, calls, results);
    QString notes;
    bool over = false;
    std::printf("%-34s", qPrintable(row.name));
    for (size_t b = 0; b < rows.size(); ++b) {
      const double member = devtools::median(times[2 * b]);
      const double floor = devtools::median(times[2 * b + 1]);
      // Need not equal the two printed medians divided. Member times 10, 30, 12 beside floor times
      // 5, 15, 4 give ratios 2, 2 and 3, so the ratio is 2, while the medians 12 and 5 would give
      // 2.4. A slow moment that hits both calls of a round cancels out this way.
      const double ratio = devtools::pairedRatio(times[2 * b], times[2 * b + 1]);
      // Stays set once one book is over the target, so a good second book does not hide a bad
      // first one.
      over = over || ratio > row.target;
      std::printf(" %10.2f %10.2f %6.2f", member, floor, ratio);
      // The floor returns figures or other rows here, so there is nothing to compare, and the
      // times have already been printed.
      if (row.sameRowsField.isEmpty()) continue;
      // The answers of the last round, kept by alternatingTimes at the same places as the times.
      const Sample a = sampleOf(results[2 * b], row.sameRowsField);
      const Sample f = sampleOf(results[2 * b + 1], row.sameRowsField);
      // A floor that failed counts as 0 rows and shows up here, unless the member's answer is
      // empty too.
      if (a.rows != f.rows || a.sum != f.sum) {
        ++mismatches;
        // Collected and printed at the end of the line, so the columns of a second book still line
        // up. Books are numbered from 1 in the order given.
        notes += QStringLiteral("  MISMATCH on book %1: %2 rows / %3 against %4 rows / %5")
                     .arg(b + 1)
                     .arg(a.rows)
                     .arg(a.sum.toText2())
                     .arg(f.rows)
                     .arg(f.sum.toText2());
      }
    }
    std::printf(" %6.0f", row.target);
    if (rows.size() == 2) {
      // The order differs from that of the calls: both member times first, from the smaller book
      // to the larger, then both floor times. That is why the places run 0, 2, 1, 3.
      const devtools::Growth growth = devtools::pairedGrowth(times[0], times[2], times[1], times[3]);
      std::printf(" %7.1fx %7.1fx", growth.member, growth.floor);
      // Noted in the table without touching the exit code.
      if (!growth.within()) notes += QStringLiteral("  GROWTH OVER");
    }
    std::printf("%s%s\n", over ? "  OVER" : "", qPrintable(notes));
  }
  devtools::printPeakMemory();
  // 1 means that a member returned other rows than its floor; 2 was used above for arguments or
  // books that cannot be used.
  return mismatches == 0 ? 0 : 1;
}
