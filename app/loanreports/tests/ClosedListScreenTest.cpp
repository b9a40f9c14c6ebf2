// The closed loans list on the report book: its rows and count, the loan keys, the menu keys,
// a group company, the period boxes, the print and a failed report call.
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "enquiry_fixture.h"
#include "frmAccountsType.h"
#include "frmLoanClosedList.h"
#include "frmLoanPartyHistory.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanSummary.h"
#include "globals.h"
#include "schema/clsGenSetup.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"
#include "load_progress.h"

namespace {

using enquirytest::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Fixture for driving the closed loans list as a user would: each test opens it over a period,
// then types keys or clicks and reads the grid, the labels and whatever screens came up.
class ClosedList : public enquirytest::EnquiryFixture {
protected:
  // The dates go in before the screen is shown, and the event loop runs before returning, so
  // callers can check the loaded rows straight away.
  frmLoanClosedList& open(core::DayNumber from, core::DayNumber to) {
    auto& list = sharedScreen<frmLoanClosedList>();
    list.setFromDt(from);
    list.setToDt(to);
    showScreen(&list);
    testsupport::letLoopRun();
    return list;
  }
};

TEST_F(ClosedList, ListsTheLoansClosedInThePeriodWithTheirCount) {
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 3, 31));
  EXPECT_EQ(list.title()->text(), "    Loan Closed List");
  EXPECT_EQ(list.fromBox()->text(), "01/01/2024");
  vorn::Msf& grid = *list.grid();
  // Two rows are the heading and one loan. The check is an ASSERT because the lines below read row
  // 1.
  ASSERT_EQ(grid.Rows(), 2);
  QStringList cells;
  for (int col = 2; col <= 9; ++col) cells << grid.TextMatrix(1, col);
  // Column 3 is compared with itself, so its value is left open; the other seven columns are
  // pinned.
  EXPECT_EQ(cells, (QStringList{"20/01/2024", grid.TextMatrix(1, 3), "RAVI", "Ravi", "Ravi", "Daily", "North", "1"}));
  EXPECT_EQ(grid.TextMatrix(1, 0), QString::number(book_.loan("L1")));
  EXPECT_EQ(list.countLabel()->text(), "Total : 1");
  // CellFontName() takes no position and answers for the current cell, so row and column are set
  // first.
  grid.setRow(1);
  grid.setCol(6);
  EXPECT_EQ(grid.CellFontName(), gGenSetup->RegionalFont()) << "the print name always takes the regional font";
  EXPECT_EQ(grid.LayoutName(), "frmLoanClosedListFalse");
}

TEST_F(ClosedList, TheLoanKeysOpenTheSummaryAsOnTheLastDayTheLoanAndTheParty) {
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 1, 31));
  list.grid()->setFocus();
  typeKeys("{Enter}");
  frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->LoanSno(), book_.loan("L1"));
  EXPECT_EQ(summary->AsOn(), D(2024, 1, 31));
  // The summary opened by Enter has to be gone before F7 is typed, or the check after F7 would
  // find the old one and prove nothing.
  closeScreen(summary);
  testsupport::letLoopRun();
  list.grid()->setFocus();
  typeKeys("{F7}");
  ASSERT_NE(openSharedScreen<frmLoanSummary>(), nullptr);
  // Typed keys go to the focused widget, so the grid gets the focus back before each key;
  // otherwise the key could land in the screen just opened.
  list.grid()->setFocus();
  typeKeys("{F4}");
  frmLoanPayment_Cre* entry = shown<frmLoanPayment_Cre>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->AlterSno(), book_.loan("L1"));
  list.grid()->setFocus();
  typeKeys("{F8}");
  frmLoanPartyHistory* history = openSharedScreen<frmLoanPartyHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->PartySno(), book_.party("RAVI"));
}

TEST_F(ClosedList, AnEmptyPeriodShowsOneEmptyRowAndItsKeysOpenNothing) {
  frmLoanClosedList& list = open(D(2024, 2, 1), D(2024, 2, 29));
  // A period with one loan also gives two rows, so only the blank key in column 0 and the count
  // tell the two apart.
  EXPECT_EQ(list.grid()->Rows(), 2);
  EXPECT_EQ(list.grid()->TextMatrix(1, 0), "");
  EXPECT_EQ(list.countLabel()->text(), "Total : 0");
  list.grid()->setFocus();
  typeKeys("{Enter}{F7}{F4}{F8}");
  EXPECT_EQ(openSharedScreen<frmLoanSummary>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmLoanPartyHistory>(), nullptr);
  EXPECT_EQ(shown<frmLoanPayment_Cre>(), nullptr);
}

