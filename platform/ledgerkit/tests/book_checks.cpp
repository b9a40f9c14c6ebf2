/*
 * Works out the same figures of a book through different report calls and notes every disagreement
 * as a text. checkSelection first takes the ledger-wise trial balance, whose closings per ledger
 * are then the measure for the other trial balance modes and for the books. The day book, the
 * bills and the statements are compared with totals and balances they fetch themselves. Net
 * amounts are credit-positive, so a debit balance is negative. The checks append to one shared
 * list, and a disagreement in one does not stop the next.
 */
#include "book_checks.h"

#include <algorithm>
#include <functional>
#include <map>
#include "Command.h"
#include "clsAccQuery.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVoucher.h"

namespace ledgerkit_test {

namespace {

using core::Money;

// A null or empty recordset gives no calls at all, so a caller that must tell a failed query from
// an empty one tests the pointer itself.
void eachRow(db::Recordset* rows, const std::function<void(db::Recordset&)>& fn) {
  if (!rows || rows->RecordCount() == 0) return;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) fn(*rows);
}

Money money(db::Recordset& rows, const char* field) { return rows.Fields(QString::fromLatin1(field)).toMoney(); }

QString text(Money m) { return m.toText4(); }

// The test's own figure: the credit-positive sum of the live opening-entry lines of the selection.
Money openingDifference(const QString& cnn, const Selection& s) {
  db::Command command(cnn);
  // Branch 0 switches the branch filter off. View 1 keeps the vouchers with Suspense false, view 2
  // those with it true, and another view keeps both. No date limits the sum.
  auto rows = command.executeStatement(
      QStringLiteral("SELECT coalesce(sum(d.Credit - d.Debit), 0)::numeric(19,4) FROM AccVoucher_Detail d "
                     "JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno WHERE m.VchType_Sno = 8 AND NOT m.Vch_Cancel "
                     "AND ($1 = 0 OR m.Branch_Sno = $1) AND ($2 NOT IN (1, 2) OR m.Suspense = ($2 = 2))"),
      {db::Value::integer(s.branch), db::Value::integer(s.view)});
  if (!rows || rows->RecordCount() == 0) return {};
  rows->MoveFirst();
  return rows->Fields(0).toMoney();
}

// Takes the first column of each row as a number; a query that fails gives an empty list.
std::vector<int> keys(const QString& cnn, const QString& sql, const db::Params& params = {}) {
  db::Command command(cnn);
  std::vector<int> result;
  auto rows = command.executeStatement(sql, params);
  eachRow(rows.get(), [&](db::Recordset& r) { result.push_back(r.Fields(0).toInt()); });
  return result;
}

// Opening and closing are net and credit-positive, while debit and credit stay apart. An opening
// of 100 with 50 credit and 30 debit must close on 120.
struct Figures {
  Money opening;
  Money debit;
  Money credit;
  Money closing;
};

// The ledger-wise trial balance of the whole book by ledger, checked row by row.
std::map<int, Figures> ledgerFigures(const QString& cnn, const Selection& s, QStringList& problems) {
  clsAccQuery q;
  auto rows = q.TrialBalance(cnn, 1, s.from, s.to, 2, s.branch, s.view);
  // The failure is noted and the work goes on with no rows, so the totals stay zero and the
  // returned map is empty.
  if (!rows) problems << QStringLiteral("trial balance failed: ") + q.ErrorText();
  std::map<int, Figures> result;
  Money debits;
  Money credits;
  Money openings;
  Money closings;
  eachRow(rows.get(), [&](db::Recordset& r) {
    Figures f{money(r, "OpnCr") - money(r, "OpnDr"), money(r, "TrnDr"), money(r, "TrnCr"),
              money(r, "ClsCr") - money(r, "ClsDr")};
    if (f.opening + f.credit - f.debit != f.closing)
      problems << QStringLiteral("row %1: opening plus movements is not the closing").arg(r.Fields("Sno").toInt());
    // The map holds one entry per ledger number, whereas the totals below add up row by row.
    result[r.Fields("Sno").toInt()] = f;
    debits += f.debit;
    credits += f.credit;
    openings += f.opening;
    closings += f.closing;
  });
  // Movements must balance, so whatever the opening entries leave uneven has to show in both the
  // openings and the closings. Opening entries of 500 credit and 300 debit give 200, and both sums
  // must then be 200.
  const Money d = openingDifference(cnn, s);
  if (debits != credits) problems << QStringLiteral("movements differ: %1 Dr, %2 Cr").arg(text(debits), text(credits));
  if (openings != d || closings != d)
    problems << QStringLiteral("openings %1, closings %2, opening entries %3").arg(text(openings), text(closings), text(d));
  return result;
}

// Each view of the trial balance counts every ledger once at the top level.
void checkTrialBalanceViews(const QString& cnn, const Selection& s, const std::map<int, Figures>& ledgers,
                            QStringList& problems) {
  Figures all;
  for (const auto& [sno, f] : ledgers) {
    all.opening += f.opening;
    all.debit += f.debit;
    all.credit += f.credit;
  }
  for (int mode : {0, 1}) {
    clsAccQuery q;
    auto rows = q.TrialBalance(cnn, 1, s.from, s.to, mode, s.branch, s.view);
    Figures top;
    eachRow(rows.get(), [&](db::Recordset& r) {
      // Rows below level 1 are passed over, since the top level alone must already equal the sum
      // of the ledgers; adding deeper rows would count amounts twice.
      if (r.Fields("Level").toInt() != 1) return;
      top.opening += money(r, "OpnCr") - money(r, "OpnDr");
      top.debit += money(r, "TrnDr");
      top.credit += money(r, "TrnCr");
    });
    if (top.opening != all.opening || top.debit != all.debit || top.credit != all.credit)
      problems << QStringLiteral("trial balance mode %1 top level differs from the ledgers").arg(mode);
  }
}

// Monthly, daily and voucher-wise books of every ledger and group open and close as the trial
// balance does.
void checkBooks(const QString& cnn, const Selection& s, const std::map<int, Figures>& ledgers,
                QStringList& problems) {
  // The expected closing comes from the trial balance. A ledger without a row there counts as
  // zero, and a group is the sum of the ledgers that Udf_AccGroupLedgers lists for it.
  auto closingOf = [&](int sno, bool isGrp) {
    if (!isGrp) {
      auto it = ledgers.find(sno);
      return it == ledgers.end() ? Money() : it->second.closing;
    }
    Money sum;
    for (int led : keys(cnn, QStringLiteral("SELECT Led_Sno FROM Udf_AccGroupLedgers($1)"), {db::Value::integer(sno)})) {
      auto it = ledgers.find(led);
      if (it != ledgers.end()) sum += it->second.closing;
    }
    return sum;
  };
  auto check = [&](int sno, bool isGrp) {
    const Money expected = closingOf(sno, isGrp);
    clsAccQuery q;
    // Kind 0 is the monthly book, 1 the daily and 2 the voucher-wise one. Each call takes opening
    // as the place for its opening balance, so it is declared afresh for every kind.
    for (int kind = 0; kind < 3; ++kind) {
      Money opening;
      std::unique_ptr<db::Recordset> rows;
      if (kind == 0)
        rows = isGrp ? q.MonthlyGroup(cnn, sno, s.from, s.to, 0, s.branch, s.view, opening)
                     : q.MonthlyLedger(cnn, sno, s.from, s.to, 0, s.branch, s.view, opening);
      else if (kind == 1)
        rows = isGrp ? q.DailyGroup(cnn, sno, s.from, s.to, 0, s.branch, s.view, opening)
                     : q.DailyLedger(cnn, sno, s.from, s.to, 0, s.branch, s.view, opening);
      else
        rows = q.LedgerVouchers(cnn, sno, s.from, s.to, 0, isGrp, s.branch, s.view, opening);
      // A book that failed has no opening to start from, so it is reported and skipped rather than
      // compared.
      if (!rows) {
        problems << QStringLiteral("book %1 of %2 failed: %3").arg(kind).arg(sno).arg(q.ErrorText());
        continue;
      }
      Money closing = opening;
      eachRow(rows.get(), [&](db::Recordset& r) {
        // In the voucher-wise book the rows with RowOrd 0 carry the movements to add; the others
        // would distort the closing. This book also names its amounts Debit and Credit instead of
        // TrnDr and TrnCr. An opening of 200 with 50 credit and 80 debit closes on 170.
        if (kind == 2 && r.Fields("RowOrd").toInt() != 0) return;
        closing += kind == 2 ? money(r, "Credit") - money(r, "Debit") : money(r, "TrnCr") - money(r, "TrnDr");
      });
      if (closing != expected)
        problems << QStringLiteral("%1 %2 book %3 closes on %4, trial balance %5")
                        .arg(isGrp ? "group" : "ledger")
                        .arg(sno)
                        .arg(kind)
                        .arg(text(closing), text(expected));
    }
  };
  // Ledgers come from the trial balance rows but groups from the master table, so a group is
  // checked even when its ledgers have no figures.
  for (const auto& [sno, f] : ledgers) check(sno, false);
  for (int grp : keys(cnn, QStringLiteral("SELECT Led_GrpSno FROM AccLedGrp_Master"))) check(grp, true);

  // With the period inside one financial year the closing is the ledger's balance.
  const bool oneYear = keys(cnn, QStringLiteral("SELECT Udf_AccYearStart($1) - Udf_AccYearStart($2)"),
                            {db::Value::integer(s.to), db::Value::integer(s.from)})
                           .front() == 0;
  clsLedger ledger;
  // Equal year starts for both dates make oneYear true. It is tested first, so a longer period
  // makes no Balance calls.
  for (const auto& [sno, f] : ledgers) {
    if (oneYear && ledger.Balance(cnn, sno, s.to, s.from, s.branch, s.view) != f.closing)
      problems << QStringLiteral("ledger %1: closing differs from its balance").arg(sno);
  }
}

// The day book: the cash lines of the period move the cash in hand from the day before From to
// To, and the grouped list closes as the normal one does.
void checkDayBook(const QString& cnn, const Selection& s, QStringList& problems) {
  clsVoucher v;
  // Day numbers are whole, so From less one is the day before, and vouchers dated on From itself
  // still count as movements.
  const Money before = v.OpeningTotal(cnn, s.from - 1, s.branch, s.view);
  const Money after = v.OpeningTotal(cnn, s.to, s.branch, s.view);
  // Cash means group 22. The normal list is matched by ledger number against these keys, the
  // grouped list by the group number on its rows.
  const std::vector<int> cash = keys(cnn, QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_GrpSno = 22"));
  for (bool grouped : {false, true}) {
    auto rows = v.List(cnn, s.from, s.to, s.branch, 0, {}, s.view, grouped, 0);
    if (!rows) problems << QStringLiteral("voucher list failed: ") + v.ErrorText();
    Money closing = before;
    eachRow(rows.get(), [&](db::Recordset& r) {
      // A cancelled voucher may stand in the list but must not move the cash. With 1000 in hand
      // the total is -1000, and a live receipt of 200 takes it to -1200.
      if (r.Fields("Vch_Cancel").toBool()) return;
      const bool isCash = grouped ? r.Fields("Led_Grpsno").toInt() == 22
                                  : std::find(cash.begin(), cash.end(), r.Fields("Led_Sno").toInt()) != cash.end();
      // Money into the cash ledgers lowers the credit-positive total.
      if (isCash) closing += money(r, "Credit") - money(r, "Debit");
    });
    if (closing != after)
      problems << QStringLiteral("day book (grouped %1) closes on %2, cash in hand %3")
                      .arg(grouped)
                      .arg(text(closing), text(after));
  }
}

// A real ledger's bills add up to its balance (all branches).
void checkBills(const QString& cnn, const Selection& s, QStringList& problems) {
  // The balance below is asked for all branches, so a selection of one branch has nothing to
  // compare with.
  if (s.branch != 0) return;
  const std::vector<int> real = keys(
      cnn, QStringLiteral("SELECT l.Led_Sno FROM AccLedger_Master l JOIN Vi_LedGrpTree t ON t.Led_GrpSno = l.Led_GrpSno "
                          "WHERE t.Primary_Nature NOT IN (3, 4) AND l.Led_Sno <> 3"));
  clsLedger ledger;
  for (int sno : real) {
    clsAccQuery q;
    auto rows = q.OutstandingLedger(cnn, sno, 0, s.to, 0, 0, false, s.view);
    Money sum;
    // Amounts are signed, so bills on opposite sides offset each other: 500 and -200 must meet a
    // balance of 300.
    eachRow(rows.get(), [&](db::Recordset& r) { sum += money(r, "Amount"); });
    const Money balance = ledger.Balance(cnn, sno, s.to, s.to, 0, s.view);
    if (sum != balance)
      problems << QStringLiteral("ledger %1: bills %2, balance %3").arg(sno).arg(text(sum), text(balance));
  }
}

// The balance sheet's sides differ by the opening difference; its current period is the profit
// and loss net result.
void checkStatements(const QString& cnn, const Selection& s, QStringList& problems) {
  clsAccQuery q;
  auto pl = q.ProfitLoss(cnn, s.from, s.to, true, s.branch, s.view);
  Money net;
  eachRow(pl.get(), [&](db::Recordset& r) {
    // Level 1 rows alone make the net result, which the Current Period row of the balance sheet
    // must repeat.
    if (r.Fields("Level").toInt() == 1) net += money(r, "Amount");
  });
  auto bs = q.BalanceSheet(cnn, s.from, s.to, false, 0, s.branch, s.view);
  if (!pl || !bs) problems << QStringLiteral("statement failed: ") + q.ErrorText();
  Money sides;
  Money current;
  eachRow(bs.get(), [&](db::Recordset& r) {
    const int nature = r.Fields("GrpNature").toInt();
    // Nature 2 is subtracted and the other natures are added, so the sum is the gap between the
    // sides: 1000 against 900 of nature 2 leaves 100, which must be the opening difference.
    if (r.Fields("Level").toInt() == 1) sides += nature == 2 ? -money(r, "Amount") : money(r, "Amount");
    // The row is found by its name at whatever level it stands. Without such a row current stays
    // zero and agrees with a zero net result alone.
    if (r.Fields("Name").toText() == QLatin1String("Current Period")) current = money(r, "Amount");
  });
  const Money d = openingDifference(cnn, s);
  if (sides != d) problems << QStringLiteral("balance sheet sides differ by %1, openings %2").arg(text(sides), text(d));
  if (current != net)
    problems << QStringLiteral("current period %1, profit and loss %2").arg(text(current), text(net));
}

}  // namespace

QString describe(const Selection& s) {
  return QStringLiteral("branch %1, view %2, %3 to %4").arg(s.branch).arg(s.view).arg(s.from).arg(s.to);
}

QStringList checkSelection(const QString& cnn, const Selection& s) {
  QStringList problems;
  // This must run first, because the next two checks measure against its map.
  const auto ledgers = ledgerFigures(cnn, s, problems);
  checkTrialBalanceViews(cnn, s, ledgers, problems);
  checkBooks(cnn, s, ledgers, problems);
  checkDayBook(cnn, s, problems);
  checkBills(cnn, s, problems);
  checkStatements(cnn, s, problems);
  // The selection is put in front once all checks are done, so the checks themselves need not name
  // it.
  for (QString& p : problems) p = describe(s) + QStringLiteral(": ") + p;
  return problems;
}

QStringList checkBranchesAndBooksAddUp(const QString& cnn, core::DayNumber from, core::DayNumber to,
                                       const QList<int>& branches) {
  QStringList problems;
  // Net closing per trial balance row (ledger-wise) and per group outstanding row.
  auto tb = [&](int branch, int view) {
    std::map<int, Money> net;
    clsAccQuery q;
    auto rows = q.TrialBalance(cnn, 1, from, to, 2, branch, view);
    eachRow(rows.get(), [&](db::Recordset& r) {
      // Closing and movements are folded into one figure per row, so a wrong movement shows even
      // where the closing is right. A closing of 300 credit with 500 credit and 100 debit moved
      // gives 900. Each term adds up across the parts, so their sum does too.
      net[r.Fields("Sno").toInt()] += money(r, "ClsCr") - money(r, "ClsDr") + money(r, "TrnCr") + money(r, "TrnDr");
    });
    return net;
  };
  auto outstanding = [&](int branch) {
    std::map<int, Money> net;
    clsAccQuery q;
    auto rows = q.OutstandingGroup(cnn, 1, to, 1, branch, 0);
    eachRow(rows.get(), [&](db::Recordset& r) {
      // Ledgers and groups are numbered separately, so the key doubles the number and adds one for
      // a group: ledger 7 becomes 14 and group 7 becomes 15. A reported row shows this key.
      net[r.Fields("Sno").toInt() * 2 + r.Fields("IsGrp").toBool()] += money(r, "Credit") - money(r, "Debit");
    });
    return net;
  };
  auto compare = [&](const char* what, const std::map<int, Money>& whole, const std::vector<std::map<int, Money>>& parts) {
    std::map<int, Money> sum;
    for (const auto& part : parts)
      for (const auto& [k, m] : part) sum[k] += m;
    // The rows of the whole lead the comparison, and a row that no part has counts as zero in the
    // sum.
    for (const auto& [k, m] : whole)
      if (sum[k] != m) problems << QStringLiteral("%1: row %2 is %3, its parts add to %4").arg(what).arg(k).arg(text(m), text(sum[k]));
  };
  // View 0 must equal views 1 and 2 together, over all branches.
  compare("books", tb(0, 0), {tb(0, 1), tb(0, 2)});
  std::vector<std::map<int, Money>> tbParts;
  std::vector<std::map<int, Money>> osParts;
  // The list has to name every branch with figures in the book, or the parts fall short of the
  // whole.
  for (int b : branches) {
    tbParts.push_back(tb(b, 0));
    osParts.push_back(outstanding(b));
  }
  compare("branches", tb(0, 0), tbParts);
  compare("outstanding branches", outstanding(0), osParts);
  return problems;
}

}  // namespace ledgerkit_test
