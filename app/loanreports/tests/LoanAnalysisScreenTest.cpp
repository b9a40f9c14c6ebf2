// The loan analysis on the report book: the months of the working year, their counts and
// totals, the drills into the closed loans and the loan register, the print and a failed
// report call.
#include <QLabel>
#include "load_progress.h"
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsGenCompany.h"
#include "enquiry_fixture.h"
#include "frmLoanAnalysis.h"
#include "frmLoanClosedList.h"
#include "frmLoanPayment_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "loan_analysis_rows.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using enquirytest::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Drives the loan analysis window from its menu command over the fixture's book and checks the
// month rows, the footers, the screens opened by Enter, the printout and a failed load. The
// helpers are steps of one path: fromMenu() runs the command and hands out the shared window,
// enterOn() picks a cell and presses Enter on it, and cells() reads a row back as one string. The
// login, gAccSetup and gCompany are global state, so a test sets them before the step that is to
// feel them.
class LoanAnalysis : public enquirytest::EnquiryFixture {
protected:
  frmLoanAnalysis& fromMenu() {
    runCommand(QStringLiteral("mRep_LoanAnalysis"));
    frmLoanAnalysis* analysis = openSharedScreen<frmLoanAnalysis>();
    EXPECT_NE(analysis, nullptr);
    return *analysis;
  }
  // Joins the month label and the four counts with bars. An empty count leaves nothing between its
  // bars, so a month without loans reads as its label and "||||", and a blank row as "||||" alone.
  static QString cells(const vorn::Msf& grid, int row) {
    QStringList texts;
    for (int col = 2; col <= 6; ++col) texts << grid.TextMatrix(row, col);
    return texts.join('|');
  }
  // Keys go to the widget in focus, so the grid takes the focus first. Setting the row and column
  // directly lets Enter act on that very cell, wherever the cursor stood.
  static void enterOn(vorn::Msf& grid, int row, int col) {
    grid.setFocus();
    grid.setRow(row);
    grid.setCol(col);
    typeKeys("{Enter}");
  }
};

TEST_F(LoanAnalysis, TheWorkingYearHasTwelveMonthRowsWithTheirCountsAndTotals) {
  frmLoanAnalysis& analysis = fromMenu();
  EXPECT_EQ(analysis.title()->text(), "   Loan Analysis Report");
  EXPECT_EQ(analysis.FromDt(), D(2023, 4, 1));
  EXPECT_EQ(analysis.ToDt(), D(2024, 3, 31));
  vorn::Msf& grid = *analysis.grid();
  // April stands in row 4, so December is row 12, January row 13 and March row 15. The drill tests
  // below rely on the same numbering.
  EXPECT_EQ(grid.Rows(), 18) << "twelve months from row 4 and two fillers";
  EXPECT_EQ(grid.TextMatrix(1, 4), "Loan Issued");
  EXPECT_EQ(grid.TextMatrix(2, 3), "Loan");
  EXPECT_EQ(cells(grid, 3), "||||");
  EXPECT_EQ(cells(grid, 4), enquiry::monthLabel(2023, 4) + "||||");
  EXPECT_EQ(cells(grid, 12), enquiry::monthLabel(2023, 12) + "||1||1");
  // The last count is the sum of the two before it, 2 + 2 = 4. The closed loan in column 3 is not
  // part of it.
  EXPECT_EQ(cells(grid, 13), enquiry::monthLabel(2024, 1) + "|1|2|2|4");
  EXPECT_EQ(cells(grid, 14), enquiry::monthLabel(2024, 2) + "|||1|1");
  EXPECT_EQ(cells(grid, 15), enquiry::monthLabel(2024, 3) + "|||1|1");
  EXPECT_EQ(cells(grid, 16), "||||");
  // A month with data carries its first and last day as day numbers in columns 0 and 1, the same
  // days a drill from that row is expected to hand on.
  EXPECT_EQ(grid.TextMatrix(12, 0), QString::number(D(2023, 12, 1)));
  EXPECT_EQ(grid.TextMatrix(12, 1), QString::number(D(2023, 12, 31)));
  EXPECT_EQ(grid.TextMatrix(5, 0), "") << "a month without loans carries only its label";
  // The footers add up the month rows: closed 1, new 1 + 2 = 3, old 2 + 1 + 1 = 4, total 1 + 4 + 1
  // + 1 = 7.
  EXPECT_EQ((QStringList{grid.FooterText(3), grid.FooterText(4), grid.FooterText(5), grid.FooterText(6)}),
            (QStringList{"1", "3", "4", "7"}));
  EXPECT_EQ(analysis.RememberedRow(), 12) << "the first month that had data";
  EXPECT_EQ(grid.Row(), 12);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(mousePointer(), 0);
}

// Loans in two branches: with accounts kept for each the analysis counts the branch logged in
// to; kept for one, it counts every branch.
TEST_F(LoanAnalysis, WithAccountsKeptForOneBranchEveryBranchIsCounted) {
  // Returns the four footers for one login and one setting. Both are set before the window opens,
  // since the counts are read as it loads, and the window is closed again so that the next call
  // cannot read figures loaded for the former branch.
  const auto totals = [&](int branch, bool multiBranch) {
    logIn(branch);
    gAccSetup->setMultiBranch(multiBranch);
    vorn::Msf& grid = *fromMenu().grid();
    QList<int> figures;
    for (int col = 3; col <= 6; ++col) figures << grid.FooterText(col).toInt();
    closeScreen(openSharedScreen<frmLoanAnalysis>());
    testsupport::letLoopRun();
    return figures;
  };
  const QList<int> main = totals(1, true);
  const QList<int> town = totals(2, true);
  // Were the second branch empty, the sums would equal the first branch's own figures, and the
  // checks below could not tell one branch from both.
  ASSERT_GT(town.last(), 0) << "the second branch issued loans";
  QList<int> both;
  for (int i = 0; i < main.size(); ++i) both << main[i] + town[i];
  EXPECT_EQ(totals(1, false), both);
  EXPECT_EQ(totals(2, false), both) << "whichever branch was logged in to";
}

