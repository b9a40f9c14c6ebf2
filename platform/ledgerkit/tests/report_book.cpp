#include "report_book.h"

#include <vector>
#include "Command.h"
#include "clsBills.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVoucher.h"

namespace ledgerkit_test {

namespace {

using core::Money;

constexpr int Cash = 2;
constexpr int Receipt = 1;
constexpr int Payment = 2;
constexpr int Journal = 3;
constexpr int Contra = 4;
constexpr int Opening = 8;
constexpr int OnAccount = 0;
constexpr int NewRef = 1;
constexpr int AgstRef = 2;

struct Bill {
  int adjNo;
  const char* name;
  int dueDays;
};

struct Line {
  Line(int ledgerSno, qint64 cr, qint64 dr, int bank = 0, Bill b = {OnAccount, "", 0})
      : ledger(ledgerSno), credit(cr), debit(dr), bankDate(bank), bill(b) {}
  int ledger;
  qint64 credit;  // whole units
  qint64 debit;
  int bankDate;
  Bill bill;  // On Account unless said
};

class Poster {
public:
  Poster(const QString& cnn, QString& error) : cnn_(cnn), error_(error) {}

  bool ok() const { return error_.isEmpty(); }

  int series(int type, int branch, bool suspense) {
    db::Command command(cnn_);
    auto rows = command.executeStatement(
        QStringLiteral("SELECT Series_Sno FROM AccVchSeries_Table WHERE VchType_Sno = $1 AND Branch_Sno = $2 "
                       "AND Suspense = $3 AND Standard ORDER BY Series_Sno LIMIT 1"),
        {db::Value::integer(type), db::Value::integer(branch), db::Value::boolean(suspense)});
    if (!rows || rows->RecordCount() == 0) return fail(QStringLiteral("no series of type %1").arg(type));
    rows->MoveFirst();
    return rows->Fields(0).toInt();
  }

  int group(const QString& name, int under) {
    if (!ok()) return 0;
    clsLedGroup g;
    g.setGrpName(name);
    g.setGrpUnder(under);
    int alter = 0;
    int sno = 0;
    g.Save(cnn_, alter, sno);
    return sno != 0 ? sno : fail(g.ErrorText());
  }

  // A ledger with its opening in one branch and book; a reference opening carries one New Ref bill.
  int ledger(const QString& name, int grp, bool billByBill, int branch = 1, qint64 original = 0,
             qint64 suspense = 0, const char* openingBill = nullptr, int billDate = 0, int dueDays = 0) {
    if (!ok()) return 0;
    clsLedger l;
    l.setLedName(name);
    l.LedGroup()->setGrpSno(grp);
    l.setBillByBill(billByBill);
    l.setBranchSno(branch);
    l.setUserSno(1);
    l.setOpnBalance(Money::fromUnits(original));
    l.setOpnBalanceSus(Money::fromUnits(suspense));
    if (openingBill) {
      const Money amount = Money::fromUnits(original < 0 ? -original : original);
      l.OpnBillsOrgGet()->Add(0, 1, billDate, NewRef, QString::fromLatin1(openingBill), {}, dueDays,
                              original > 0 ? amount : Money(), original < 0 ? amount : Money(), 0, {});
    }
    int alter = 0;
    int sno = 0;
    l.Save(cnn_, alter, sno);
    return sno != 0 ? sno : fail(l.ErrorText());
  }

  // The engine takes no new ledger under Primary but ledger 3; books carried over from older
  // data may hold one, so it is written directly.
  int ledgerUnderPrimary(const QString& name) {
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

  // A voucher through clsVoucher; an Agst Ref finds its bill by name on the line's ledger.
  int voucher(int type, int seriesSno, int date, const std::vector<Line>& lines, const QString& narration = {}) {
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
      if (line.bill.adjNo != OnAccount) {
        bills = std::make_shared<clsBills>();
        bills->Add(line.ledger, row + 1, 0, line.bill.adjNo, QString::fromLatin1(line.bill.name), {},
                   line.bill.dueDays, Money::fromUnits(line.credit), Money::fromUnits(line.debit),
                   line.bill.adjNo == AgstRef ? refOf(line.ledger, line.bill.name) : 0, {});
      }
      v.Entries().Add(++row, l, Money::fromUnits(line.credit), Money::fromUnits(line.debit), line.bankDate, {},
                      bills, {});
    }
    int alter = 0;
    int sno = 0;
    v.Save(cnn_, alter, sno);
    return sno != 0 ? sno : fail(v.ErrorText());
  }

  // A voucher as the loan procedures post one: positional, with its lines and bills as texts.
  int posted(int type, int seriesSno, const QString& vchNo, int date, int refNo, const QString& lines,
             const QString& bills) {
    if (!ok()) return 0;
    db::Command command(cnn_);
    const int sno = command.executeValue(
        QStringLiteral("Stp_VoucherInsert"),
        {db::Value::integer(0), db::Value::integer(type), db::Value::integer(seriesSno), db::Value::text(vchNo),
         db::Value::integer(date), db::Value::integer(refNo), db::Value::integer(0), db::Value::text({}),
         db::Value::boolean(false), db::Value::text({}), db::Value::integer(1), db::Value::integer(0),
         db::Value::text(lines), db::Value::text(bills)});
    return command.SQLError().isEmpty() && sno != 0 ? sno : fail(command.SQLError());
  }

  void cancel(int sno) {
    if (!ok()) return;
    clsVoucher v;
    bool done = false;
    v.Delete(cnn_, sno, 0, done, QStringLiteral("entered twice"));
    if (!done) fail(v.ErrorText());
  }

