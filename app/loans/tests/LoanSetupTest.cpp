// Loan settings: the conversions of its boxes and the screen on a company database.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Men.h"
#include "Sel.h"
#include "Txt.h"
#include "clsBranch.h"
#include "clsLoanSetup.h"
#include "frmLoanSetup.h"
#include "globals.h"
#include "helpers.h"
#include "key_driver.h"
#include "loan_setup_values.h"
#include "masters_fixture.h"
#include "screen_host.h"
#include "twips.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;

// The optional keeps two outcomes apart. Text that is no number, such as "abc", is accepted and
// gives 0, while "40000" and "-1" give no period because they fall outside what the setting takes.
// 32767, the largest short, still passes.
TEST(LoanSetupValues, RatesNippuPeriodsAndTheirRefusal) {
  const struct {
    const char* text;
    float rate;
    std::optional<short> nippu;
  } cases[] = {
      {"12.5", 12.5F, 12},  // halves to even
      {"abc", 0.0F, 0},
      {"7.6", 7.6F, 8},
      {"2.5", 2.5F, 2},
      {"3.5", 3.5F, 4},
      {"32767", 32767.0F, 32767},
      {"40000", 40000.0F, std::nullopt},
      {"-1", -1.0F, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(loanRateValue(QString::fromLatin1(c.text)), c.rate) << c.text;
    // Two optionals are equal only if both are empty or both hold the same number, so a refusal
    // cannot pass for a 0 here.
    EXPECT_EQ(nippuPeriod(QString::fromLatin1(c.text)), c.nippu) << c.text;
  }
  EXPECT_EQ(loanRateText(12.5F), "12.5");
  // 12.3F is really about 12.3000002, so the text must be made at float precision; widened to a
  // double first, it would show the extra digits in the box.
  EXPECT_EQ(loanRateText(12.3F), "12.3");
  EXPECT_EQ(loanRateText(0.0F), "0");
}

class LoanSetupScreen : public loanstest::MastersFixture {
protected:
  // The fixture's own set-up comes before the log-in, and TearDown goes the other way round: the
  // screen is closed while the fixture beneath it still stands.
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  void TearDown() override {
    // Some tests end with the screen already closed, where openSharedScreen finds nothing, so this
    // line runs both with and without a screen.
    closeScreen(openSharedScreen<frmLoanSetup>());
    MastersFixture::TearDown();
  }
  frmLoanSetup& open() {
    frmLoanSetup& form = sharedScreen<frmLoanSetup>();
    showScreen(&form);
    // Pending events run before the form is handed out, so a caller may read the boxes and the
    // focus at once, as the keyboard test does with box 0.
    QCoreApplication::processEvents();
    return form;
  }
  // Moves the focus from the last box onto "&Save", as Enter there does.
  void reachSave(frmLoanSetup& form) {
    // No click follows the Enter: reaching the button is what starts the checks and the save.
    // Prompts must therefore be expected before this is called.
    form.box(frmLoanSetup::LastBox)->setFocus();
    press(Qt::Key_Return);
  }
  // Reads the table and not gLoanSetup, so a test can tell what was stored from what the program
  // holds in memory.
  QString storedFolder(int branch) {
    return database_.value("SELECT ImagePath FROM ColLoanBranchSetup WHERE Branch_Sno = $1", {db::Value::integer(branch)});
  }
  float storedInterest() { return database_.value("SELECT DefaultInterest FROM ColLoanSetup").toFloat(); }
  // Makes the folder and returns it with its closing '/', the form in which the setting is kept,
  // so tests can compare the stored text with it character by character.
  QString photoFolder() {
    const QString folder = home_.filePath("photos");
    QDir().mkpath(folder);
    return folder + '/';
  }
  // Queues the Yes to the save question. It has to be called before the key that asks, since the
  // prompt is answered while that key is being handled.
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
};

}  // namespace

TEST_F(LoanSetupScreen, ChoiceBoxesOfferNoThenYesAndTheBoxesShowTheSettings) {
  gLoanSetup->setDefaultInterest(99);  // the opening load replaces it
  frmLoanSetup& form = open();
  // Width and height are converted on their own axes because the two resolutions may differ. At 96
  // dots per inch a pixel is 15 twips, which gives 677 by 530 pixels.
  EXPECT_EQ(form.size(), QSize(basekit::twipsToPixels(10155), basekit::twipsToPixels(7950, basekit::Axis::Vertical)));
  for (int i : {0, 1, 8}) EXPECT_EQ(form.box(i)->yesnotxt(), "No*Yes") << i;
  // If the opening did not load the settings, the 99 set above would still be here, and the next
  // check would compare the box with a stale value.
  EXPECT_NE(gLoanSetup->DefaultInterest(), 99.0F);
  EXPECT_EQ(form.box(2)->text(), loanRateText(gLoanSetup->DefaultInterest()));
  EXPECT_TRUE(form.box(frmLoanSetup::FolderBox)->Locked());
  EXPECT_EQ(form.box(10)->text(), gLoanSetup->LoanLedgerGroupName());
  // A ledger box holds the name as its text and the ledger's number as its Tag. Both are checked
  // because the save judges the box by its Tag.
  EXPECT_EQ(form.box(10)->Tag(), QString::number(gLoanSetup->LoanLedgerGroupSno()));
}

