// The branch popup of the accounts reports, driven by keys while it waits.
#include <QApplication>
#include <QTimer>
#include "Sel.h"
#include "Txt.h"
#include "frmBranch_Sel1.h"
#include "globals.h"
#include "masters_fixture.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;

// Logs in at the main branch and activates the main window before a test, since the popup is
// driven by key presses that need an active window.
class BranchPopup : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
};

}  // namespace

TEST_F(BranchPopup, AnswersTheChosenBranchOrLeavesTheCallersValues) {
  const struct {
    const char* what;
    const char* typed;  // replaces the box's text; "" keeps it
    bool escape;
    bool result;
    int number;
    const char* name;
  } cases[] = {
      {"a branch", "Town", false, true, TownBranch, "Town"},
      {"all branches", "All", false, true, 0, "All Branches"},  // Enter takes the found row
      {"no row found", "zzz", false, true, 0, "zzz"},
      {"escape", "Town", true, false, 7, "Report Branch"},
  };
  for (const auto& c : cases) {
    // 7 is none of the numbers an accepted row answers, so finding it after Escape shows that the
    // popup wrote nothing back.
    int number = 7;
    QString name = "Report Branch";
    QString shownName;
    bool listShown = false;
    // The keys are scripted before GetBranch is called, since that call returns once the popup is
    // gone; what the popup showed is kept in locals and checked afterwards.
    whenShown([] { return frmBranch_Sel1::current(); }, [&](QDialog&) {
      frmBranch_Sel1* popup = frmBranch_Sel1::current();
      shownName = popup->box()->text();
      listShown = popup->list()->isVisible();
      // Without the selection "Town" would join the shown "Report Branch" and match no row.
      popup->box()->selectAll();
      type(QString::fromLatin1(c.typed));
      press(c.escape ? Qt::Key_Escape : Qt::Key_Return);
    });
    EXPECT_EQ(frmBranch_Sel1::GetBranch(number, name), c.result) << c.what;
    EXPECT_EQ(number, c.number) << c.what;
    EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.what;
    EXPECT_EQ(shownName, "Report Branch") << c.what;
    EXPECT_TRUE(listShown) << c.what;
    EXPECT_EQ(frmBranch_Sel1::current(), nullptr);
  }
}

TEST_F(BranchPopup, WithOneBranchNothingIsShown) {
  database_.exec("DELETE FROM AccVchSeries_Table WHERE Branch_Sno = 2; DELETE FROM ColLoanBranchSetup WHERE Branch_Sno = 2;"
                 "DELETE FROM GenBranch WHERE Branch_Sno = 2");
  int number = 1;
  QString name = "Main";
  bool shown = false;
  // If GetBranch opened a popup, its event loop would run this timer and set shown; otherwise
  // processEvents runs it below, while the captured local still exists.
  QTimer::singleShot(0, [&] { shown = frmBranch_Sel1::current() != nullptr; });
  EXPECT_FALSE(frmBranch_Sel1::GetBranch(number, name));
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(name, "Main");
}
