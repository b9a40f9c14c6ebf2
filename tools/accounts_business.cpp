/*
 * Creates ledgers and posts vouchers through the engine's own classes, month by month. The ledgers
 * come first, because voucher lines refer to them by the numbers that saving gives. Amounts, days
 * and choices are drawn from one seeded stream, so adding, dropping or reordering a draw changes
 * everything generated after it. Bills not yet settled are remembered in two lists, from which
 * later trades pick one to pay, and the reference of such a bill is read back from the database
 * when its settlement is posted.
 */
#include "accounts_business.h"

#include <map>
#include <random>
#include <vector>
#include <QDate>
#include "Command.h"
#include "clsBills.h"
#include "clsLedger.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "company_book.h"

namespace devtools {

namespace {

constexpr int BankGroup = 23;
constexpr int CreditorsGroup = 17;
constexpr int DebtorsGroup = 21;
constexpr int SalesGroup = 24;
constexpr int ExpensesGroup = 27;
// The voucher types, used both for the voucher itself and as the key under which its series is
// looked up.
constexpr int Receipt = 1;
constexpr int Payment = 2;
constexpr int Journal = 3;
constexpr int Contra = 4;
// Kinds of bill line. refOf has this 1 written into its SQL as AdjNo = 1, so the two must change
// together.
constexpr int NewRef = 1;
constexpr int AgstRef = 2;

// A stream of its own: the loan side draws nothing from it.
class Stream {
public:
  // The constant makes this engine start elsewhere than one given the plain seed, while the same
  // seed still repeats the same draws.
  explicit Stream(std::uint64_t seed) : engine_(seed ^ 0x5eed0acc0u) {}
  // Answers 0 to n - 1; n must be above 0. Taking the remainder directly, not through a standard
  // distribution, keeps the numbers the same with every standard library.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

private:
  std::mt19937_64 engine_;
};

// A bill still to be settled; amount is what remains of it, lowered by each part payment.
struct OpenBill {
  int ledger;
  QString name;
  qint64 amount;
};

// One line of a voucher. Credit comes before debit: {ledger, 0, 500} debits the ledger by 500. A
// bankDate of 0 means no clearing date.
struct Entry {
  Entry(int ledgerSno, qint64 cr, qint64 dr, int bank = 0, int adj = 0, QString billName = {})
      : ledger(ledgerSno), credit(cr), debit(dr), bankDate(bank), adjNo(adj), bill(std::move(billName)) {}
  int ledger;
  qint64 credit;
  qint64 debit;
  int bankDate;
  int adjNo;  // 0 On Account
  QString bill;
};

class Business {
public:
  Business(const QString& cnn, const GeneratorOptions& options)
      : cnn_(cnn), options_(options), dice_(options.seed),
        lastDay_(options.lastDay()) {}

