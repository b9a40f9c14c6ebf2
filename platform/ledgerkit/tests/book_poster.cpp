/*
 * Posts the masters and vouchers of a test book and hands back their keys, which feed the later
 * calls: a group into its ledgers, ledgers and a series into a voucher. The error text belongs to
 * the caller and is held by reference, and its being empty is what ok() means. Once it is set, the
 * posting methods return at once without touching the database, so a long run of calls can be
 * checked at its end. A key of 0 stands for a refusal.
 */
#include "book_poster.h"

#include "Command.h"
#include "clsBills.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVoucher.h"

namespace ledgerkit_test {

using core::Money;

// Keeps the first text, as later ones are often its consequences. An empty text is replaced, or
// ok() would still hold. The 0 lets a caller refuse and return in one statement.
int Poster::fail(const QString& text) {
  if (error_.isEmpty()) error_ = text.isEmpty() ? QStringLiteral("refused without a text") : text;
  return 0;
}

void Poster::branchDefaults(int branch) {
  if (!ok()) return;
  db::Command command(cnn_);
  command.executeStatement(QStringLiteral("SELECT Stp_AccAddBranchDefaults($1)"), {db::Value::integer(branch)});
  if (!command.SQLError().isEmpty()) fail(command.SQLError());
}

// Often called as an argument of voucher, so it runs even after a refusal; fail then leaves the
// earlier text in place. Of several standard series the lowest number is taken.
int Poster::series(int type, int branch, bool suspense) {
  db::Command command(cnn_);
  auto rows = command.executeStatement(
      QStringLiteral("SELECT Series_Sno FROM AccVchSeries_Table WHERE VchType_Sno = $1 AND Branch_Sno = $2 "
                     "AND Suspense = $3 AND Standard ORDER BY Series_Sno LIMIT 1"),
      {db::Value::integer(type), db::Value::integer(branch), db::Value::boolean(suspense)});
  if (!rows || rows->RecordCount() == 0) return fail(QStringLiteral("no series of type %1").arg(type));
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

int Poster::group(const QString& name, int under) {
  if (!ok()) return 0;
  clsLedGroup g;
  g.setGrpName(name);
  g.setGrpUnder(under);
  int alter = 0;
  int sno = 0;
  g.Save(cnn_, alter, sno);
  // Success is judged by the key alone: sno starts at 0, and a Save that leaves it there was
  // refused.
  return sno != 0 ? sno : fail(g.ErrorText());
}

int Poster::ledger(const QString& name, int grp, bool billByBill, int branch, qint64 original, qint64 suspense,
                   const QString& openingBill, int billDate, int dueDays) {
  if (!ok()) return 0;
  clsLedger l;
  l.setLedName(name);
  l.LedGroup()->setGrpSno(grp);
  l.setBillByBill(billByBill);
  l.setBranchSno(branch);
  l.setUserSno(1);
  l.setOpnBalance(Money::fromUnits(original));
  l.setOpnBalanceSus(Money::fromUnits(suspense));
  // The bill follows the original opening, not the suspense one. Its amount is made positive and
  // the sign picks the side: -500 becomes a debit of 500 and a credit of zero.
  if (!openingBill.isEmpty()) {
    const Money amount = Money::fromUnits(original < 0 ? -original : original);
    l.OpnBillsOrgGet()->Add(0, 1, billDate, NewRef, openingBill, {}, dueDays, original > 0 ? amount : Money(),
                            original < 0 ? amount : Money(), 0, {});
  }
  int alter = 0;
  int sno = 0;
  l.Save(cnn_, alter, sno);
  return sno != 0 ? sno : fail(l.ErrorText());
}

int Poster::ledgerUnderPrimary(const QString& name) {
  if (!ok()) return 0;
  db::Command command(cnn_);
  auto rows = command.executeStatement(
      QStringLiteral("INSERT INTO AccLedger_Master (Led_Name, Led_mName, Led_PrintName, Led_GrpSno, CreateType) "
                     "VALUES ($1, Udf_AccMKey($1), $1, 1, 1) RETURNING Led_Sno"),
      {db::Value::text(name)});
  if (!rows || rows->RecordCount() == 0) return fail(command.SQLError());
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

int Poster::voucher(int type, int seriesSno, int date, const std::vector<Line>& lines, const QString& narration) {
  if (!ok()) return 0;
  clsVoucher v;
  v.setVchType(type);
  v.setSeriesSno(seriesSno);
  v.setVchDate(date);
  v.setUserSno(1);
  v.setNarration(narration);
  int row = 0;
  for (const Line& line : lines) {
    auto l = std::make_shared<clsLedger>();
    l->setLedSno(line.ledger);
    std::shared_ptr<clsBills> bills;
    // A line on account passes a null bills pointer. An Agst Ref is looked up here, so the voucher
    // that opened its bill must be posted earlier.
    if (line.bill.adjNo != OnAccount) {
      bills = std::make_shared<clsBills>();
      // Uses row + 1 because row moves on in the entry call below; both then carry the same
      // number, 1 for the first line.
      bills->Add(line.ledger, row + 1, 0, line.bill.adjNo, line.bill.name, {}, line.bill.dueDays,
                 Money::fromUnits(line.credit), Money::fromUnits(line.debit),
                 line.bill.adjNo == AgstRef ? refOf(line.ledger, line.bill.name) : 0, {});
    }
    v.Entries().Add(++row, l, Money::fromUnits(line.credit), Money::fromUnits(line.debit), line.bankDate, {}, bills,
                    {});
  }
  int alter = 0;
  int sno = 0;
  v.Save(cnn_, alter, sno);
  return sno != 0 ? sno : fail(v.ErrorText());
}

int Poster::posted(int type, int seriesSno, const QString& vchNo, int date, int refNo, const QString& lines,
                   const QString& bills) {
  if (!ok()) return 0;
  db::Command command(cnn_);
  // The arguments go by position, so their order must match the procedure's parameters.
  const int sno = command.executeValue(
      QStringLiteral("Stp_VoucherInsert"),
      {db::Value::integer(0), db::Value::integer(type), db::Value::integer(seriesSno), db::Value::text(vchNo),
       db::Value::integer(date), db::Value::integer(refNo), db::Value::integer(0), db::Value::text({}),
       db::Value::boolean(false), db::Value::text({}), db::Value::integer(1), db::Value::integer(0),
       db::Value::text(lines), db::Value::text(bills)});
  return command.SQLError().isEmpty() && sno != 0 ? sno : fail(command.SQLError());
}

bool Poster::remove(int sno, int mode) {
  if (!ok()) return false;
  clsVoucher v;
  bool done = false;
  // A refusal is an ordinary answer here, so fail is not called and posting can go on. The remark
  // goes with a cancellation alone.
  v.Delete(cnn_, sno, mode, done, mode == 0 ? QStringLiteral("entered twice") : QString());
  return done;
}

// AdjNo 1 is the New Ref that opened the bill. Where a ledger has the name twice, the lowest
// Bill_Sno wins.
int Poster::refOf(int ledger, const QString& name) {
  db::Command command(cnn_);
  auto rows = command.executeStatement(
      QStringLiteral("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE Led_Sno = $1 AND AdjNo = 1 AND Ref_Name = $2 "
                     "ORDER BY Bill_Sno LIMIT 1"),
      {db::Value::integer(ledger), db::Value::text(name)});
  if (!rows || rows->RecordCount() == 0) return fail(QStringLiteral("no bill ") + name);
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

}  // namespace ledgerkit_test
