/*
 * Builds the scratch database the report tests run on: a small company with two branches whose
 * figures can be worked out by hand. Fixed tables of loans and receipts are written through the
 * program's own entry objects by way of CompanyBook, loans first, because a receipt finds its loan
 * by name. That name is kept in the loan's remarks and ties together the tables, the lookups and
 * the rendered rows. Tests can add loans and receipts, look up keys by readable names, and render
 * result sets as text lines with keys turned back into names.
 */
#include "report_book.h"

#include <map>
#include <set>
#include <stdexcept>
#include "Command.h"
#include "CollectionEnums.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "company_book.h"

namespace duestat_test {
namespace {

using core::Money;
using devtools::CompanyBook;

// Takes whole currency units, as the loan table has them; receipts are in cents and due amounts in
// raw units, so the three must not be mixed.
Money units(qint64 value) { return Money::fromUnits(value); }

// The book. Nippu offsets are the company defaults: daily 30 days, weekly 5 weeks, monthly
// and bi-weekly none.
//  L1  closed before the month (Jan 20).
//  L2  the party's second loan; matures inside the month (Mar 2); two receipts on Mar 5;
//      paid off after the as-on day (Apr 3).
//  L3  weekly on Monday, live at the month's start; dues of 100 with 199.50 received.
//  L4  bi-weekly on Monday, collected by a receipt of branch 2.
//  L5  bi-weekly on Monday a week later in phase; its March receipt is saved cancelled.
//  L6  monthly from the 31st.
//  L7  an opening loan of branch 2 with 1000 received at entry, long past its nippu day.
//  L8  issued inside the month, without receipts.
//  L9  monthly of branch 2 whose nippu day is the month's first day.
//  L10 a due amount of 0.
const BookLoan Loans[] = {
    {"L1", "RAVI", 1, 1, 0, D(2024, 1, 10), 1000, 100, 0, 11, 1000000, D(2024, 1, 11), D(2024, 1, 21), false},
    {"L2", "RAVI", 1, 1, 0, D(2024, 2, 20), 1000, 100, 0, 11, 1000000, D(2024, 2, 21), D(2024, 3, 2), false},
    {"L3", "LAKSHMI", 1, 2, 2, D(2024, 1, 1), 1000, 200, 0, 12, 1000000, D(2024, 1, 8), D(2024, 3, 25), false},
    {"L4", "LAKSHMI", 1, 4, 2, D(2024, 1, 8), 500, 100, 0, 6, 1000000, D(2024, 1, 22), D(2024, 4, 1), false},
    {"L5", "SELVI", 1, 4, 2, D(2024, 1, 15), 500, 100, 0, 6, 1000000, D(2024, 1, 29), D(2024, 4, 8), false},
    {"L6", "SELVI", 1, 3, 0, D(2023, 12, 31), 3000, 600, 0, 6, 6000000, D(2024, 1, 31), D(2024, 6, 30), false},
    {"L7", "KUMAR", 2, 1, 0, D(2023, 11, 1), 2000, 200, 1000, 22, 1000000, D(2023, 11, 2), D(2023, 11, 23), true},
    {"L8", "SELVI", 1, 1, 0, D(2024, 3, 10), 1000, 100, 0, 11, 1000000, D(2024, 3, 11), D(2024, 3, 21), false},
    {"L9", "KUMAR", 2, 3, 0, D(2023, 9, 1), 600, 0, 0, 6, 1000000, D(2023, 10, 1), D(2024, 3, 1), false},
    {"L10", "KUMAR", 2, 1, 0, D(2024, 3, 1), 100, 0, 0, 1, 0, D(2024, 3, 2), D(2024, 3, 2), false},
};

// One receipt with its lines. The branch is the book's own number, 1 or 2, not a database key;
// receive() translates it.
struct ReceiptRow {
  int branch;
  core::DayNumber date;
  bool cancelled;
  std::vector<std::pair<const char*, qint64>> lines;  // loan, amount in cents
};

// Saved in this order, after all loans. L1 gets its full 1100 at once; L2 gets 200 + 100 + 50 +
// 750 = 1100, its amount plus interest, so both end up closed. The two receipts of 5 March stay
// separate rows to test grouping by day.
const ReceiptRow Receipts[] = {
    {2, D(2023, 10, 1), false, {{"L9", 10000}}},
    {1, D(2024, 1, 20), false, {{"L1", 110000}}},
    {1, D(2024, 1, 31), false, {{"L6", 60000}}},
    {1, D(2024, 2, 5), false, {{"L3", 19950}}},
    {1, D(2024, 2, 25), false, {{"L2", 20000}}},
    {1, D(2024, 3, 5), false, {{"L2", 10000}}},
    {1, D(2024, 3, 5), false, {{"L2", 5000}}},
    {2, D(2024, 3, 11), false, {{"L4", 10000}}},
    {1, D(2024, 3, 18), true, {{"L5", 10000}}},
    {2, D(2024, 3, 20), false, {{"L7", 10000}}},
    {1, D(2024, 4, 3), false, {{"L2", 75000}}},
};

// Looks up one integer by a text key bound to $1. Anything but exactly one row throws, so a
// misspelt or duplicated name stops the test at its cause instead of passing a wrong key on.
int scalar(const QString& cnn, const QString& sql, const QString& key) {
  db::Command command(cnn);
  auto rows = command.executeStatement(sql, {db::Value::text(key)});
  if (!rows || rows->RecordCount() != 1) {
    throw std::runtime_error(("no single row for " + key + ": " + command.SQLError()).toStdString());
  }
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

// Issues one loan of the book: a party's first loan is New, later ones Old; an opening loan
// gets the serial "OP<n>".
int issue(CompanyBook& book, const BookLoan& row, int partySno, bool borrowedBefore, int openingSerial) {
  // The first branch is taken to have key 1; the second one's key is looked up by its code.
  const int branchSno =
      row.branch == 1 ? 1 : scalar(book.cnn(), "SELECT Branch_Sno FROM GenBranch WHERE Branch_Code = $1", "B2");
  const int agent = scalar(book.cnn(), "SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1",
                           row.branch == 1 ? "Agent One" : "Agent Two");
  clsLoanLedger entry;
  entry.Party()->setSno(partySno);
  entry.Party()->Ledger()->setLedSno(book.partyLedger(partySno));
  entry.setSeriesSno(book.series(row.opening ? 8 : 12, branchSno));
  if (row.opening) entry.setSerialNo(QStringLiteral("OP%1").arg(openingSerial));
  entry.setLoanDate(row.date);
  entry.setEntryType(row.opening ? EntryTypeEnum::eOpn : EntryTypeEnum::eCre);
  entry.setLedgerType(borrowedBefore ? LedgerTypeEnum::eOld : LedgerTypeEnum::eNew);
  // The remark is the loan's identity in this fixture: receive(), loan() and render() go by it.
  // Two loans with one name would make the single-row lookups throw.
  entry.setRemarks(QString::fromLatin1(row.name));
  entry.setLoanType(static_cast<LoanTypeEnum>(row.type));
  entry.setColnDay(row.colnDay);
  entry.setLoanAmt(units(row.amount));
  entry.setIntAmt(units(row.interest));
  entry.setTotalLoan(units(row.amount + row.interest));
  entry.setRcvdAmt(units(row.received));
  // An opening loan carries what is still owed: for L7, 2000 + 200 - 1000 = 1200. Any other loan
  // pays out the amount without interest, so 1000 for L2.
  entry.setNetPayable(units(row.opening ? row.amount + row.interest - row.received : row.amount));
  entry.PaidBy()->setLedSno(devtools::CashLedger);
  entry.IntLedger()->setLedSno(devtools::InterestLedger);
  entry.DocLedger()->setLedSno(devtools::DocChargeLedger);
  entry.setTotalDues(static_cast<qint16>(row.dues));
  // Raw money counts ten-thousandths: the table's 1000000 is a due of 100.00.
  entry.setDueAmt(Money::fromRaw(row.dueRaw));
  entry.setDueStartsOn(row.first);
  entry.setDueMatureOn(row.mature);
  entry.setAgentSno(agent);
  entry.setUserSno(devtools::BuiltInUser);
  return book.issueLoan(entry);
}

// Saves one receipt with all its lines. The loans named must already be issued, since both loan
// and party are found through the remark.
void receive(CompanyBook& book, int branch, core::DayNumber date, bool cancelled,
             const std::vector<std::pair<const char*, qint64>>& lines) {
  const QString cnn = book.cnn();
  const int branchSno = branch == 1 ? 1 : scalar(cnn, "SELECT Branch_Sno FROM GenBranch WHERE Branch_Code = $1", "B2");
  const int agent =
      scalar(cnn, "SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1", branch == 1 ? "Agent One" : "Agent Two");
  auto receipt = devtools::newReceipt(book.series(13, branchSno), date, agent);
  // Set before saving, so a cancelled receipt is stored that way from the start instead of being
  // cancelled later.
  receipt->setCancel(cancelled);
  for (const auto& [loan, amount] : lines) {
    const int loanSno = scalar(cnn, "SELECT Loan_Sno FROM ColLoanPayment WHERE Loan_Remarks = $1", loan);
    const int partySno = scalar(cnn, "SELECT Loan_PartySno FROM ColLoanPayment WHERE Loan_Remarks = $1", loan);
    // Cents to raw units, a factor of 100: 19950 becomes 1995000, which is 199.50.
    devtools::addReceiptLine(*receipt, loanSno, book.partyLedger(partySno), Money::fromRaw(amount * 100));
  }
  book.saveReceipt(*receipt);
}

// The order follows the references: schema, branch, areas and groups, then agents and parties,
// then loans, then receipts. Names given here, such as "Agent One", are looked up again by issue()
// and receive() and must match.
void build(const QString& cnn) {
  devtools::buildCompanySchema(cnn);
  CompanyBook book(cnn);
  const int b2 = book.addBranch(QStringLiteral("B2"), QStringLiteral("Second"));
  const int north = book.addArea(1, QStringLiteral("North"), 3, 2);
  const int south = book.addArea(1, QStringLiteral("South"), 1, 0);
  const int east = book.addArea(1, QStringLiteral("East"), 2, 0);
  const int ga = book.addGroup(QStringLiteral("GA"), QStringLiteral("Group A"));
  const int gb = book.addGroup(QStringLiteral("GB"), QStringLiteral("Group B"));
  book.addAgent(1, QStringLiteral("Agent One"));
  book.addAgent(b2, QStringLiteral("Agent Two"));
  std::map<QString, int> parties;
  parties["RAVI"] = book.addParty(1, "RAVI", "Ravi", "Ravi", {{1, "1 Hill St", north}}, ga);
  // The type-2 address comes first on purpose of the tests: a report that took the first address
  // would show East, while South is expected.
  parties["LAKSHMI"] = book.addParty(1, "LAKSHMI", "Lakshmi", "Lakshmi",
                                     {{2, "9 Market Rd", east}, {1, "4 Lake Rd", south}}, gb);
  parties["SELVI"] = book.addParty(1, "SELVI", "Selvi", QString::fromUtf8("செல்வி"),
                                   {{1, "7 Temple St", east}}, gb);
  parties["KUMAR"] = book.addParty(b2, "KUMAR", "Kumar", "Kumar", {{1, "2 Mill Rd", north}}, ga);
  parties["MURUGAN"] = book.addParty(1, "MURUGAN", "Murugan", "Murugan", {{1, "5 Bay Rd", east}}, ga);

  // Table order, not loan date, decides who has borrowed before: L5 is issued as New and L6 as
  // Old, although L6 has the earlier date.
  std::set<QString> borrowed;
  int openingSerial = 0;
  for (const BookLoan& row : Loans) {
    // The serial advances only for opening loans, so L7 becomes OP1; the others pass 0, which
    // issue() ignores. An unknown party name throws in at().
    issue(book, row, parties.at(row.party), borrowed.count(row.party) > 0,
                            row.opening ? ++openingSerial : 0);
    borrowed.insert(row.party);
  }

  for (const ReceiptRow& row : Receipts) receive(book, row.branch, row.date, row.cancelled, row.lines);
}

}  // namespace

ReportBook::ReportBook()
    : ScratchDatabase(QStringLiteral("duestat_report_book"), [](const QString& cnn) {
        // Errors from the build are handed back as text through the callback's return value, not
        // thrown through the base class constructor.
        try {
          build(cnn);
          return QString();
        } catch (const std::exception& error) {
          return QString::fromStdString(error.what());
        }
      }) {}

// Adds a loan to the finished book. Earlier borrowing and the next opening serial are read from
// the database, because build()'s counters are gone: with L7 as OP1, the next opening loan becomes
// OP2. The loan's name must be new.
int ReportBook::addLoan(const BookLoan& loan) {
  CompanyBook book(cnn());
  const bool borrowedBefore =
      intValue(QStringLiteral("SELECT COUNT(*)::int FROM ColLoanPayment WHERE Loan_PartySno = $1"),
               {db::Value::integer(party(QString::fromLatin1(loan.party)))}) > 0;
  const int openings = intValue(QStringLiteral("SELECT COUNT(*)::int FROM ColLoanPayment WHERE Loan_EntryType = 2"));
  return issue(book, loan, party(QString::fromLatin1(loan.party)), borrowedBefore, loan.opening ? openings + 1 : 0);
}

void ReportBook::addReceipt(int branch, core::DayNumber date, const QString& loan, qint64 cents) {
  CompanyBook book(cnn());
  // The receipt line holds only a pointer to the name, so these bytes must live until receive()
  // returns.
  const QByteArray name = loan.toUtf8();
  receive(book, branch, date, false, {{name.constData(), cents}});
}

int ReportBook::loan(const QString& name) const {
  return scalar(cnn(), "SELECT Loan_Sno FROM ColLoanPayment WHERE Loan_Remarks = $1", name);
}
int ReportBook::party(const QString& id) const {
  return scalar(cnn(), "SELECT Party_Sno FROM ColPartyMaster WHERE Party_ID = $1", id);
}
int ReportBook::area(const QString& name) const {
  return scalar(cnn(), "SELECT Area_Sno FROM AccArea_Master WHERE Area_Name = $1", name);
}
int ReportBook::group(const QString& code) const {
  return scalar(cnn(), "SELECT Group_Sno FROM ColGroupMaster WHERE Group_Code = $1", code);
}
int ReportBook::agent(const QString& name) const {
  return scalar(cnn(), "SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1", name);
}
int ReportBook::secondBranch() const {
  return scalar(cnn(), "SELECT Branch_Sno FROM GenBranch WHERE Branch_Code = $1", "B2");
}

// Expects a query with the integer key in the first column and its label in the second; a repeated
// key would keep the last label.
std::map<int, QString> ReportBook::names(const QString& sql) const {
  db::Recordset rows = query(sql);
  std::map<int, QString> result;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    result[rows.Fields(0).toInt()] = rows.Fields(1).toText();
  }
  return result;
}

// Turns each row into one line, its cells separated by spaces. A column is written as name or
// name@kind, where loan and party replace a key by its name and day prints an ISO date. The name
// maps are read afresh on each call, so loans added by a test are known. Reading starts from the
// first row, wherever the set stood.
std::vector<std::string> ReportBook::render(db::Recordset& rows, const QStringList& columns) const {
  const auto loans = names(QStringLiteral("SELECT Loan_Sno, Loan_Remarks FROM ColLoanPayment"));
  const auto parties = names(QStringLiteral("SELECT Party_Sno, Party_ID FROM ColPartyMaster"));
  std::vector<std::string> result;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    QStringList cells;
    for (const QString& column : columns) {
      // "Loan_Sno@loan" splits into the field Loan_Sno and the kind loan; without the @ the kind
      // is empty and the field's own type decides the format.
      const QString name = column.section(QLatin1Char('@'), 0, 0);
      const QString kind = column.section(QLatin1Char('@'), 1);
      const db::Field field = rows.Fields(name);
      // Tested before any conversion, so a null shows up as a word of its own and not as a zero.
      if (field.isNull()) {
        cells << QStringLiteral("null");
      } else if (kind == QLatin1String("loan")) {
        // A key that belongs to no loan throws here, so a wrong key column cannot pass as a plain
        // number.
        cells << loans.at(field.toInt());
      } else if (kind == QLatin1String("party")) {
        cells << parties.at(field.toInt());
      } else if (kind == QLatin1String("day")) {
        // Day 0 stands for no date, as for the last receipt of a loan without receipts, and is
        // printed as 0 instead of being converted.
        cells << (field.toInt() == 0 ? QStringLiteral("0")
                                     : core::toDate(field.toInt()).toString(Qt::ISODate));
      } else if (field.type() == db::FieldType::Money) {
        cells << field.toMoney().toText2();
      } else {
        cells << field.toText();
      }
    }
    result.push_back(cells.join(QLatin1Char(' ')).toStdString());
  }
  return result;
}

}  // namespace duestat_test
