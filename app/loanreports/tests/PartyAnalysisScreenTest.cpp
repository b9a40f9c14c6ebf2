// The party analysis on the report book: the parties with their live and closed counts, the
// option frame's conditions and orders, the count boxes, Esc, reopening, activation, the grid
// keys, the print and a failed report call.
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "enquiry_fixture.h"
#include "frmLoanPartyHistory.h"
#include "frmPartyAnalysis.h"
#include "party_analysis_terms.h"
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

// Runs the party analysis from its menu command and checks the party rows, the option frame that
// filters and sorts them, the count boxes, Esc, activation, the drills, the print and a failed
// call. A test usually takes the window from fromMenu(), opens the frame with openOptions(), sets
// boxes and orders, and applies them with load(); parties() then reads the rows back for
// comparison. The choices live in the window, so within a test each load builds on what the last
// one left, while closing and reopening starts from the defaults.
class PartyAnalysis : public enquirytest::EnquiryFixture {
protected:
  frmPartyAnalysis& fromMenu() {
    runCommand(QStringLiteral("mRep_PartyAnalysis"));
    frmPartyAnalysis* analysis = openSharedScreen<frmPartyAnalysis>();
    EXPECT_NE(analysis, nullptr);
    return *analysis;
  }
  // "ID live closed" per row.
  static QStringList parties(const vorn::Msf& grid) {
    // Rows 0 to 2 are headings, so the parties start at row 3 and their count is Rows() - 3.
    QStringList rows;
    for (int row = 3; row < grid.Rows(); ++row)
      rows << grid.TextMatrix(row, 1) + ' ' + grid.TextMatrix(row, 8) + ' ' + grid.TextMatrix(row, 9);
    return rows;
  }
  // Applies the frame's current choices and closes it. Values may also be set straight in the
  // boxes and loaded without opening the frame first.
  static void load(frmPartyAnalysis& analysis) {
    analysis.findChild<vorn::CmdButton*>(QStringLiteral("Cmd3"))->click();
    testsupport::letLoopRun();
  }
  static void openOptions(frmPartyAnalysis& analysis) {
    analysis.findChild<vorn::CmdButton*>(QStringLiteral("Cmd2"))->click();
    testsupport::letLoopRun();
  }
};

TEST_F(PartyAnalysis, ListsEveryPartyOfTheBranchWithItsLiveAndClosedLoans) {
  frmPartyAnalysis& analysis = fromMenu();
  EXPECT_EQ(analysis.title()->text(), "    Party Analysis");
  vorn::Msf& grid = *analysis.grid();
  // A party without loans is listed too, with 0 and 0. The default order is not by name, as RAVI
  // stands first.
  EXPECT_EQ(parties(grid), (QStringList{"RAVI 0 2", "LAKSHMI 2 0", "SELVI 3 0", "MURUGAN 0 0"}));
  EXPECT_EQ(analysis.totalLabel()->text(), "Total : 4");
  EXPECT_EQ(grid.TextMatrix(1, 8), "Loan in");
  EXPECT_EQ(grid.TextMatrix(2, 2), "Name");
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 1);
  // The cell properties speak of the current cell, so the cursor is moved first. Row 5 is SELVI,
  // the third party.
  grid.setRow(5);
  grid.setCol(3);
  EXPECT_EQ(grid.CellFontName(), gGenSetup->RegionalFont()) << "a print name not in Latin letters";
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(PartyAnalysis, ConditionsAndOrdersNarrowAndSortTheRowsAndTheTotalFollows) {
  frmPartyAnalysis& analysis = fromMenu();
  openOptions(analysis);
  EXPECT_TRUE(analysis.optionFrame()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), analysis.box(frmPartyAnalysis::LiveOperatorBox));
  // Space steps the operator on, and the fourth press arrives at ">=". Enter goes to the count
  // box, which takes the 2.
  typeKeys("{Space*4}{Enter}2{Enter}");
  EXPECT_EQ(analysis.box(frmPartyAnalysis::LiveOperatorBox)->text(), ">=");
  analysis.order(enquiry::LiveOrder)->setChecked(true);
  load(analysis);
  EXPECT_FALSE(analysis.optionFrame()->isVisible());
  EXPECT_EQ(analysis.conditionText(), "Live >=2");
  // RAVI and MURUGAN have no live loan and drop out; the other two follow in ascending order, 2
  // before 3.
  EXPECT_EQ(parties(*analysis.grid()), (QStringList{"LAKSHMI 2 0", "SELVI 3 0"}));
  EXPECT_EQ(analysis.totalLabel()->text(), "Total : 2");
  // An empty count lifts the condition although the operator box still says ">=", so the total is
  // back at 4 two loads later.
  analysis.box(frmPartyAnalysis::LiveCountBox)->clear();
  analysis.order(enquiry::NameOrder)->setChecked(true);
  load(analysis);
  EXPECT_EQ(parties(*analysis.grid()).first(), "LAKSHMI 2 0");
  analysis.order(enquiry::ClosedOrder)->setChecked(true);
  load(analysis);
  // Ascending as well: RAVI, the only party with closed loans, comes last.
  EXPECT_EQ(parties(*analysis.grid()).last(), "RAVI 0 2");
  EXPECT_EQ(analysis.totalLabel()->text(), "Total : 4");
  analysis.order(enquiry::AreaOrder)->setChecked(true);
  load(analysis);
  // Within the areas the rows fall back on the party's own position, which keeps the order fixed
  // among parties of the same area.
  EXPECT_EQ(analysis.sortText(), "Area_SlNo,Area_Sno,Party_IndexPos");
  EXPECT_EQ(analysis.totalLabel()->text(), "Total : 4");
}

