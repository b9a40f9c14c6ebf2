// The book view chooser and the accounts setup on a company database, driven by keys.
#include <QApplication>
#include <QDate>
#include <QFile>
#include "CmdButton.h"
#include "Men.h"
#include "MdiMen.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "clsAccSetup.h"
#include "frmAccSetup.h"
#include "frmAccountsType.h"
#include "globals.h"
#include "helpers.h"
#include "key_driver.h"
#include "modAccFunction.h"
#include "program_folder.h"
#include "screen_host.h"

namespace {

using testsupport::PromptKind;
using testsupport::typeKeys;

// Opens the book view chooser through its menu command, as a user would, and hands back the shared
// dialog that this opened.
class BookView : public accountstest::AccountsFixture {
protected:
  frmAccountsType& chooser() {
    run("Acctype");
    frmAccountsType* dialog = openSharedScreen<frmAccountsType>();
    EXPECT_TRUE(dialog);
    return *dialog;
  }
};

// Opens the accounts setup from the menu and records in opened_ each path passed to the text
// viewer, so that no desktop program starts when a list is offered.
class AccSetup : public accountstest::AccountsFixture {
protected:
  void SetUp() override {
    AccountsFixture::SetUp();
    previousViewer_ = setTextViewer([this](const QString& path) { opened_ << path; });
  }
  // Restores the viewer first, because the replacement captures this object.
  void TearDown() override {
    setTextViewer(previousViewer_);
    AccountsFixture::TearDown();
  }
  frmAccSetup& setupFromMenu() {
    run("mFea_AccSetup");
    frmAccSetup* screen = openSharedScreen<frmAccSetup>();
    EXPECT_TRUE(screen);
    return *screen;
  }
  // Loads a separate setup object through the connection string, so tests compare with what the
  // database holds and not with the shared gAccSetup.
  clsAccSetup stored() {
    clsAccSetup setup;
    EXPECT_TRUE(setup.Load(gCnnStr));
    return setup;
  }
  static QString logPath() { return basekit::programFolder() + "/InvalidVouchers.Txt"; }

  TextViewer previousViewer_;
  QStringList opened_;
};

}  // namespace

// Checks that confirming an unchanged view leaves the reload flag alone, that a changed view
// raises it, and that Esc discards the choice.
TEST_F(BookView, AfterLoginTheViewIsOriginalOnlyAndEveryChoiceRoundTrips) {
  ReloadMenus();
  EXPECT_EQ(gAccountsType, 1);
  frmAccountsType& dialog = chooser();
  EXPECT_EQ(dialog.selectBox()->text(), "Original Only");
  // The same view raises nothing.
  gReloadLists = false;
  typeKeys("{Enter}{Enter}");
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmAccountsType>());
  EXPECT_EQ(gAccountsType, 1);
  EXPECT_FALSE(gReloadLists);

  // The cases form a chain, each starting from the view the one before left. Space steps through
  // the views in the order 1, 2, 0 and round again: from 1 one space gives 2, one more gives 0,
  // two from 0 give 2, and two from 2 give 1. Reordering the cases would break the expected views.
  const struct {
    int spaces;
    int view;
  } cases[] = {{1, 2}, {1, 0}, {2, 2}, {2, 1}};
  for (const auto& c : cases) {
    const int before = gAccountsType;
    chooser();
    for (int i = 0; i < c.spaces; ++i) typeKeys("{Space}");
    typeKeys("{Enter}{Enter}");
    flushClosedScreens();
    EXPECT_EQ(gAccountsType, c.view) << "from " << before;
    EXPECT_TRUE(gReloadLists);
    // Cleared after each case so that the next one has to raise it by itself.
    gReloadLists = false;
  }
  // A word that names no view gives -1, which is distinct from the valid view 0.
  EXPECT_EQ(frmAccountsType::viewOfWord("Nothing"), -1);

  chooser();
  typeKeys("{Space}{Esc}");  // Esc leaves the view as it was
  flushClosedScreens();
  EXPECT_EQ(gAccountsType, 1);
  EXPECT_FALSE(openSharedScreen<frmAccountsType>());
}