TEST_F(ClosedList, AGroupCompanyOpensNothingKeepsItsOwnLayoutAndOtherFunctionKeysGoToTheMenu) {
  gCompany->setIsGroup(true);
  // January holds a closed loan, so the keys below stay silent because of the group company and
  // not for want of a row.
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 1, 31));
  EXPECT_EQ(list.grid()->LayoutName(), "frmLoanClosedListTrue");
  list.grid()->setFocus();
  typeKeys("{Enter}{F7}{F4}{F8}");
  EXPECT_EQ(openSharedScreen<frmLoanSummary>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmLoanPartyHistory>(), nullptr);
  EXPECT_EQ(shown<frmLoanPayment_Cre>(), nullptr);
  typeKeys("{Ctrl+F10}");  // the menu's key for the book view
  frmAccountsType* bookView = openSharedScreen<frmAccountsType>();
  ASSERT_NE(bookView, nullptr);
  closeScreen(bookView);
}

TEST_F(ClosedList, ARefusedToDateLeavesTheRowsAndAnAcceptedOneReloads) {
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 1, 31));
  list.fromBox()->setFocus();
  // Home and Shift+End select the old text so that typing replaces it. The from date becomes 1
  // February, and 15 January, being earlier, is refused: the box goes back to 31/01/2024.
  typeKeys("{Home}{Shift+End}01/02/2024{Tab}{Home}{Shift+End}15/01/2024{Enter}");
  EXPECT_EQ(list.toBox()->text(), "31/01/2024");
  EXPECT_EQ(list.FromDt(), D(2024, 2, 1));
  EXPECT_EQ(list.countLabel()->text(), "Total : 1") << "the rows stay";
  // The focus is still in the to box after the refusal, so typing simply goes on. 29 February is
  // not before 1 February, so the list reloads, finds no loan, and the focus moves to the grid.
  typeKeys("{Home}{Shift+End}29/02/2024{Enter}");
  EXPECT_EQ(list.countLabel()->text(), "Total : 0");
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
}

TEST_F(ClosedList, PrintsThePeriodUnderTheTitle) {
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 1, 31));
  basekit::ScopedRecordingSink sink;
  list.button(frmLoanClosedList::PrintButton).click();
  testsupport::letLoopRun();
  const QStringList texts = printedTexts(*sink);
  // contains() matches whole entries, so each text must be printed as a piece of its own, down to
  // the two spaces before "To:".
  for (const char* text : {"Book Finance", "List of Closed Loans", "From :01/01/2024  To: 31/01/2024", "RAVI"})
    EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << ": " << texts.join('|').toStdString();
}

TEST_F(ClosedList, AFailedReportCallShowsOneErrorBoxAndAnEmptyList) {
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColLoanClosedList"));
  // Expected before open(), since the error box comes up while the list loads inside that call.
  prompts_->expect(PromptKind::Message, "stp_colloanclosedlist", basekit::AnswerOk);
  frmLoanClosedList& list = open(D(2024, 1, 1), D(2024, 1, 31));
  EXPECT_EQ(prompts_->shown().size(), 1u);
  EXPECT_EQ(list.grid()->Rows(), 2);
  EXPECT_EQ(list.grid()->TextMatrix(0, 2), "Rcpt Date");
  // An empty period reads "Total : 0"; a blank label keeps a failed read from passing for one.
  EXPECT_EQ(list.countLabel()->text(), "") << "no count of a list that could not be read";
  EXPECT_EQ(list.grid()->notice(), vorn::LoadProgress::failedNotice());
  // The busy pointer must be put back on the failure path too.
  EXPECT_EQ(mousePointer(), 0);
  list.grid()->setFocus();
  typeKeys("{Esc}{Esc}");
  EXPECT_EQ(countShown("frmLoanClosedList"), 0);
}

}  // namespace
