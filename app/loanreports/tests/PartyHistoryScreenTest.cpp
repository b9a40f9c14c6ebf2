// The party history on the report book: particulars, one coloured row per loan, the as-on day,
// Enter into the shared loan summary, the photo keys, a party without loans, a failed report
// call, Esc and the print.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "load_progress.h"
#include "CmdButton.h"
#include "Mdi.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsLoanSetup.h"
#include "enquiry_fixture.h"
#include "enquiry_windows.h"
#include "enquiry_words.h"
#include "frmLoanPartyHistory.h"
#include "frmLoanSummary.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "schema/clsGenSetup.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using enquirytest::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Counts the photo windows that come up.
class PhotoWatch : public QObject {
public:
  // Installed on the application object, the filter sees the events of every widget, so photo
  // windows created after this point are counted too.
  PhotoWatch() { qApp->installEventFilter(this); }
  ~PhotoWatch() override { qApp->removeEventFilter(this); }
  int shown = 0;

protected:
  // A window counts once per Show event, so one that is hidden and shown again counts twice.
  // Returning false lets the event go on to its widget; returning true would swallow it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<frmShowPhoto*>(watched)) ++shown;
    return false;
  }
};

class PartyHistory : public enquirytest::EnquiryFixture {
protected:
  // Opens the shared history for a party of the book and lets the event loop finish the load. A
  // test that expects a message during the load must script it before this call. The day passed, 1
  // January 2024, does not last: the first test finds 31 March after the load.
  frmLoanPartyHistory& shared(const QString& party) {
    ShowPartyHistory(book_.party(party), D(2024, 1, 1));
    testsupport::letLoopRun();
    frmLoanPartyHistory* history = openSharedScreen<frmLoanPartyHistory>();
    EXPECT_NE(history, nullptr);
    return *history;
  }
  // The grid gives the colour of its current cell only, so this moves the cursor to column 2 of
  // the row and leaves it there. An empty result means the row carries no colour of its own.
  static std::optional<quint32> rowColour(vorn::Msf& grid, int row) {
    grid.setRow(row);
    grid.setCol(2);
    return grid.CellForeColor();
  }
  // Finds a loan by its remarks in column 17, starting below the heading in row 0. It gives -1
  // when no row matches.
  static int rowOf(vorn::Msf& grid, const QString& remarks) {
    for (int row = 1; row < grid.Rows(); ++row)
      if (grid.TextMatrix(row, 17) == remarks) return row;
    return -1;
  }
};

TEST_F(PartyHistory, ListsEachLoanOnceColouredByItsStateOnTheDefaultEntryDay) {
  frmLoanPartyHistory& history = shared("LAKSHMI");
  EXPECT_EQ(history.AsOn(), D(2024, 3, 31)) << "the load takes the default entry day";
  EXPECT_EQ(history.asOnBox()->text(), "31/03/2024");
  EXPECT_EQ(history.value(0)->text(), "LAKSHMI");
  EXPECT_EQ(history.value(2)->text(), "4 Lake Rd");
  EXPECT_EQ(history.value(3)->text(), "South");
  vorn::Msf& grid = *history.grid();
  // Three rows are the heading, L3 and L4. If each loan were repeated for each of the two
  // addresses, there would be five.
  ASSERT_EQ(grid.Rows(), 3) << "one row per loan for a party with two addresses";
  const int l3 = rowOf(grid, "L3");
  const int l4 = rowOf(grid, "L4");
  EXPECT_EQ(grid.TextMatrix(l3, 3), "Weekly");
  EXPECT_EQ(grid.TextMatrix(l3, 10), "199.50");
  EXPECT_EQ(grid.TextMatrix(l3, 15), "Live");
  EXPECT_EQ(rowColour(grid, l3), enquiry::Blue) << "past maturity on 25 March";
  EXPECT_FALSE(rowColour(grid, l4).has_value()) << "matures on 1 April";
  history.asOnBox()->setFocus();
  // Home and Shift+End select the old day so that the typed one replaces it, and Tab leaves the
  // box so that the new day takes effect. L3 matures on 25 March: it is blue as on the 25th and
  // uncoloured as on the 24th.
  typeKeys("{Home}{Shift+End}25/03/2024{Tab}");
  EXPECT_EQ(rowColour(grid, rowOf(grid, "L3")), enquiry::Blue) << "on the day of maturity";
  history.asOnBox()->setFocus();
  typeKeys("{Home}{Shift+End}24/03/2024{Tab}");
  EXPECT_FALSE(rowColour(grid, rowOf(grid, "L3")).has_value()) << "the day before";
  EXPECT_EQ(grid.TextMatrix(rowOf(grid, "L3"), 10), "199.50") << "amounts do not depend on the day";
}

