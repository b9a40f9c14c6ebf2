// The collection reports on a book whose every loan amount, interest, due and receipt is the
// largest a book holds, 99,99,99,99,999.99: balances run as far below zero and totals larger
// still. No figure may lose a digit or its sign, on screen or on the printed page; nor may a
// text that carries figures in words ("Loan Paid (amount+interest)", counts, serials).
#include <functional>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "enquiry_fixture.h"
#include "figures_fit.h"
#include "frmLoanAnalysis.h"
#include "frmLoanBusinessStatus.h"
#include "frmLoanClosedList.h"
#include "frmLoanPendingReport.h"
#include "frmPartyAnalysis.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using enquirytest::D;

const QString Largest = QStringLiteral("9999999999.99");
constexpr int PrintButton = 1;  // every enquiry screen's: Refresh, Print

class LargestAmounts : public enquirytest::EnquiryFixture {
protected:
  void SetUp() override {
    EnquiryFixture::SetUp();
    addStateLoans();
    book_.exec(QStringLiteral("UPDATE ColLoanPayment SET Loan_Amount = %1, Loan_Interest = %1, Loan_DueAmt = %1")
                   .arg(Largest));
    // The first receipt of every loan as large below zero (a loan's balance may not be), so the
    // collections run below zero and the balances above the loans.
    book_.exec(QStringLiteral("UPDATE ColLoanReceipt_Detail R SET Rcpt_Amount = -%1 WHERE R.ctid IN (SELECT DISTINCT "
                              "ON (Loan_Sno) ctid FROM ColLoanReceipt_Detail ORDER BY Loan_Sno, Mas_Sno)")
                   .arg(Largest));
  }

  // Every figure of the grid whole on screen and in its printout, the texts of `whole` too.
  static void expectWhole(const vorn::Msf& grid, const QList<int>& whole, const std::function<void()>& print) {
    testsupport::letLoopRun();
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(testsupport::figuresCutOnScreen(grid, whole).join(u'|').toStdString(), "");
    basekit::ScopedRecordingSink sink;
    print();
    testsupport::letLoopRun();
    ASSERT_EQ(sink->documents().size(), 1u);
    EXPECT_EQ(testsupport::figuresCutInPrint(sink->documents().front(), &grid, whole).join(u'|').toStdString(), "");
  }
  static QStringList texts(const vorn::Msf& grid) {
    QStringList all;
    for (int row = 1; row < grid.Rows(); ++row)
      for (int col = 0; col < grid.Cols(); ++col) all << grid.TextMatrix(row, col);
    return all;
  }
};

TEST_F(LargestAmounts, ShowWholeInEveryCollectionReport) {
  const struct {
    const char* name;
    std::function<EnquiryScreen*()> open;
    QList<int> whole;  // left-aligned columns of figures
    bool amounts;      // shows amounts, some below zero
  } reports[] = {
      {"business status",
       [] {
         runCommand(QStringLiteral("mRep_BusinessStatus_Daily"));
         return openSharedScreen<frmLoanBusinessStatus>();
       },
       {1},
       true},
      {"loan analysis",
       [] {
         runCommand(QStringLiteral("mRep_LoanAnalysis"));
         return openSharedScreen<frmLoanAnalysis>();
       },
       {frmLoanAnalysis::ClosedCol, frmLoanAnalysis::NewCol, frmLoanAnalysis::OldCol, frmLoanAnalysis::TotalCol},
       false},
      {"closed list",
       [] {
         auto& list = sharedScreen<frmLoanClosedList>();
         list.setFromDt(D(2023, 4, 1));
         list.setToDt(D(2024, 3, 31));
         showScreen(&list);
         return &list;
       },
       {2, 3},
       false},
      {"party analysis",
       [] {
         runCommand(QStringLiteral("mRep_PartyAnalysis"));
         return openSharedScreen<frmPartyAnalysis>();
       },
       {8, 9},
       false},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.name);
    EnquiryScreen* screen = r.open();
    ASSERT_NE(screen, nullptr);
    testsupport::letLoopRun();
    ASSERT_GT(screen->grid()->Rows(), screen->grid()->fixedRows()) << "no rows to look at";
    if (r.amounts) {
      const QString all = texts(*screen->grid()).join(u'|');
      EXPECT_TRUE(all.contains(QStringLiteral("-9999999999")) && all.contains(QStringLiteral("19999999999.98")))
          << all.toStdString();
    }
    expectWhole(*screen->grid(), r.whole, [screen] { screen->button(PrintButton).click(); });
    closeScreen(screen);
    testsupport::letLoopRun();
  }
}

// The pending dues list, loaded from its option frame as of the book's last day.
TEST_F(LargestAmounts, ShowWholeInThePendingDues) {
  runCommand(QStringLiteral("mRep_PendingReport"));
  frmLoanPendingReport* report = openSharedScreen<frmLoanPendingReport>();
  ASSERT_NE(report, nullptr);
  report->button(loanreports::ReportListScreen::LoadButton)->click();
  testsupport::letLoopRun();
  const vorn::Msf& grid = *report->grid();
  ASSERT_TRUE(grid.isVisible());
  const QString all = texts(grid).join(u'|');
  EXPECT_TRUE(all.contains(QStringLiteral("29999999999.97")) && all.contains(QStringLiteral("19999999999.98")))
      << all.toStdString();
  expectWhole(grid, {3}, [report] { report->button(loanreports::ReportListScreen::PrintButton)->click(); });
  closeScreen(report);
}

}  // namespace
