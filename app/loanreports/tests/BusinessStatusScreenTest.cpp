// The business status on the report book: the statement of March 2024 for daily loans, the
// drills into the collection list, the period boxes, a type change from the menu, the print and
// a failed report call.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "held_table.h"
#include "enquiry_fixture.h"
#include "frmLoanBusinessStatus.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using enquirytest::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// The arguments of one drill into the collection list, kept so that a test can compare them.
struct Drill {
  core::DayNumber from, to;
  int loanType;
  QString filter;
};

// Replaces the opener of the collection list with one that records its arguments, so a drill can
// be checked without opening that screen. The recorder points at this fixture, and the opener is
// set for the whole screen class, so TearDown has to take it away again.
class BusinessStatus : public enquirytest::EnquiryFixture {
protected:
  void SetUp() override {
    EnquiryFixture::SetUp();
    frmLoanBusinessStatus::setCollectionListOpener(
        [this](core::DayNumber from, core::DayNumber to, int type, const QString& filter) {
          drills_.push_back({from, to, type, filter});
        });
  }
  void TearDown() override {
    // Cleared before the base fixture is taken down, so no later drill can reach a drills_ that is
    // gone.
    frmLoanBusinessStatus::setCollectionListOpener({});
    EnquiryFixture::TearDown();
  }
  // Opens the statement as a user would, by its menu command, and then fetches the shared window.
  // With the window already open the same one comes back, which the type change test relies on.
  frmLoanBusinessStatus& fromMenu(const char* command) {
    runCommand(QString::fromLatin1(command));
    frmLoanBusinessStatus* status = openSharedScreen<frmLoanBusinessStatus>();
    EXPECT_NE(status, nullptr);
    return *status;
  }
  // Gives each row under the caption as columns 1 to 5 joined by bars, so a whole statement can be
  // compared at once. "Opening|1||900.00|1" is a row whose third column is empty. Column 0 is left
  // out.
  static QStringList lines(const vorn::Msf& grid) {
    QStringList texts;
    for (int row = 1; row < grid.Rows(); ++row) {
      QStringList cells;
      for (int col = 1; col <= 5; ++col) cells << grid.TextMatrix(row, col);
      texts << cells.join('|');
    }
    return texts;
  }
  std::vector<Drill> drills_;
};

