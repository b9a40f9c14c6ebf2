/*
 * Builds one company with a known set of books and prepares a logged-in desk on it before each
 * test of the account reports. The base fixture is handed buildBooks to fill the database, and
 * learns of a failure from the text it returns. SetUp then swaps the outside openers for recorders
 * and reads the posted keys back from the database, while TearDown closes the report windows and
 * restores the openers before the base finishes. The static helpers turn grids, printouts and the
 * error log into plain texts that a test can compare.
 */
#include "books_fixture.h"
#include <QDate>
#include <QFile>
#include "Msf.h"
#include "basekit_error.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "program_folder.h"
#include "screen_host.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "company_book.h"

namespace accountbookstest {
namespace {

const QDate LoanDate(2024, 4, 10);
const QDate ReceiptDate(2024, 4, 17);

// Returns an empty text on success and the reason otherwise. The steps feed each other: the party
// needs the area and group numbers, the loan needs the party and agent, and the receipt line needs
// the loan and the party's ledger.
QString buildBooks(const QString& cnn) {
  QString error = loanstest::buildLoanCompany(cnn);
  if (!error.isEmpty()) return error;
  ledgerkit_test::ReportBook book;
  if (!ledgerkit_test::postReportBook(cnn, book, error)) return QStringLiteral("report book: ") + error;
  try {
    devtools::CompanyBook company(cnn);
    const int area = company.addArea(loanstest::MainBranch, QStringLiteral("Market"), 1, 3);
    const int group = company.addGroup(QStringLiteral("WV"), QStringLiteral("Weavers"));
    const int agent = company.addAgent(loanstest::MainBranch, QStringLiteral("Ravi Agent"));
    const int party = company.addParty(loanstest::MainBranch, QStringLiteral("P1"), QStringLiteral("Lakshmi"),
                                       QStringLiteral("Temple Street"), area, group);
    devtools::LoanTerms terms;
    terms.partySno = party;
    terms.date = core::toDayNumber(LoanDate);
    terms.agentSno = agent;
    const int loan = company.issueLoan(terms);
    auto receipt = devtools::newReceipt(company.series(13, loanstest::MainBranch), core::toDayNumber(ReceiptDate), agent);
    devtools::addReceiptLine(*receipt, loan, company.partyLedger(party), core::Money::fromUnits(1200));
    company.saveReceipt(*receipt);
  } catch (const std::exception& e) {
    // The company builder reports by throwing; turning that into text gives the caller one way to
    // see a failure.
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

BooksFixture::BooksFixture() : MastersFixture(QStringLiteral("account_books"), buildBooks) {}

core::DayNumber BooksFixture::day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

void BooksFixture::SetUp() {
  MastersFixture::SetUp();
  logIn(loanstest::MainBranch);
  gCompany->setlEntry(day(2025, 3, 31));
  activateMainWindow();
  // outsideOpeners() hands out a shared object by reference. The recorders capture this fixture,
  // so the earlier openers must come back in TearDown before the fixture is gone.
  previousOpeners_ = accountreports::outsideOpeners();
  accountreports::outsideOpeners() = {
      [this](int refNo, int type) { opened_.calls << QStringLiteral("loan %1 %2").arg(refNo).arg(type); },
      [this](int mas) { opened_.calls << QStringLiteral("voucher %1").arg(mas); },
      [this](bool group, int sno) {
        opened_.calls << QStringLiteral("master %1 %2").arg(group ? "group" : "ledger").arg(sno);
      },
      [this](core::DayNumber from, core::DayNumber to, core::DayNumber stock) {
        opened_.calls << QStringLiteral("empty %1 %2 %3").arg(from).arg(to).arg(stock);
      }};
  const auto ledger = [this](const char* name) {
    return intValue(QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1"),
                    {db::Value::text(QString::fromUtf8(name))});
  };
  // The book filled while posting is local to buildBooks, so its keys are looked up again here by
  // name.
  keys_.book.tradeDebtors = intValue(QStringLiteral("SELECT Led_GrpSno FROM AccLedGrp_Master WHERE Led_GrpName = $1"),
                                     {db::Value::text(QStringLiteral("Trade Debtors"))});
  keys_.book.customer = ledger("Customer A");
  keys_.book.supplier = ledger("Supplier B");
  keys_.book.bank = ledger("City Bank");
  keys_.book.rent = ledger("Rent");
  keys_.book.sales = ledger("Sales");
  keys_.book.capital = ledger("Capital");
  keys_.book.difference = ledger("Round Off Difference");
  keys_.partyLedger = ledger("Lakshmi");
  // The highest number stands for the fixture's own loan, which holds as long as no later loan is
  // saved before this point; the receipt below is found the same way.
  keys_.loanSno = intValue(QStringLiteral("SELECT MAX(Loan_Sno) FROM ColLoanPayment"));
  keys_.receiptSno = intValue(QStringLiteral("SELECT MAX(Mas_Sno) FROM ColLoanReceipt_Master"));
  // Ref_No ties the voucher to its loan, so loanSno must be read first.
  keys_.loanVoucher = intValue(QStringLiteral("SELECT MAX(Mas_Sno) FROM AccVoucher_Master WHERE VchType_Sno = 12 AND Ref_No = $1"),
                               {db::Value::integer(keys_.loanSno)});
  keys_.receiptVoucher =
      intValue(QStringLiteral("SELECT MAX(Mas_Sno) FROM AccVoucher_Master WHERE VchType_Sno = 13 AND Ref_No = $1"),
               {db::Value::integer(keys_.receiptSno)});
}

void BooksFixture::TearDown() {
  closeReports();
  accountreports::outsideOpeners() = previousOpeners_;
  MastersFixture::TearDown();
}

// The widget list is taken afresh after each close, because closing a window can destroy others
// and leave an older list with dead pointers. The inner loop moves to the next name once no
// visible window bears this one.
void BooksFixture::closeReports() {
  for (const char* name : {"frmAccDayBook", "frmLedgerVoucher", "frmLedgerDaily", "frmLedgerMonthly",
                           "frmOutStandingLedger", "frmOutStandingGroup", "frmTrialBalance", "frmAlter",
                           "frmLoanPayment_Cre"})
    while (QWidget* open = [&]() -> QWidget* {
      for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
      return nullptr;
    }())
      closeScreen(open);
  flushClosedScreens();
}

// The whole cell must match, letter case included. Passing the last hit plus one as from finds the
// next match.
int BooksFixture::rowWith(const vorn::Msf& grid, int col, const QString& text, int from) {
  for (int row = from; row < grid.Rows(); ++row)
    if (grid.TextMatrix(row, col) == text) return row;
  return -1;
}

// A log that cannot be opened gives the same empty list as an empty one. Blank lines are dropped.
QStringList BooksFixture::errorLog() {
  QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Empty cells are kept, so entry i belongs to grid row fixedRows() + i.
QStringList BooksFixture::column(const vorn::Msf& grid, int col) {
  QStringList texts;
  for (int row = grid.fixedRows(); row < grid.Rows(); ++row) texts << grid.TextMatrix(row, col);
  return texts;
}

QStringList BooksFixture::firstPageTexts(const basekit::PrintDocument& document) {
  std::vector<const basekit::TextOp*> ops;
  if (!document.pages.empty())
    for (const basekit::PrintOp& op : document.pages.front().ops)
      if (const auto* text = std::get_if<basekit::TextOp>(&op)) ops.push_back(text);
  std::stable_sort(ops.begin(), ops.end(), [](const basekit::TextOp* a, const basekit::TextOp* b) {
    // Tops no more than 0.5 apart count as one line: 10.0 and 10.4 are ordered by their left
    // edges, 10.0 and 10.6 by height.
    if (qAbs(a->topLeft.y() - b->topLeft.y()) > 0.5) return a->topLeft.y() < b->topLeft.y();
    return a->topLeft.x() < b->topLeft.x();
  });
  QStringList texts;
  for (const basekit::TextOp* op : ops) texts << op->text;
  return texts;
}

}  // namespace accountbookstest