TEST_F(PartyAnalysis, EnterOnAnOrderMovesOnAndBackspaceReturnsToThePartyBox) {
  frmPartyAnalysis& analysis = fromMenu();
  openOptions(analysis);
  analysis.order(enquiry::AreaOrder)->setFocus();
  typeKeys("{Enter}");
  // Only the leaving is checked, not which widget comes next.
  EXPECT_NE(QApplication::focusWidget(), analysis.order(enquiry::AreaOrder));
  analysis.order(enquiry::NameOrder)->setFocus();
  typeKeys("{Backspace}");
  EXPECT_EQ(QApplication::focusWidget(), analysis.box(frmPartyAnalysis::PartyBox));
}

TEST_F(PartyAnalysis, NoRowPassingLeavesTheHeadingsWithTheCurrentRowTwo) {
  frmPartyAnalysis& analysis = fromMenu();
  // The highest live count in the book is 3, so no party passes.
  analysis.box(frmPartyAnalysis::LiveCountBox)->setText("9");
  load(analysis);
  EXPECT_EQ(analysis.grid()->Rows(), 3);
  // With no row 3 to go to, the cursor rests on the last heading row.
  EXPECT_EQ(analysis.grid()->Row(), 2);
  EXPECT_EQ(analysis.totalLabel()->text(), "Total : 0");
}

TEST_F(PartyAnalysis, CountBoxesTakeAnOptionalSignAndDigitsOnly) {
  frmPartyAnalysis& analysis = fromMenu();
  openOptions(analysis);
  vorn::Txt* live = analysis.box(frmPartyAnalysis::LiveCountBox);
  // The frame opens with the focus on the operator box, so one Enter leads to the count box.
  typeKeys("{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), live);
  typeKeys("a 0");
  EXPECT_EQ(live->text(), "0") << "letters and blanks cannot be typed";
  // Backspace removes the 0 left from before, which leaves the sign by itself when Enter is
  // pressed.
  typeKeys("{Backspace}-{Enter}");
  EXPECT_EQ(live->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), live) << "a lone sign is cleared and the box keeps the focus";
  typeKeys(".{Enter}");
  EXPECT_EQ(live->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), live);
  // A proper number is tidied, 05 becoming 5, and only then does Enter move on.
  typeKeys("05{Enter}");
  EXPECT_EQ(live->text(), "5");
  EXPECT_NE(QApplication::focusWidget(), live);
}