  int refOf(int ledger, const char* name) {
    db::Command command(cnn_);
    auto rows = command.executeStatement(
        QStringLiteral("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE Led_Sno = $1 AND AdjNo = 1 AND Ref_Name = $2"),
        {db::Value::integer(ledger), db::Value::text(QString::fromLatin1(name))});
    if (!rows || rows->RecordCount() == 0) return fail(QStringLiteral("no bill %1").arg(QLatin1String(name)));
    rows->MoveFirst();
    return rows->Fields(0).toInt();
  }

private:
  int fail(const QString& text) {
    if (error_.isEmpty()) error_ = text.isEmpty() ? QStringLiteral("refused without a text") : text;
    return 0;
  }

  QString cnn_;
  QString& error_;
};

}  // namespace

bool postReportBook(const QString& cnn, ReportBook& book, QString& error) {
  error.clear();
  {
    db::Command command(cnn);
    command.executeStatement(QStringLiteral("SELECT Stp_AccAddBranchDefaults(2)"), {});
    if (!command.SQLError().isEmpty()) {
      error = command.SQLError();
      return false;
    }
  }
  Poster p(cnn, error);
  book.tradeDebtors = p.group(QStringLiteral("Trade Debtors"), 21);
  book.customer = p.ledger(QStringLiteral("Customer A"), book.tradeDebtors, true, 1, -1500, -200, "OP1", 45000, 10);
  book.supplier = p.ledger(QStringLiteral("Supplier B"), 17, true, 2, 600, 0, "OPS", 45010);
  book.bank = p.ledger(QStringLiteral("City Bank"), 23, false, 1, -10000);
  book.rent = p.ledger(QStringLiteral("Rent"), 27, false);
  book.sales = p.ledger(QStringLiteral("Sales"), 24, false);
  book.capital = p.ledger(QStringLiteral("Capital"), 2, false, 1, 50000);
  book.difference = p.ledgerUnderPrimary(QStringLiteral("Round Off Difference"));
  if (!p.ok()) return false;

  const int main1[] = {0, p.series(Receipt, 1, false), p.series(Payment, 1, false), p.series(Journal, 1, false),
                       p.series(Contra, 1, false)};
  const int journalSus = p.series(Journal, 1, true);
  const int payment2 = p.series(Payment, 2, false);
  const int receipt2 = p.series(Receipt, 2, false);
  const int opening2 = p.series(Opening, 2, false);

  // An opening loan of branch 2: one debit line, no bills given.
  p.posted(Opening, opening2, QStringLiteral("L77"), 45000, 77,
           QStringLiteral("<ROOT><ROW RowNo=\"1\" LedSno=\"%1\" Debit=\"700\"/></ROOT>").arg(book.customer), {});

  // First year.
  p.voucher(Journal, main1[Journal], 45030,
            {{book.customer, 0, 5000, 0, {NewRef, "INV1", 30}}, {book.sales, 5000, 0}}, QStringLiteral("sale"));
  // A collection posted as a loan receipt posts it (Ref_No 501), settling INV1 in part.
  p.posted(Receipt, main1[Receipt], {}, 45040, 501,
           QStringLiteral("<ROOT><ROW RowNo=\"1\" LedSno=\"%1\" Debit=\"2000\"/>"
                          "<ROW RowNo=\"2\" LedSno=\"%2\" Credit=\"2000\"/></ROOT>")
               .arg(Cash)
               .arg(book.customer),
           QStringLiteral("<ROOT><ROW RowNo=\"2\" LedSno=\"%1\" AdjNo=\"2\" RefName=\"INV1\" Credit=\"2000\" "
                          "RefSno=\"%2\"/></ROOT>")
               .arg(book.customer)
               .arg(p.refOf(book.customer, "INV1")));
  p.voucher(Payment, main1[Payment], 45050, {{book.rent, 0, 1000}, {book.bank, 1000, 0, 45055}});
  p.voucher(Contra, main1[Contra], 45060, {{book.bank, 0, 3000}, {Cash, 3000, 0}});
  p.voucher(Journal, main1[Journal], 45070, {{book.rent, 0, 400}, {book.supplier, 400, 0, 0, {NewRef, "SB1", 15}}});
  p.voucher(Journal, main1[Journal], 45075, {{book.difference, 0, 50}, {book.capital, 50, 0}});
  p.voucher(Payment, payment2, 45080, {{book.rent, 0, 300}, {Cash, 300, 0}});
  book.cancelled = p.voucher(Receipt, main1[Receipt], 45090, {{Cash, 0, 999}, {book.sales, 999, 0}});
  p.cancel(book.cancelled);
  p.voucher(Journal, journalSus, 45100, {{book.customer, 0, 250}, {book.sales, 250, 0}});
  p.voucher(Journal, main1[Journal], 45120, {{book.rent, 0, 600}, {book.supplier, 600, 0, 0, {NewRef, "SB2", 20}}});
  // Settled ten days before its New Ref is dated; the bank clears it in the next year.
  p.voucher(Payment, main1[Payment], 45110,
            {{book.supplier, 0, 100, 0, {AgstRef, "SB2", 0}}, {book.bank, 100, 0, 45400}});

  // Second year.
  p.voucher(Receipt, main1[Receipt], 45400, {{book.bank, 0, 1200, 45405}, {book.sales, 1200, 0}});
  p.voucher(Payment, main1[Payment], 45410, {{book.rent, 0, 500}, {Cash, 500, 0}});
  p.voucher(Receipt, receipt2, 45420, {{Cash, 0, 800}, {book.customer, 800, 0}});
  return p.ok();
}

}  // namespace ledgerkit_test