  // Returns the number of vouchers saved; a refused ledger or voucher ends the run with a
  // BookError.
  int run() {
    bank_ = ledger(QStringLiteral("City Bank"), BankGroup, false);
    sales_ = ledger(QStringLiteral("Trade Sales"), SalesGroup, false);
    for (const char* name : {"Office Rent", "Electricity", "Staff Salaries", "Stationery"})
      expenses_.push_back(ledger(QString::fromLatin1(name), ExpensesGroup, false));
    // Scale 1 makes 10 suppliers and 10 customers; scale 0.1 would make one of each and is raised
    // to 2.
    const int traders = std::max(2, static_cast<int>(10 * options_.scale));
    for (int i = 1; i <= traders; ++i) {
      suppliers_.push_back(ledger(QStringLiteral("Supplier %1").arg(i), CreditorsGroup, true));
      customers_.push_back(ledger(QStringLiteral("Customer %1").arg(i), DebtorsGroup, true));
    }
    const int perMonth = std::max(2, static_cast<int>(20 * options_.scale));
    for (int month = 0; month < options_.monthsInAll(); ++month) {
      // Months are counted from 1 April of the book's year, so month 9 is the following January.
      const core::DayNumber first = core::toDayNumber(QDate(options_.year, 4, 1).addMonths(month));
      const core::DayNumber days = core::toDate(first).daysInMonth();
      // Can fall after the book's last day when that lies within the month; post moves such a day
      // back.
      auto someDay = [&] { return first + dice_.below(days); };
      for (int i = 0; i < perMonth; ++i) {
        const int day = someDay();
        const qint64 amount = 1000 * (1 + dice_.below(50));
        const bool deposit = dice_.chance(50);
        // The two lines mirror each other, so the voucher balances: a deposit of 5000 debits the
        // bank and credits cash, a withdrawal does the reverse.
        post(Contra, day, {{bank_, deposit ? 0 : amount, deposit ? amount : 0, clearing(day)},
                           {CashLedger, deposit ? amount : 0, deposit ? 0 : amount}});
      }
      for (int expense : expenses_) {
        const int day = someDay();
        const qint64 amount = 500 * (1 + dice_.below(40));
        const bool byBank = dice_.chance(50);
        // Only a bank line gets a clearing date, and clearing draws from the stream only then, so
        // the choice of cash or bank also shifts the later draws.
        post(Payment, day, {{expense, 0, amount}, {byBank ? bank_ : CashLedger, amount, 0, byBank ? clearing(day) : 0}});
      }
      // At scale 1 this gives 10 purchases and 10 sales a month, and at least three of each at
      // smaller scales. The index goes into the bill's name.
      for (int i = 0; i < std::max(3, perMonth / 2); ++i) {
        trade(someDay(), month, i, true);
        trade(someDay(), month, i, false);
      }
    }
    return vouchers_;
  }

private:
  // Most bank lines clear within a fortnight; a share stays uncleared.
  int clearing(int day) { return dice_.chance(80) ? std::min<int>(day + 1 + dice_.below(14), lastDay_) : 0; }

  int ledger(const QString& name, int group, bool billByBill) {
    clsLedger l;
    l.setLedName(name);
    l.LedGroup()->setGrpSno(group);
    l.setBillByBill(billByBill);
    l.setBranchSno(MainBranch);
    l.setUserSno(BuiltInUser);
    int alter = 0;
    int sno = 0;
    l.Save(cnn_, alter, sno);
    // Save reports through sno: left at 0, it means the ledger was not saved.
    if (sno == 0) throw BookError(QStringLiteral("ledger %1: %2").arg(name, l.ErrorText()));
    return sno;
  }

  int series(int type) {
    // A reference into the map: the first use of a type inserts 0 and DefaultSeries fills the
    // number in place, so later vouchers of that type skip the lookup.
    int& sno = series_[type];
    if (sno == 0) {
      clsVchSeries finder;
      QString typeName, seriesName;
      if (!finder.DefaultSeries(cnn_, type, sno, MainBranch, 1, typeName, seriesName) || sno == 0)
        throw BookError(QStringLiteral("series of type %1: %2").arg(type).arg(finder.ErrorText()));
    }
    return sno;
  }

  // A bill of a supplier (purchase on credit, later paid from the bank) or a customer (sale on
  // credit, later received in cash), with settlements of older bills.
  void trade(int day, int month, int i, bool supplier) {
    const std::vector<int>& parties = supplier ? suppliers_ : customers_;
    std::vector<OpenBill>& open = supplier ? payables_ : receivables_;
    const int party = parties[static_cast<size_t>(dice_.below(static_cast<int>(parties.size())))];
    const qint64 amount = 100 * (10 + dice_.below(200));
    // The month counts from the book's first: "P1-1" is the first purchase of April. Month and
    // index keep names apart within each side, which refOf relies on to find a bill by ledger and
    // name.
    const QString name = QStringLiteral("%1%2-%3").arg(supplier ? "P" : "S").arg(month + 1).arg(i + 1);
    const int other = supplier ? expenses_[static_cast<size_t>(dice_.below(static_cast<int>(expenses_.size())))] : sales_;
    if (supplier)
      post(Journal, day, {{other, 0, amount}, {party, amount, 0, 0, NewRef, name}});
    else
      post(Journal, day, {{party, 0, amount, 0, NewRef, name}, {other, amount, 0}});
    // The new bill goes in last, which lets the draw below leave it out.
    open.push_back({party, name, amount});
    // With one bill open there is no older one to settle. From two on, the draw covers every index
    // but the last: with 5 open it picks 0 to 3.
    if (open.size() < 2 || !dice_.chance(70)) return;
    // Settle an older bill, in full or in part.
    const size_t at = static_cast<size_t>(dice_.below(static_cast<int>(open.size()) - 1));
    // A copy, since the erase below removes the element while its ledger and name are still
    // needed.
    OpenBill bill = open[at];
    // Half is taken of what remains, not of the first amount: a bill of 2000 paid in part stays
    // open at 1000, and the next part payment is 500.
    const qint64 paid = dice_.chance(60) ? bill.amount : bill.amount / 2;
    if (paid == bill.amount)
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    else
      open[at].amount -= paid;
    if (supplier)
      post(Payment, day, {{bill.ledger, 0, paid, 0, AgstRef, bill.name}, {bank_, paid, 0, clearing(day)}});
    else
      post(Receipt, day, {{CashLedger, 0, paid}, {bill.ledger, paid, 0, 0, AgstRef, bill.name}});
  }