TEST_F(LoanSetupScreen, TypedValuesAreSavedAndTheScreenCloses) {
  const QString folder = photoFolder();
  // The QPointer turns null once the form is destroyed, which is how the test sees below that the
  // screen has closed; a plain pointer would dangle.
  QPointer<frmLoanSetup> form = &open();
  form->box(frmLoanSetup::FolderBox)->setText(folder);
  form->box(2)->setFocus();
  form->box(2)->selectAll();
  type("12.5");
  press(Qt::Key_Return);
  form->box(4)->setFocus();
  form->box(4)->selectAll();
  type("7.6");
  press(Qt::Key_Return);
  saveYes();
  reachSave(*form);
  // A closed screen is destroyed only later, so this has to run before the pointer is tested.
  flushClosedScreens();
  EXPECT_FALSE(form);
  EXPECT_FLOAT_EQ(storedInterest(), 12.5F);
  // The 7.6 typed into box 4 is stored as 8: the period is a whole number and is rounded as in
  // nippuPeriod.
  EXPECT_EQ(database_.intValue("SELECT CalcNippuAfterDaily FROM ColLoanSetup"), 8);
  EXPECT_EQ(storedFolder(MainBranch), folder);
  // The settings in memory must follow the stored row, or the program would go on with the old
  // rate until the next load.
  EXPECT_FLOAT_EQ(gLoanSetup->DefaultInterest(), 12.5F);
  press(Qt::Key_Return);  // once too often, after the screen closed: nothing happens
}

TEST_F(LoanSetupScreen, ANippuPeriodBeyondTheSettingsIsRefusedInItsBox) {
  frmLoanSetup& form = open();
  form.box(5)->setFocus();
  form.box(5)->selectAll();
  type("40000");
  // 40000 is above 32767, the most the period can hold. It is refused on leaving the box, well
  // before a save, and the focus stays so that it can be corrected.
  prompts_->expect(PromptKind::Message, "Invalid Nippu Period..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(5));
}

TEST_F(LoanSetupScreen, BrowseStoresTheFolderWithItsSeparatorAndACancelKeepsTheBox) {
  frmLoanSetup& form = open();
  const QString before = form.box(frmLoanSetup::FolderBox)->text();
  // An empty answer stands for a cancelled folder dialog. The box keeps its text, and the focus
  // still moves on to the folder box.
  prompts_->expectFolder(QString());
  form.browseButton()->click();
  EXPECT_EQ(form.box(frmLoanSetup::FolderBox)->text(), before);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmLoanSetup::FolderBox));
  prompts_->expectFolder(home_.filePath("pictures"));
  form.browseButton()->click();
  // The dialog's answer carries no closing separator and the screen adds it, so "pictures" arrives
  // in the box as "pictures/".
  EXPECT_EQ(form.box(frmLoanSetup::FolderBox)->text(), home_.filePath("pictures") + "/");
}

// Enter alone goes through the boxes: onto "..." before the locked folder box, chooses the folder
// there and saves from the last box.
TEST_F(LoanSetupScreen, SavedByKeyboardAloneWithTheFolderChosenThroughBrowse) {
  // The folder is not made beforehand. It must exist at the end, so it is created on the way
  // through Browse and the save.
  const QString folder = home_.filePath("keyed");
  QPointer<frmLoanSetup> form = &open();
  ASSERT_EQ(QApplication::focusWidget(), form->box(0));
  ASSERT_TRUE(testsupport::enterUntil([&] { return QApplication::focusWidget() == form->browseButton(); }, 12));
  EXPECT_FALSE(form->box(frmLoanSetup::FolderBox)->hasFocus()) << "\"...\" comes before its locked box";
  prompts_->expectFolder(folder);
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(form->box(frmLoanSetup::FolderBox)->text(), folder + "/");
  saveYes();
  // The form is tested for null first: the Enter that saves may also destroy the screen, and
  // isVisible would then be called on nothing.
  EXPECT_TRUE(testsupport::enterUntil([&] { return !form || !form->isVisible(); }, 12));
  EXPECT_EQ(storedFolder(MainBranch), folder + "/");
  EXPECT_TRUE(QDir(folder).exists());
}