TEST_F(LoanAnalysis, DrillsOpenTheClosedLoansOfTheMonthAndTheLoanRegisterByLedgerType) {
  frmLoanAnalysis& analysis = fromMenu();
  vorn::Msf& grid = *analysis.grid();
  enterOn(grid, 13, frmLoanAnalysis::ClosedCol);
  frmLoanClosedList* closed = openSharedScreen<frmLoanClosedList>();
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->FromDt(), D(2024, 1, 1));
  EXPECT_EQ(closed->ToDt(), D(2024, 1, 31));
  EXPECT_EQ(closed->countLabel()->text(), "Total : 1");
  // With the list open, another month shows at once.
  enterOn(grid, 12, frmLoanAnalysis::ClosedCol);
  // The open list is reused and reloads without a Refresh. December has no closed loan, yet its
  // row carries its dates, so the drill still goes through and shows a count of 0.
  EXPECT_EQ(openSharedScreen<frmLoanClosedList>(), closed);
  EXPECT_EQ(closed->fromBox()->text(), "01/12/2023");
  EXPECT_EQ(closed->toBox()->text(), "31/12/2023");
  EXPECT_EQ(closed->countLabel()->text(), "Total : 0");
  for (int col : {frmLoanAnalysis::NewCol, frmLoanAnalysis::OldCol, frmLoanAnalysis::TotalCol}) {
    // The register left by the previous column is closed first, so that the checks see a window
    // opened by this Enter and not the dates and ledger type of the last one.
    closeScreen(openSharedScreen<frmLoanPayment_Dis>());
    testsupport::letLoopRun();
    enterOn(grid, 13, col);
    frmLoanPayment_Dis* loans = openSharedScreen<frmLoanPayment_Dis>();
    ASSERT_NE(loans, nullptr);
    EXPECT_EQ(loans->FromDt(), D(2024, 1, 1));
    EXPECT_EQ(loans->ToDt(), D(2024, 1, 31));
    EXPECT_EQ(loans->LedType(), col == frmLoanAnalysis::NewCol ? 1 : col == frmLoanAnalysis::OldCol ? 2 : 0);
  }
}

TEST_F(LoanAnalysis, NothingOpensFromHeadingsEmptyRowsOrInAGroupCompany) {
  frmLoanAnalysis& analysis = fromMenu();
  vorn::Msf& grid = *analysis.grid();
  // Rows 3 and 16 are blank fillers and row 5 is a month without loans, whose date column is
  // empty.
  for (int row : {3, 5, 16}) enterOn(grid, row, frmLoanAnalysis::ClosedCol);
  enterOn(grid, 13, frmLoanAnalysis::MonthCol);
  // The flag changes after the load, so this is the same cell that opens the closed list in the
  // test above, and only the group company makes the difference.
  gCompany->setIsGroup(true);
  enterOn(grid, 13, frmLoanAnalysis::ClosedCol);
  typeKeys("{Enter}");
  EXPECT_EQ(openSharedScreen<frmLoanClosedList>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmLoanPayment_Dis>(), nullptr);
}

TEST_F(LoanAnalysis, PrintsTheCompanyAddressAndThePeriod) {
  frmLoanAnalysis& analysis = fromMenu();
  basekit::ScopedRecordingSink sink;
  analysis.button(frmLoanAnalysis::PrintButton).click();
  testsupport::letLoopRun();
  const QStringList texts = printedTexts(*sink);
  for (const char* text : {"Book Finance", "1 Main Rd", "Chennai", "Monthly Summary", "2024  January"})
    EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << ": " << texts.join('|').toStdString();
}

TEST_F(LoanAnalysis, AFailedReportCallShowsTheErrorOnceAndNoTotals) {
  // The function goes before the window opens, so that the very first load fails. PostgreSQL folds
  // unquoted names to lower case, which is why the expected message has the name in small letters.
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColLoanAnalysis"));
  prompts_->expect(PromptKind::Message, "stp_colloananalysis", basekit::AnswerOk);
  frmLoanAnalysis& analysis = fromMenu();
  EXPECT_EQ(prompts_->shown().size(), 1u) << "a list that could not be read is not a period without records";
  // Only the three heading rows remain, without month rows or fillers.
  EXPECT_EQ(analysis.grid()->Rows(), 3);
  EXPECT_TRUE(analysis.grid()->isVisible());
  for (int col = 0; col < analysis.grid()->Cols(); ++col) EXPECT_EQ(analysis.grid()->FooterText(col), "") << col;
  EXPECT_EQ(analysis.grid()->notice(), vorn::LoadProgress::failedNotice());
  EXPECT_EQ(mousePointer(), 0);
  analysis.grid()->setFocus();
  typeKeys("{Esc}{Esc}");
  EXPECT_EQ(countShown("frmLoanAnalysis"), 0);
}

}  // namespace