// Follows one save through its effects: the stored options, the shared gAccSetup, the book view
// and the menus.
TEST_F(AccSetup, ASaveStoresTheSwitchesResetsTheViewAndRebuildsTheMenus) {
  ReloadMenus();
  // Branch starts disabled, so finding it enabled at the end shows that the save rebuilt the
  // menus.
  EXPECT_FALSE(MdiMen::instance().Men().GetEnabled("mFea_Branch"));
  // A view other than 1, so that the reset after the save can be seen.
  gAccountsType = 0;
  frmAccSetup& screen = setupFromMenu();
  EXPECT_EQ(screen.box(0)->text(), stored().NegativeCashWarning() ? "Yes" : "No");
  EXPECT_FALSE(screen.box(frmAccSetup::InventoryBox)->isEnabled());
  EXPECT_FALSE(screen.box(frmAccSetup::SingleEntryBox)->isEnabled());
  // The two locked switches keep what is stored.
  database_.exec("UPDATE AccSetup_Table SET InventoryLink = true, SingleEntry = true");
  // The locked values are changed in the database and in gAccSetup after the screen has opened, so
  // a save that took them from the screen's boxes would be noticed below.
  gAccSetup->setInventoryLink(true);
  gAccSetup->setSingleEntry(true);
  ASSERT_EQ(QApplication::focusWidget(), screen.box(0));
  typeKeys("{Space}");  // "Yes"
  EXPECT_EQ(screen.box(0)->text(), "Yes");
  // Box 12 is the multi-branch switch; turning it on is what enables the Branch menu entry checked
  // below.
  screen.box(12)->setFocus();
  typeKeys("{Space}");  // multi-branch "Yes"
  saveYes();
  typeKeys("{Enter}");
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmAccSetup>());
  const clsAccSetup setup = stored();
  EXPECT_TRUE(setup.NegativeCashWarning());
  EXPECT_TRUE(setup.MultiBranch());
  EXPECT_TRUE(setup.InventoryLink());
  EXPECT_TRUE(setup.SingleEntry());
  EXPECT_TRUE(gAccSetup->MultiBranch());
  EXPECT_EQ(gAccountsType, 1);
  EXPECT_TRUE(MdiMen::instance().Men().GetEnabled("mFea_Branch"));
  EXPECT_FALSE(QFile::exists(logPath()));  // no invalid vouchers: no file
  typeKeys("{Enter}");  // once too often: the screen is gone, nothing is saved again
  EXPECT_FALSE(openSharedScreen<frmAccSetup>());
}

// Declining the save puts the focus back on the first box with the screen still open. Leaving with
// Esc then asks its own question, and the stored switch must be as it was before the space.
TEST_F(AccSetup, ADeclinedSaveAndEscChangeNothing) {
  const bool before = stored().NegativeCashWarning();
  frmAccSetup& screen = setupFromMenu();
  typeKeys("{Space}");
  prompts_->expect(PromptKind::Message, "", basekit::AnswerNo);
  click(screen.saveButton());
  EXPECT_EQ(QApplication::focusWidget(), screen.box(0));
  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes);  // the close question
  typeKeys("{Esc}");
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmAccSetup>());
  EXPECT_EQ(stored().NegativeCashWarning(), before);
}

TEST_F(AccSetup, AFailedSaveKeepsTheScreenAndTheStoredOptions) {
  // Puts a function of the same name in place that raises an error, so the save fails inside the
  // database and its message reaches the user.
  database_.exec(
      "DROP FUNCTION Stp_AccSetupSave; "
      "CREATE FUNCTION Stp_AccSetupSave(integer, boolean, boolean, boolean, boolean, boolean, boolean, "
      "boolean, boolean, boolean, boolean, boolean, boolean, boolean) RETURNS integer LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'options refused'; END $$;");
  ReloadMenus();
  // Set to 0 because a successful save resets the view to 1; still finding 0 at the end shows that
  // the steps after the save did not run.
  gAccountsType = 0;
  frmAccSetup& screen = setupFromMenu();
  typeKeys("{Space}");
  saveYes();
  prompts_->expect(PromptKind::Message, "options refused", basekit::AnswerOk);
  click(screen.saveButton());
  // An empty queue proves that the error message was really shown, not just allowed.
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(openSharedScreen<frmAccSetup>(), &screen);
  // The changed switch must not linger in the shared options when the database refused it.
  EXPECT_EQ(gAccSetup->NegativeCashWarning(), stored().NegativeCashWarning());
  EXPECT_EQ(gAccountsType, 0);  // no menu rebuild, no view reset
}

// Runs the setup and the voucher list together: a save finds the broken voucher, writes the file
// and opens it after a Yes.
TEST_F(AccSetup, AVoucherMadeInvalidEndsInTheList) {
  postJournal(1, 2, core::toDayNumber(QDate(2024, 6, 10)), core::Money::fromUnits(100),
              journalSeries(loanstest::MainBranch, false));
  // Lowers the credit side from 100 to 90 directly in the table, so debit and credit of the
  // journal differ by 10 and the voucher counts as invalid.
  database_.exec("UPDATE AccVoucher_Detail SET Credit = 90 WHERE Credit = 100");
  frmAccSetup& screen = setupFromMenu();
  saveYes();
  prompts_->expect(PromptKind::Box, "InvalidVouchers.Txt", basekit::AnswerYes);
  click(screen.saveButton());
  EXPECT_TRUE(prompts_->pending().isEmpty());
  QFile file(logPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
  ASSERT_EQ(lines.size(), 5);  // heading, blank, one voucher, blank, and the end
  EXPECT_TRUE(lines[0].startsWith("List of Invalid Vouchers As On "));
  EXPECT_TRUE(lines[2].startsWith("1.VchNo : ")) << lines[2].toStdString();
  // The day comes from the journal posted above, written as day, month and year between tabs.
  EXPECT_TRUE(lines[2].contains("\tVch Date : 10/06/2024\t")) << lines[2].toStdString();
  EXPECT_EQ(opened_, QStringList{logPath()});
}