TEST_F(PartyAnalysis, EscClosesTheFrameThenTheWindowAndReopeningStartsFromTheDefaults) {
  frmPartyAnalysis& analysis = fromMenu();
  openOptions(analysis);
  analysis.box(frmPartyAnalysis::LiveCountBox)->setText("2");
  analysis.order(enquiry::NameOrder)->setChecked(true);
  // The first Esc takes only the frame away; the window stays open, which the count of 1 confirms.
  typeKeys("{Esc}");
  EXPECT_FALSE(analysis.optionFrame()->isVisible());
  EXPECT_EQ(countShown("frmPartyAnalysis"), 1);
  typeKeys("{Esc}{Esc}");
  EXPECT_EQ(countShown("frmPartyAnalysis"), 0);
  // The 2 and the name order set above were never loaded, and they must not come back with the new
  // window either.
  frmPartyAnalysis& again = fromMenu();
  EXPECT_EQ(again.box(frmPartyAnalysis::LiveCountBox)->text(), "");
  EXPECT_TRUE(again.order(enquiry::DefaultOrder)->isChecked());
  EXPECT_EQ(again.totalLabel()->text(), "Total : 4");
}

TEST_F(PartyAnalysis, ActivationReloadsOnlyAfterAMasterSaveElsewhere) {
  frmPartyAnalysis& analysis = fromMenu();
  // The mark in RAVI's name cell survives for as long as nothing reloads. Going to the loan
  // analysis and back activates this window again without closing it.
  analysis.grid()->setTextMatrix(3, 2, "untouched");
  runCommand(QStringLiteral("mRep_LoanAnalysis"));
  runCommand(QStringLiteral("mRep_PartyAnalysis"));
  EXPECT_EQ(analysis.grid()->TextMatrix(3, 2), "untouched");
  runCommand(QStringLiteral("mRep_LoanAnalysis"));
  // Stands for a master saved on another screen. The next activation reads the list anew, which
  // puts the name back, and lowers the flag so that later activations do not reload again.
  gReloadLists = true;
  runCommand(QStringLiteral("mRep_PartyAnalysis"));
  EXPECT_EQ(analysis.grid()->TextMatrix(3, 2), "Ravi");
  EXPECT_FALSE(gReloadLists);
}

TEST_F(PartyAnalysis, EnterAndF8OpenThePartyHistoryAndF8NeverReachesTheMenu) {
  frmPartyAnalysis& analysis = fromMenu();
  analysis.grid()->setFocus();
  // Down goes from row 3 to row 4, which is LAKSHMI in the default order.
  typeKeys("{Down}{F8}");
  frmLoanPartyHistory* history = openSharedScreen<frmLoanPartyHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->PartySno(), book_.party("LAKSHMI"));
  EXPECT_EQ(countShown("frmAlter"), 0) << "the menu's F8 would ask for a party";
  EXPECT_EQ(analysis.RememberedRow(), 4);
  // The history is closed so that the next check finds a window opened by Enter, and not this one
  // with LAKSHMI still in it.
  closeScreen(history);
  testsupport::letLoopRun();
  analysis.grid()->setFocus();
  typeKeys("{Up}{Enter}");
  ASSERT_NE(openSharedScreen<frmLoanPartyHistory>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmLoanPartyHistory>()->PartySno(), book_.party("RAVI"));
}

TEST_F(PartyAnalysis, PrintsAndAFailedReportCallShowsOneErrorBox) {
  frmPartyAnalysis& analysis = fromMenu();
  {
    // The block stops the recording before the second half of the test, which prints nothing.
    basekit::ScopedRecordingSink sink;
    analysis.button(frmPartyAnalysis::PrintButton).click();
    testsupport::letLoopRun();
    const QStringList texts = printedTexts(*sink);
    for (const char* text : {"Book Finance", "Party Analysis", "MURUGAN"})
      EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << ": " << texts.join('|').toStdString();
  }
  // The list is already on screen when the function goes, so the Refresh must also take the old
  // rows away: 3 rows are the headings alone.
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColPartyAnalysis"));
  prompts_->expect(PromptKind::Message, "stp_colpartyanalysis", basekit::AnswerOk);
  analysis.button(frmPartyAnalysis::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(prompts_->shown().size(), 1u);
  EXPECT_EQ(analysis.grid()->Rows(), 3);
  // The label is empty and not "Total : 0", which is what a load that worked but found no party
  // shows.
  EXPECT_EQ(analysis.totalLabel()->text(), "") << "no count of a list that could not be read";
  EXPECT_EQ(analysis.grid()->notice(), vorn::LoadProgress::failedNotice());
  EXPECT_EQ(mousePointer(), 0);
}

}  // namespace