// Tab reaches "..." as Enter does, and Shift+Tab steps back over it.
TEST_F(LoanSetupScreen, TabAndShiftTabReachTheBrowseButton) {
  frmLoanSetup& form = open();
  // Starts in the box just before the folder box by number, to show that "..." comes between the
  // two in the tab order.
  form.box(frmLoanSetup::FolderBox - 1)->setFocus();
  testsupport::typeKeys("{Tab}");
  EXPECT_EQ(QApplication::focusWidget(), form.browseButton());
  testsupport::typeKeys("{Tab}");
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmLoanSetup::FolderBox));
  testsupport::typeKeys("{Shift+Tab}");
  EXPECT_EQ(QApplication::focusWidget(), form.browseButton());
}

TEST_F(LoanSetupScreen, AFolderThatCannotBeMadeSavesNothing) {
  // A plain file takes the name that the first case needs as a folder, so no folder can be made
  // beneath it.
  QFile file(home_.filePath("plain"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString before = storedFolder(MainBranch);
  const struct {
    const char* what;
    QString folder;
  } cases[] = {
      {"parent is a file", home_.filePath("plain/photos/")},
      {"empty", QString()},
      {"too wide to store", home_.filePath(QString(101, u'x')) + '/'},
  };
  // One screen serves all three cases, as a refusal leaves it open. The name of 101 characters is
  // too wide by itself, however short the home path is.
  frmLoanSetup& form = open();
  for (const auto& c : cases) {
    form.box(frmLoanSetup::FolderBox)->setText(c.folder);
    prompts_->expect(PromptKind::Message, "Please verify the path..", basekit::AnswerOk);
    reachSave(form);
    EXPECT_EQ(QApplication::focusWidget(), form.browseButton()) << c.what << ": where the folder is chosen";
    EXPECT_EQ(storedFolder(MainBranch), before) << c.what;
  }
}

TEST_F(LoanSetupScreen, TheCleanUpQuestionComesFirstEvenWhenTheSaveIsDeclined) {
  // A journal turned into a loan payment voucher that no loan points to.
  postJournal(1, 2, core::toDayNumber(QDate(2024, 6, 10)), core::Money::fromUnits(5), journalSeries(MainBranch, false));
  database_.exec("UPDATE AccVoucher_Master SET VchType_Sno = 12");
  const QString folder = photoFolder();
  frmLoanSetup& form = open();
  form.box(frmLoanSetup::FolderBox)->setText(folder);
  // The order of the two expectations is the point: the clean-up box is asked first and the save
  // question second, so cancelling the first does not skip the second.
  prompts_->expect(PromptKind::Box, "Invalid Collection Vouchers", basekit::AnswerCancel)
      .expect(PromptKind::Message, QString(), basekit::AnswerNo);
  reachSave(form);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // A No to the save puts the focus back in the last box, the one that "&Save" was reached from.
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmLoanSetup::LastBox));
  EXPECT_NE(storedFolder(MainBranch), folder);
}

TEST_F(LoanSetupScreen, ABoxStandingForNoRecordIsRefusedWithItsText) {
  const struct {
    int box;
    const char* refusal;
  } cases[] = {{10, "Empty Loan Ledger Group.."}, {13, "Invalid ledger detail.."}};
  for (const auto& c : cases) {
    // Each case opens the screen anew, since the fresh load restores the Tag that the case before
    // had set to 0.
    frmLoanSetup& form = open();
    form.box(frmLoanSetup::FolderBox)->setText(photoFolder());
    // Only the Tag is changed and the name stays visible in the box, so the refusal must come from
    // the record number and not from an empty text.
    form.box(c.box)->setTag("0");
    prompts_->expect(PromptKind::Message, c.refusal, basekit::AnswerOk);
    reachSave(form);
    EXPECT_EQ(QApplication::focusWidget(), form.box(c.box)) << c.box;
    closeScreen(&form);
    flushClosedScreens();
  }
}

TEST_F(LoanSetupScreen, ARefusedSaveIsShownKeepsTheScreenAndPutsTheSettingsBack) {
  // The trigger makes the server itself refuse the update, so the failure arises in the middle of
  // the save, after the screen's own checks have passed.
  database_.exec(
      "CREATE FUNCTION refuse_settings() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'settings refused'; END $$;"
      "CREATE TRIGGER refuse_settings BEFORE UPDATE ON ColLoanSetup FOR EACH ROW EXECUTE FUNCTION refuse_settings();");
  QPointer<frmLoanSetup> form = &open();
  const float interest = gLoanSetup->DefaultInterest();
  form->box(frmLoanSetup::FolderBox)->setText(photoFolder());
  form->box(2)->setText("33");
  saveYes();
  prompts_->expect(PromptKind::Message, "settings refused", basekit::AnswerOk);
  reachSave(*form);
  flushClosedScreens();
  // Closed screens have just been flushed, so a pointer that still holds proves the screen stayed
  // open after the refusal.
  ASSERT_TRUE(form);
  // Both the settings in memory and the stored row must show the old rate and not 33, or the
  // program would calculate with a value that the database refused.
  EXPECT_FLOAT_EQ(gLoanSetup->DefaultInterest(), interest);
  EXPECT_FLOAT_EQ(storedInterest(), interest);
}