  // Finds the line that opened the bill, so the voucher with that line must have been saved
  // before. A failed query and a missing bill both throw.
  int refOf(int ledger, const QString& name) {
    db::Command command(cnn_);
    auto rows = command.executeStatement(
        QStringLiteral("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE Led_Sno = $1 AND AdjNo = 1 AND Ref_Name = $2"),
        {db::Value::integer(ledger), db::Value::text(name)});
    if (!rows || rows->RecordCount() == 0) throw BookError(QStringLiteral("bill %1: %2").arg(name, command.SQLError()));
    rows->MoveFirst();
    return rows->Fields(0).toInt();
  }

  void post(int type, int day, const std::vector<Entry>& entries) {
    clsVoucher v;
    v.setVchType(type);
    v.setSeriesSno(series(type));
    // Holds vouchers inside the book: with a last day of the 20th, one drawn for the 25th is
    // posted on the 20th.
    v.setVchDate(std::min<int>(day, lastDay_));
    v.setUserSno(BuiltInUser);
    int row = 0;
    for (const Entry& e : entries) {
      auto l = std::make_shared<clsLedger>();
      l->setLedSno(e.ledger);
      // Stays null for a line without a bill, and is handed to Add that way.
      std::shared_ptr<clsBills> bills;
      if (e.adjNo != 0) {
        bills = std::make_shared<clsBills>();
        // row + 1 is the number the entry itself gets from ++row just below; the two must agree.
        // Only a settlement looks up a reference, a new bill passes 0.
        bills->Add(e.ledger, row + 1, 0, e.adjNo, e.bill, {}, e.adjNo == NewRef ? 30 : 0,
                   core::Money::fromUnits(e.credit), core::Money::fromUnits(e.debit),
                   e.adjNo == AgstRef ? refOf(e.ledger, e.bill) : 0, {});
      }
      v.Entries().Add(++row, l, core::Money::fromUnits(e.credit), core::Money::fromUnits(e.debit), e.bankDate, {},
                      bills, {});
    }
    int alter = 0;
    int sno = 0;
    v.Save(cnn_, alter, sno);
    if (sno == 0) throw BookError(QStringLiteral("accounts voucher: ") + v.ErrorText());
    // Reached only once the voucher has a number, so refused ones are not counted.
    ++vouchers_;
  }

  QString cnn_;
  GeneratorOptions options_;
  Stream dice_;
  core::DayNumber lastDay_;
  int bank_ = 0;
  int sales_ = 0;
  std::vector<int> expenses_;
  std::vector<int> suppliers_;
  std::vector<int> customers_;
  std::vector<OpenBill> payables_;
  std::vector<OpenBill> receivables_;
  // Voucher type to series number, filled by series on first use.
  std::map<int, int> series_;
  int vouchers_ = 0;
};

}  // namespace

int addAccountsBusiness(const QString& cnn, const GeneratorOptions& options) {
  return Business(cnn, options).run();
}

}  // namespace devtools