TEST_F(PartyHistory, AClosedLoanIsDarkRedAndARegionalNameTakesTheRegionalFont) {
  frmLoanPartyHistory& ravi = shared("RAVI");
  EXPECT_EQ(rowColour(*ravi.grid(), rowOf(*ravi.grid(), "L1")), enquiry::DarkRed);
  EXPECT_NE(ravi.value(1)->font().family(), gGenSetup->RegionalFont());
  // This opens a second window beside the shared one, so the loop below picks the window that is
  // not Ravi's.
  OpenNewPartyHistory(book_.party("SELVI"));
  testsupport::letLoopRun();
  frmLoanPartyHistory* selvi = nullptr;
  for (frmLoanPartyHistory* window : windows<frmLoanPartyHistory>())
    if (window != &ravi) selvi = window;
  ASSERT_NE(selvi, nullptr);
  EXPECT_EQ(selvi->value(1)->font().family(), gGenSetup->RegionalFont());
  EXPECT_NE(selvi->value(2)->font().family(), gGenSetup->RegionalFont()) << "a Latin address keeps its font";
}

TEST_F(PartyHistory, EnterSetsTheSharedSummaryToTheLoanAsOnThisScreensDay) {
  frmLoanPartyHistory& history = shared("LAKSHMI");
  history.asOnBox()->setFocus();
  // 15 March differs from the default 31 March, so the checks on the summary can tell this
  // screen's day from the default one.
  typeKeys("{Home}{Shift+End}15/03/2024{Tab}");
  history.grid()->setFocus();
  // Enter acts on the grid's current row, so the cursor is put on L3 first.
  history.grid()->setRow(rowOf(*history.grid(), "L3"));
  typeKeys("{Enter}");
  frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->LoanSno(), book_.loan("L3"));
  EXPECT_EQ(summary->AsOn(), D(2024, 3, 15));
  EXPECT_EQ(summary->asOnBox()->text(), "15/03/2024");
}

TEST_F(PartyHistory, ComingBackToTheScreenPutsTheFocusOnTheGridSoArrowsMoveAtOnce) {
  frmLoanPartyHistory& history = shared("LAKSHMI");
  ASSERT_TRUE(history.grid()->isVisible());
  ASSERT_EQ(history.grid()->Rows(), 3);
  // The focus starts in the date box, so finding it on the grid later proves that coming back
  // moved it there.
  history.asOnBox()->setFocus();
  ShowLoanSummary(book_.loan("L3"), D(2024, 3, 15));
  testsupport::letLoopRun();
  ASSERT_NE(openSharedScreen<frmLoanSummary>(), nullptr);
  ASSERT_FALSE(history.asOnBox()->hasFocus());
  // The user picks the history's window again.
  auto* window = qobject_cast<QMdiSubWindow*>(history.parentWidget());
  ASSERT_NE(window, nullptr);
  Mdi::instance().workspace()->setActiveSubWindow(window);
  testsupport::letLoopRun();
  EXPECT_EQ(QApplication::focusWidget(), history.grid());
  // With the heading in row 0 and loans in rows 1 and 2, one Down from row 1 must end on row 2. If
  // the focus were elsewhere, the row would stay 1.
  history.grid()->setRow(1);
  typeKeys("{Down}");
  EXPECT_EQ(history.grid()->Row(), 2) << "the first key moves the grid";
}

