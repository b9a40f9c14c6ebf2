// Every account report on a book whose every amount is the largest a voucher line or an opening
// holds, 99,99,99,99,999.99: its totals and balances run larger still, below and above zero. No
// figure may lose a digit or its sign, on screen or on the printed page.
#include <functional>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "account_report_frame.h"
#include "books_fixture.h"
#include "command_dispatcher.h"
#include "figures_fit.h"
#include "frmTrialBalance.h"
#include "key_driver.h"
#include "print_sink.h"
#include "report_texts.h"
#include "screen_host.h"

using namespace accountreports;
using testsupport::typeKeys;

namespace {

class ReportFigures : public accountbookstest::BooksFixture {
protected:
  void SetUp() override {
    BooksFixture::SetUp();
    // Each line keeps its side; the vouchers no longer balance, so the differences and totals
    // are as large as the book's amounts can make them.
    for (const char* table : {"AccVoucher_Detail", "AccBillBreak_Detail"})
      database_.exec(QStringLiteral("UPDATE %1 SET Credit = sign(Credit) * %2, Debit = sign(Debit) * %2")
                         .arg(QLatin1String(table), Largest));
    database_.exec(QStringLiteral("UPDATE AccLedger_Branch SET Led_Open = sign(Led_Open) * %1").arg(Largest));
  }
  void TearDown() override {
    closeAll();
    BooksFixture::TearDown();
  }

  // The report of `type` on screen, its period typed when it has the boxes.
  AccountReportFrame& report(const char* type) {
    QCoreApplication::processEvents();
    for (AccountReportFrame* screen : shown<AccountReportFrame>())
      if (screen->inherits(type)) return *screen;
    throw std::runtime_error(std::string(type) + " is not shown");
  }
  static void typePeriod(AccountReportFrame& screen) {
    screen.Txt(0).setFocus();
    screen.Txt(0).selectAll();
    typeKeys(dayText(day(2024, 4, 1)) + QStringLiteral("{Enter}"));
    screen.Txt(1).selectAll();
    typeKeys(dayText(day(2025, 3, 31)) + QStringLiteral("{Enter}"));
  }
  // Every figure of the report's grid whole on screen and in its printout; with `inView`, every
  // figure column inside the grid's view too.
  static void expectWhole(AccountReportFrame& screen, bool inView) {
    QCoreApplication::processEvents();
    ASSERT_GT(screen.Msf().Rows(), screen.Msf().fixedRows()) << "no rows to look at";
    EXPECT_EQ(testsupport::figuresCutOnScreen(screen.Msf()).join(u'|').toStdString(), "");
    if (inView) {
      EXPECT_EQ(testsupport::figureColumnsPastView(screen.Msf()).join(u'|').toStdString(), "");
    }
    basekit::ScopedRecordingSink sink;
    screen.Cmd(1).click();
    ASSERT_EQ(sink->documents().size(), 1u);
    EXPECT_EQ(testsupport::figuresCutInPrint(sink->documents().front()).join(u'|').toStdString(), "");
  }
  static void closeAll() {
    for (AccountReportFrame* screen : shown<AccountReportFrame>()) closeScreen(screen);
    flushClosedScreens();
  }
  int cashLedger() {
    return intValue(QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = 'Cash'"));
  }
  LedgerSelection year(int ledSno, const QString& name) const {
    LedgerSelection s;
    s.ledSno = ledSno;
    s.ledName = name;
    s.fromDt = day(2024, 4, 1);
    s.toDt = day(2025, 3, 31);
    return s;
  }

  static inline const QString Largest = QStringLiteral("9999999999.99");
};

TEST_F(ReportFigures, TheLargestAmountsShowWholeInEveryAccountReport) {
  ASSERT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM AccVoucher_Detail WHERE Credit + Debit = 9999999999.99")),
            intValue(QStringLiteral("SELECT COUNT(*) FROM AccVoucher_Detail WHERE Credit + Debit <> 0")));
  const struct {
    const char* name;
    const char* type;
    std::function<void()> open;
    bool period;           // its period boxes take the year
    int secondView = -1;   // a button that shows another view of the same figures
    // Its figures fit its window beside the names, which give way; the trial balance's six
    // columns of the largest amounts are wider than any window and scroll.
    bool inView = true;
  } reports[] = {
      {"day book", "frmAccDayBook", [] { commandRows().at(QStringLiteral("mRep_Daybook"))(); }, true, 2},
      {"cash ledger", "frmLedgerVoucher", [this] { showLedgerVoucher(year(cashLedger(), "Cash"), Window::New); }, false},
      {"customer ledger", "frmLedgerVoucher",
       [this] { showLedgerVoucher(year(keys().book.customer, "Customer A"), Window::New); }, false},
      {"daily summary", "frmLedgerDaily", [this] { showLedgerDaily(year(cashLedger(), "Cash"), Window::New); }, false},
      {"monthly summary", "frmLedgerMonthly", [this] { showLedgerMonthly(year(cashLedger(), "Cash"), Window::New); },
       false},
      {"bills of a ledger", "frmOutStandingLedger",
       [this] { showLedgerOutstanding(keys().book.customer, "Customer A", Window::New); }, false},
      {"receivables", "frmOutStandingLedger", [] { showPendingBills(1); }, false},
      {"group outstanding", "frmOutStandingGroup",
       [this] { showGroupOutstanding(keys().book.tradeDebtors, "Trade Debtors", 1); }, false},
      {"trial balance", "frmTrialBalance", [] { showTrialBalance(); }, true, 3, false},
      {"trial balance months", "frmTrialBalance", [] { showTrialBalance(); }, true, 2, false},
      {"cash book", "frmTrialBalance", [] { showGroupBook(22, QStringLiteral("Cash Book")); }, true, -1, false},
      {"profit and loss", "frmProfitLoss", [] { commandRows().at(QStringLiteral("mRep_ProfitLoss"))(); }, true, 2},
      {"balance sheet", "frmBalanceSheet", [] { commandRows().at(QStringLiteral("mRep_Balancesheet"))(); }, true, 2},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.name);
    r.open();
    AccountReportFrame& screen = report(r.type);
    if (r.period) typePeriod(screen);
    expectWhole(screen, r.inView);
    if (r.secondView >= 0) {
      screen.Cmd(r.secondView).click();
      expectWhole(screen, r.inView);
    }
    closeAll();
  }
}

// The figures that showed cut before: a balance below zero of the largest size, in the balance
// sheet's own amount column.
TEST_F(ReportFigures, TheBalanceSheetShowsALargeNegativeCashInHandWithItsSign) {
  commandRows().at(QStringLiteral("mRep_Balancesheet"))();
  AccountReportFrame& sheet = report("frmBalanceSheet");
  typePeriod(sheet);
  const vorn::Msf& grid = sheet.Msf();
  bool negative = false;
  for (int row = grid.fixedRows(); row < grid.Rows(); ++row)
    for (int col = 0; col < grid.Cols(); ++col) negative = negative || grid.TextMatrix(row, col).startsWith(u'-');
  EXPECT_TRUE(negative) << "the book gives no negative figure to look at";
  EXPECT_EQ(testsupport::figuresCutOnScreen(grid).join(u'|').toStdString(), "");
  EXPECT_EQ(testsupport::figureColumnsPastView(grid).join(u'|').toStdString(), "") << "both sides' amounts in view";
}

}  // namespace