TEST_F(LoanSetupScreen, AllowingOpeningLoansEnablesItsCommandBeforeTheScreenCloses) {
  // Brings the menu in line with the current settings, so that the check after the save shows a
  // change made by the save itself.
  ReloadMenus();
  ASSERT_FALSE(MdiMen::instance().Men().GetEnabled("mEntry_LoanPayment_Opn"));
  frmLoanSetup& form = open();
  form.box(frmLoanSetup::FolderBox)->setText(photoFolder());
  form.box(0)->setFocus();
  // Space turns the choice box from "No" to "Yes", the second of its two offers.
  press(Qt::Key_Space);
  EXPECT_EQ(form.box(0)->text(), "Yes");
  saveYes();
  reachSave(form);
  EXPECT_TRUE(MdiMen::instance().Men().GetEnabled("mEntry_LoanPayment_Opn"));
  EXPECT_TRUE(gLoanSetup->AllowOpening());
}

TEST_F(LoanSetupScreen, InABranchWithoutAFolderRowBranchOnesFolderIsShownAndSaved) {
  const QString folder = photoFolder();
  database_.exec("DELETE FROM ColLoanBranchSetup WHERE Branch_Sno = 2");
  database_.exec(QStringLiteral("UPDATE ColLoanBranchSetup SET ImagePath = '%1' WHERE Branch_Sno = 1").arg(folder));
  // The log-in follows the changes to the tables, so the town branch starts without a folder row
  // and the opening falls back on branch 1.
  logIn(TownBranch);
  frmLoanSetup& form = open();
  EXPECT_EQ(form.box(frmLoanSetup::FolderBox)->text(), folder);
  const QString moved = folder + "moved/";
  form.box(frmLoanSetup::FolderBox)->setText(moved);
  saveYes();
  reachSave(form);
  EXPECT_EQ(storedFolder(MainBranch), moved);
  // The save changes the row the folder came from. It must not add one for branch 2, which would
  // cut that branch off from later changes to branch 1's folder.
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM ColLoanBranchSetup WHERE Branch_Sno = 2"), 0);
}

TEST_F(LoanSetupScreen, EditsWithoutASaveNeverReachTheSettings) {
  frmLoanSetup& form = open();
  const float interest = gLoanSetup->DefaultInterest();
  // The box is set to the opposite of the current setting, so the final check would notice if an
  // edit went straight into gLoanSetup.
  form.box(0)->setText(gLoanSetup->AllowOpening() ? "No" : "Yes");
  const bool allowOpening = gLoanSetup->AllowOpening();
  // Typed, so the screen holds unsaved work and Esc asks before it closes.
  form.box(2)->setFocus();
  form.box(2)->selectAll();
  type("44");
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  press(Qt::Key_Escape);
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmLoanSetup>());
  EXPECT_FLOAT_EQ(gLoanSetup->DefaultInterest(), interest);
  EXPECT_EQ(gLoanSetup->AllowOpening(), allowOpening);
}

TEST_F(LoanSetupScreen, ANewLedgerLandsInTheBoxThatAskedForItOnly) {
  frmLoanSetup& form = open();
  const QString others[] = {form.box(11)->text(), form.box(12)->text(), form.box(14)->text()};
  // Box 12 has the focus when the ledger arrives and box 13 gets it next. The ledger belongs to
  // the box being entered, not to the one left.
  form.box(12)->setFocus();
  gNewMasterName = form.box(11)->text();  // an income ledger the list holds
  gNewMasterSno = form.box(11)->Tag().toInt();
  form.box(13)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.box(13)->text(), others[0]);
  EXPECT_TRUE(form.list()->isVisible());
  // Both globals are emptied once taken; otherwise the next ledger box to get the focus would take
  // the same ledger again.
  EXPECT_TRUE(gNewMasterName.isEmpty());
  EXPECT_EQ(gNewMasterSno, 0);
  EXPECT_EQ(form.box(11)->text(), others[0]);
  EXPECT_EQ(form.box(12)->text(), others[1]);
  EXPECT_EQ(form.box(14)->text(), others[2]);
  // Until now only the name stands in the box, with the list open. Enter takes the row and gives
  // the box the ledger's number as its Tag.
  press(Qt::Key_Return);
  EXPECT_EQ(form.box(13)->Tag(), form.box(11)->Tag());
}