TEST_F(PartyHistory, F10ShowsThePhotoUnlessCtrlAloneIsHeld) {
  const QString folder = home_.filePath("photos") + '/';
  QDir().mkpath(folder);
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder + "RAVI.bmp", "BMP"));
  gLoanSetup->setImagePath(folder);
  book_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_ImgFile = 'RAVI.bmp' WHERE Party_ID = 'RAVI'"));
  frmLoanPartyHistory& history = shared("RAVI");
  EXPECT_EQ(history.ImgFile(), "RAVI.bmp");
  PhotoWatch photos;
  history.grid()->setFocus();
  // Each Esc closes the photo just shown, so the next key reaches the history again. Three
  // openings give a count of 3.
  typeKeys("{F10}{Esc}{Shift+F10}{Esc}{Ctrl+Shift+F10}{Esc}");
  EXPECT_EQ(photos.shown, 3);
  prompts_->answerUnscriptedWith(basekit::AnswerOk);  // Ctrl+F10 belongs to the menu bar
  history.grid()->setFocus();
  typeKeys("{Ctrl+F10}");
  EXPECT_EQ(photos.shown, 3);
  book_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_ImgFile = 'GONE.bmp' WHERE Party_ID = 'RAVI'"));
  // The screen learns the changed file name only when it reads the party again, hence the Refresh
  // before F10.
  history.button(frmLoanPartyHistory::RefreshButton).click();
  history.grid()->setFocus();
  typeKeys("{F10}");
  EXPECT_EQ(photos.shown, 3) << "a missing file shows nothing and says nothing";
}

TEST_F(PartyHistory, APartyWithoutLoansShowsNoRecordsWithTheGridHidden) {
  // The message comes up during the load inside shared(), so it is scripted before that call.
  prompts_->expect(PromptKind::Message, "No Records Found..", basekit::AnswerOk);
  frmLoanPartyHistory& history = shared("MURUGAN");
  EXPECT_FALSE(history.grid()->isVisible());
  EXPECT_EQ(history.value(0)->text(), "");
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(PartyHistory, AFailedReportCallShowsOneErrorBoxAndMarksTheGrid) {
  // Without the function the report call itself fails, which must be told apart from a call that
  // returns no loans. The error names the function in lower case, as the server folds an unquoted
  // name.
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColPartyHistory"));
  prompts_->expect(PromptKind::Message, "stp_colpartyhistory", basekit::AnswerOk);
  frmLoanPartyHistory& history = shared("RAVI");
  EXPECT_EQ(prompts_->shown().size(), 1u) << "a party that could not be read is not a party without loans";
  // Only the heading row is left, and the notice on the grid tells the failure apart from an empty
  // history.
  EXPECT_EQ(history.grid()->Rows(), 1);
  EXPECT_EQ(history.grid()->notice(), vorn::LoadProgress::failedNotice());
  EXPECT_EQ(mousePointer(), 0);
}

// The history holds nothing to save: Esc closes it without a question (an unscripted prompt
// fails the test).
TEST_F(PartyHistory, EscClosesTheScreenAtOnceWithoutAQuestion) {
  frmLoanPartyHistory& history = shared("RAVI");
  history.grid()->setFocus();
  typeKeys("{Esc}");
  EXPECT_EQ(countShown("frmLoanPartyHistory"), 0);
}

TEST_F(PartyHistory, PrintsThePartyOverItsLoans) {
  frmLoanPartyHistory& history = shared("RAVI");
  // The recording sink must be in place before the click, so that it receives the print job.
  basekit::ScopedRecordingSink sink;
  history.button(frmLoanPartyHistory::PrintButton).click();
  testsupport::letLoopRun();
  const QStringList texts = printedTexts(*sink);
  EXPECT_TRUE(texts.contains("Book Finance")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Party Name  : Ravi")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Closed"));
}

}  // namespace