TEST_F(BusinessStatus, TheStatementOfAMonthWithLoansInEveryStateMatchesTheHandFigures) {
  addStateLoans();
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Daily");
  EXPECT_EQ(status.LoanType(), 1);
  EXPECT_EQ(status.title()->text(), "    Loan Business Status (Daily)");
  EXPECT_EQ(status.fromBox()->text(), "01/03/2024");
  EXPECT_EQ(status.toBox()->text(), "31/03/2024");
  // The figures check one another. Live: 900 + 1100 = 2000, less 150 collected, closes at 1850.
  // Terminated: 1100 - 300 = 800. Bad debt: 500 - 100 = 400. The net total adds the three parts: 2
  // + 1 + 1 = 4 loans, 150 + 300 + 100 = 550 collected and 2000 + 1100 + 500 = 3600, and the last
  // line is 3600 - 550 = 3050, the same as 1850 + 800 + 400.
  EXPECT_EQ(lines(*status.grid()),
            (QStringList{"Live Party Details||||",
                         "Opening|1||900.00|1",
                         "Collection||150.00||1",
                         "Loan Paid (1000+100)|1||1100.00|2",
                         "Collection||||2",
                         "Total|2|150.00|2000.00|3",
                         "Closing|||1850.00|",
                         "Transfer To Terminate|1|750.00||4",
                         "||||",
                         "Terminate Party Details||||",
                         "Opening|1||1100.00|5",
                         "Collection||300.00||5",
                         "Total|1|300.00|1100.00|5",
                         "Closing|||800.00|",
                         "Transfer To Bad Debt (Nippu)|1|800.00||6",
                         "||||",
                         "Bad Debt Party Details (Nippu)||||",
                         "Opening|1||500.00|7",
                         "Collection||100.00||7",
                         "Total|1|100.00|500.00|7",
                         "Closing|||400.00|",
                         "||||",
                         "Net Total|4|550.00|3600.00|8",
                         "|||3050.00|"}));
  EXPECT_EQ(status.grid()->Row(), 1);
  EXPECT_EQ(status.grid()->Col(), 2);
  // The busy pointer must be back to 0 once the load is done.
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(BusinessStatus, EnterOnADrillLineSetsTheCollectionListFilterAndNothingElseDrills) {
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Weekly");
  // The filters carry dates as plain day numbers, so the expected texts are built from the same
  // numbers for 1 and 31 March.
  const QString f = QString::number(D(2024, 3, 1));
  const QString t = QString::number(D(2024, 3, 31));
  status.grid()->setFocus();
  // Heading, Opening (1), Collection (1), Loan Paid (2), Collection (2), Total (3), Closing or
  // its empty line, Transfer (4): Enter on each, then once more on the Transfer line.
  typeKeys("{Enter}{Down}{Enter}{Down*2}{Enter}{Down*2}{Enter}{Down}{Enter}{Down}{Enter}{Enter}");
  // Seven Enters give five drills: the heading and the closing line give none, and the transfer
  // line, pressed twice, gives two alike. Index 0 is the opening line, 1 the loans paid, 2 the
  // total, and 3 and 4 the transfer.
  ASSERT_EQ(drills_.size(), 5u);
  EXPECT_EQ(drills_[0].filter, "Loan_Date < " + f + " And Loan_DueMature >= " + f);
  EXPECT_EQ(drills_[1].filter, "Loan_Date >= " + f + " And Loan_Date <= " + t);
  EXPECT_EQ(drills_[2].filter, "Loan_DueMature >= " + f);
  EXPECT_EQ(drills_[3].filter, "Loan_DueMature >= " + f + " And Loan_DueMature <= " + t);
  EXPECT_EQ(drills_[4].filter, drills_[3].filter);
  EXPECT_EQ(drills_[0].loanType, 2);
  EXPECT_EQ(drills_[0].from, D(2024, 3, 1));
  EXPECT_EQ(drills_[0].to, D(2024, 3, 31));
  // Row 23 is the Net Total line. The statement keeps its lines even without loans, so the row
  // number holds here, where no loans were added.
  status.grid()->setRow(23);
  typeKeys("{Enter}");
  ASSERT_EQ(drills_.size(), 6u);
  EXPECT_EQ(drills_.back().filter, " ") << "Net Total: one blank, every loan";
  // The cursor stays on the line that has just drilled, so the unchanged count can come from
  // nothing but the group setting.
  gCompany->setIsGroup(true);
  typeKeys("{Enter}");
  EXPECT_EQ(drills_.size(), 6u) << "no drill in a group company";
}

TEST_F(BusinessStatus, AToDateBeforeTheFromDateIsRefusedWithTheBoxRestored) {
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Daily");
  // A marker in the first cell: a reload would write the heading "Live Party Details" over it, so
  // finding it again proves that no load ran.
  status.grid()->setTextMatrix(1, 1, "untouched");
  status.fromBox()->setFocus();
  // Home and Shift+End select the old date so that typing replaces it. The From date becomes 10
  // March on Tab, and 5 March in the To box then falls before it and is refused.
  typeKeys("{Home}{Shift+End}10/03/2024{Tab}{Home}{Shift+End}05/03/2024{Enter}");
  EXPECT_EQ(status.toBox()->text(), "31/03/2024");
  EXPECT_EQ(QApplication::focusWidget(), status.toBox());
  EXPECT_EQ(status.FromDt(), D(2024, 3, 10)) << "the new From date is already taken";
  EXPECT_EQ(status.ToDt(), D(2024, 3, 31));
  EXPECT_EQ(status.grid()->TextMatrix(1, 1), "untouched");
  typeKeys("{Enter}");  // the restored box matches the period as it now stands
  EXPECT_EQ(status.grid()->TextMatrix(1, 1), "untouched");
  // This Enter is accepted and moves the focus on to the grid, where the refused one had left it
  // in the To box.
  EXPECT_EQ(QApplication::focusWidget(), status.grid());
}

TEST_F(BusinessStatus, AMenuTypeChangeOnTheOpenWindowKeepsTheOldTitleUntilRefresh) {
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Daily");
  frmLoanBusinessStatus& again = fromMenu("mRep_BusinessStatus_BiWeekly");
  EXPECT_EQ(&again, &status);
  // The loan type changes with the menu command at once, while the title waits for a refresh, so
  // the two differ until the button is clicked.
  EXPECT_EQ(status.LoanType(), 4);
  EXPECT_EQ(status.title()->text(), "    Loan Business Status (Daily)");
  status.button(frmLoanBusinessStatus::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(status.title()->text(), "    Loan Business Status (Bi Weekly)");
}

TEST_F(BusinessStatus, PrintsUnderTheFixedTitles) {
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Monthly");
  // The sink has to be in place before Print is clicked, so that the output is recorded and its
  // texts can be read back.
  basekit::ScopedRecordingSink sink;
  status.button(frmLoanBusinessStatus::PrintButton).click();
  testsupport::letLoopRun();
  const QStringList texts = printedTexts(*sink);
  for (const char* text : {"Book Finance", "Loan Business Status", "Net Total"})
    EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << ": " << texts.join('|').toStdString();
  // The window was opened for monthly loans, yet the printed heading does not name the type.
  EXPECT_FALSE(texts.join('|').contains("Monthly"));
}

TEST_F(BusinessStatus, AFailedReportCallShowsOneErrorBoxAndAnEmptyStatement) {
  // Without the function the report call fails in the database itself. PostgreSQL folds an
  // unquoted name to lower case, which is why the expected message has it in small letters.
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColBusinessStatus"));
  // The answer must be lined up before the window opens, because the load that fails runs during
  // the opening.
  prompts_->expect(PromptKind::Message, "stp_colbusinessstatus", basekit::AnswerOk);
  frmLoanBusinessStatus& status = fromMenu("mRep_BusinessStatus_Daily");
  EXPECT_EQ(prompts_->shown().size(), 1u);
  // The caption and 23 lines. The full statement has one line more, the difference under the net
  // total, which is left out when there are no figures.
  EXPECT_EQ(status.grid()->Rows(), 24) << "the statement of nothing: no difference line";
  EXPECT_EQ(status.grid()->TextMatrix(2, 3), "");
  EXPECT_TRUE(status.grid()->isVisible());
  EXPECT_EQ(mousePointer(), 0);
  status.grid()->setFocus();
  typeKeys("{Esc}{Esc}");  // closes at once; the second Esc finds no window
  EXPECT_EQ(countShown("frmLoanBusinessStatus"), 0);
}

}  // namespace

// What a person types into the From box while the statement opens (its opening load waiting on the server) reaches
// its boxes in order, as the same keys typed once it has opened do.
TEST_F(BusinessStatus, KeysTypedWhileItOpensLandInItsBoxesAsTypedAfterIt) {
  addStateLoans();
  // February 2024 has 29 days, so the two dates span the whole month. Each Enter confirms one box,
  // and the second ends the period.
  const QString keys = QStringLiteral("{Home}{Shift+End}01/02/2024{Enter}{Home}{Shift+End}29/02/2024{Enter}");
  // Dates and statement lines go into one list, so a single comparison covers both what the boxes
  // took and what was loaded for it.
  const auto boxes = [](frmLoanBusinessStatus& status) {
    return QStringList{status.fromBox()->text(), status.toBox()->text()} + lines(*status.grid());
  };
  frmLoanBusinessStatus& typedAfter = fromMenu("mRep_BusinessStatus_Daily");
  typedAfter.fromBox()->setFocus();  // the person clicked into From
  typeKeys(keys);
  const QStringList after = boxes(typedAfter);
  EXPECT_EQ(after.mid(0, 2), (QStringList{QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024")}));
  closeScreen(&typedAfter);
  // Closing leaves the window to a deferred delete. It is carried out here, so that the next menu
  // command builds a new window and the search below cannot find the old one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Holding this table makes the opening load wait on the server, which leaves time to type while
  // the window is still opening.
  testsupport::TableHeld held(book_.cnn(), QStringLiteral("ColLoanPayment"));
  bool typed = false;
  QTimer ticker;
  ticker.setInterval(50);
  // fromMenu does not return until the window is open, so the typing has to come from a timer that
  // fires during the load. The progress strip on the window is the sign that the load is under
  // way.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* opening = qobject_cast<frmLoanBusinessStatus*>(widget);
      if (typed || !opening || !testsupport::loadProgressStrip(*opening)) continue;
      // Set before the keys are sent, because typing may let the timer fire again, and a second
      // round would type the dates twice.
      typed = true;
      opening->fromBox()->setFocus();
      typeKeys(keys);
      // Let go after the last key, so that the whole sequence arrives while the load is still
      // waiting.
      held.release();
    }
  });
  ticker.start();
  frmLoanBusinessStatus& typedWhileOpening = fromMenu("mRep_BusinessStatus_Daily");
  ticker.stop();
  ASSERT_TRUE(typed) << "the opening load never waited";
  // The held keys may still be at work when fromMenu returns, so the comparison is repeated for up
  // to 5000 milliseconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxes(typedWhileOpening) == after; }, 5000))
      << boxes(typedWhileOpening).join(u'\n').toStdString();
}
