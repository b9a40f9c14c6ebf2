// Branch entry and branch register on a company database, driven by keys.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include "CmdButton.h"
#include "Msf.h"
#include "Sel.h"
#include "Txt.h"
#include "branch_entry_check.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsSecurityType.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmAccLedger_Cre.h"
#include "frmBranch_Cre.h"
#include "frmBranch_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "print_document.h"
#include "print_sink.h"
#include "screen_host.h"
#include "twips.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;

// Drives the two shared branch screens by the route a user takes: a command table row opens the
// screen, keys fill it, and the answers to its questions are scripted in prompts_ before the key
// that raises them. What was saved is then read back from the database through branchNamed and
// stored, not from the form.
class BranchScreens : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  void TearDown() override {
    // Both screens are shared, so they are closed here before the base tears down; one left open
    // would bring its values and focus into the next test.
    closeScreen(openSharedScreen<frmBranch_Cre>());
    closeScreen(openSharedScreen<frmBranch_Dis>());
    MastersFixture::TearDown();
  }
  static void run(const char* key) { commandRows().at(QString::fromLatin1(key))(); }
  frmBranch_Cre& entryFromMenu() {
    run("mFea_Branch_Cre");
    QCoreApplication::processEvents();
    // The reference holds as long as the entry stays open. Tests in which a save or Esc closes the
    // screen keep a QPointer instead.
    return *openSharedScreen<frmBranch_Cre>();
  }
  frmBranch_Dis& listFromMenu() {
    run("mFea_Branch_Dis");
    QCoreApplication::processEvents();
    return *openSharedScreen<frmBranch_Dis>();
  }
  // Types a new branch into an empty entry from its code box up to the status box.
  void typeBranch(const QString& code, const QString& name, const QString& ledger = "Village Account") {
    type(code);
    press(Qt::Key_Return);
    type(name);
    // Return moves on by one box. The name is in box 1, so LedgerBox - 1 presses reach the ledger
    // box, and the boxes between are passed through empty. The focus must be in box 0 when typing
    // begins.
    for (int box = 1; box < frmBranch_Cre::LedgerBox; ++box) press(Qt::Key_Return);
    chooseLedger(ledger);
  }
  // In the ledger box: the first key opens the list, the typed name finds its row, Enter takes it.
  void chooseLedger(const QString& ledger) {
    press(Qt::Key_Down);
    type(ledger);
    press(Qt::Key_Return);
  }
  int branchNamed(const QString& name) {
    // Answers 0 when no branch has the name, which the tests use as "not stored"; with several of
    // the same name the highest number wins.
    return database_.intValue("SELECT coalesce(max(Branch_Sno), 0) FROM GenBranch WHERE Branch_Name = $1",
                              {db::Value::text(name)});
  }
  int branchCount() { return database_.intValue("SELECT count(*) FROM GenBranch"); }
  clsBranch stored(int sno) {
    clsBranch branch;
    bool found = false;
    branch.Load(gCnnStr, sno, found);
    // A missing branch marks the test as failed but does not stop it: the caller still gets a
    // clsBranch and its own checks run on.
    EXPECT_TRUE(found) << sno;
    return branch;
  }
  // A ledger of group 8 for the branches to post to.
  int addBranchLedger(const QString& name) {
    database_.exec(
        QStringLiteral("SELECT Stp_LedgerInsert(0,'%1','%2','',0,'','',8,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'')")
            .arg(name, clsUtility::KeyText(name)));
    // The insert's result is not read, so the new ledger's number is looked up by its name; a name
    // already in use would make that lookup ambiguous.
    return database_.intValue("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1", {db::Value::text(name)});
  }
  // Scripts one Yes. It has to come before the key that reaches "&Save", because the question is
  // answered while that key press is still being handled.
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  // The register's row of a branch.
  static int rowOf(frmBranch_Dis& list, int branch) {
    // Row 0 holds the headings and column 0 the branch number. When the branch is missing the test
    // fails, yet row 1 is answered so that the caller can go on with a row index.
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(branch)) return row;
    ADD_FAILURE() << "branch " << branch << " is not listed";
    return 1;
  }
};

}  // namespace

TEST_F(BranchScreens, CodeNameAndLedgerChecks) {
  // accepted is the key the record already holds. "Town" with nothing accepted is refused as a
  // duplicate, while "Town" with "TOWN" passes, because an altered branch would otherwise collide
  // with itself. " -/ " counts as empty since no letter or digit is left for a key.
  const struct {
    const char* text;
    const char* accepted;
    const char* refusal;  // a part of the text; "" passes
  } keyCases[] = {
      {"", "", "Empty Not Allowed.."},
      {" -/ ", "", "Empty Not Allowed.."},
      {"Town", "", "Already Exists.."},  // Town's name key
      {"twn", "", "Already Exists.."},   // Town's code key
      {"Town", "TOWN", ""},              // unchanged on alteration: no test
      {"Village", "", ""},
      {"மதுரை கிழக்கு", "", ""},          // a name only in Tamil has a key of its own
  };
  for (const auto& c : keyCases) {
    const QString refusal = branchKeyRefusal(gCnnStr, QString::fromLatin1(c.text), QString::fromLatin1(c.accepted));
    // Rows that should pass need their own check: contains() with an empty text is true for any
    // string, so the other arm would accept a refusal here.
    if (*c.refusal == '\0')
      EXPECT_TRUE(refusal.isEmpty()) << c.text << ": " << refusal.toStdString();
    else
      EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.refusal))) << c.text << ": " << refusal.toStdString();
  }
  // A ledger needs both a name that is not blank and a number other than 0. "0" and "" both mean
  // that no list row was taken, even with a name in the box.
  EXPECT_EQ(branchLedgerRefusal("Cash", "0"), "Invalid ledger detail..");
  EXPECT_EQ(branchLedgerRefusal(" ", "2"), "Invalid ledger detail..");
  EXPECT_EQ(branchLedgerRefusal("Cash", ""), "Invalid ledger detail..");
  EXPECT_EQ(branchLedgerRefusal("Cash", "2"), "");
}

TEST_F(BranchScreens, AMenuSaveStoresTheBranchWithItsSeriesAndStaysOpenForTheNext) {
  const int ledger = addBranchLedger("Village Account");
  frmBranch_Cre& form = entryFromMenu();
  EXPECT_TRUE(form.DirectCreation());
  EXPECT_EQ(form.heading()->text(), "   Branch Creation");
  // A twip is 1/1440 inch, so at 96 dots an inch 7200 by 6000 twips is 480 by 400 pixels;
  // converting here keeps the check right at other resolutions.
  EXPECT_EQ(form.size(), QSize(basekit::twipsToPixels(7200), basekit::twipsToPixels(6000, basekit::Axis::Vertical)));
  // typeBranch sends its keys to whichever box has the focus, so going on from another box would
  // fill the wrong fields.
  ASSERT_EQ(QApplication::focusWidget(), form.box(0));
  typeBranch("VLG", "Village");
  EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->text(), "Village Account");
  EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->Tag(), QString::number(ledger));
  press(Qt::Key_Space);  // status to "InActive"
  EXPECT_EQ(form.Status(), 2);
  saveYes();
  press(Qt::Key_Return);  // onto "&Save": the save runs

  const int sno = branchNamed("Village");
  // Also stops the test when nothing was saved: branchNamed then answers 0, which is not above
  // TownBranch.
  ASSERT_GT(sno, TownBranch);
  const clsBranch branch = stored(sno);
  EXPECT_EQ(branch.BranchCode(), "VLG");
  EXPECT_EQ(branch.BranchPrintName(), "Village");  // passed through empty: takes the name
  EXPECT_EQ(branch.BranchLedSno(), ledger);
  EXPECT_EQ(branch.BranchStatus(), 2);
  EXPECT_FALSE(branch.IsMain());
  // Types 12 and 13 are the loan payment and receipt vouchers; a new branch gets one series of
  // each, hence 2.
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = $1 AND VchType_Sno IN (12, 13)",
                               {db::Value::integer(sno)}),
            2);
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM ColLoanBranchSetup WHERE Branch_Sno = $1", {db::Value::integer(sno)}),
            1);

  ASSERT_TRUE(openSharedScreen<frmBranch_Cre>());
  for (int box = 0; box <= frmBranch_Cre::LedgerBox; ++box) EXPECT_TRUE(form.box(box)->text().isEmpty()) << box;
  // The status is the one value carried over to the next entry: the text boxes are emptied, but
  // "InActive" and its number 2 stay as last chosen.
  EXPECT_EQ(form.box(frmBranch_Cre::StatusBox)->text(), "InActive");
  EXPECT_EQ(form.Status(), 2);
  EXPECT_EQ(QApplication::focusWidget(), form.box(0));
  EXPECT_FALSE(gReloadLists);
}

// A branch named only in Tamil, its ledger chosen from the list by a Tamil name: saved under its
// own keys, and a second one sharing only its digit is another branch.
TEST_F(BranchScreens, BranchesNamedInTamilAreSavedUnderTheirOwnKeys) {
  addBranchLedger("மதுரை கணக்கு");
  frmBranch_Cre& form = entryFromMenu();
  const struct {
    const char* code;
    const char* name;
  } branches[] = {{"மது1", "மதுரை கிழக்கு 1"}, {"சென்1", "சென்னை 1"}};
  // The second pass relies on the first save having emptied the entry and put the focus back in
  // box 0. If Tamil letters were dropped from the keys, both names would come down to "1" and the
  // second save would be refused as a duplicate.
  for (const auto& b : branches) {
    ASSERT_EQ(QApplication::focusWidget(), form.box(0)) << b.name;
    // Typing the first word is enough: the list finds "மதுரை கணக்கு" by it, and Enter puts the
    // full name in the box.
    typeBranch(QString::fromUtf8(b.code), QString::fromUtf8(b.name), "மதுரை");
    EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->text(), "மதுரை கணக்கு");
    saveYes();
    press(Qt::Key_Return);  // from the status onto "&Save"
    const int sno = branchNamed(QString::fromUtf8(b.name));
    ASSERT_NE(sno, 0) << b.name;
    EXPECT_EQ(stored(sno).BranchMName(), clsUtility::KeyText(QString::fromUtf8(b.name)));
  }
  // Both scripted answers were used up, so the save question came once for each branch.
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// The save raises the reload; the list, active again as the entry goes, reads its rows again.
TEST_F(BranchScreens, AnAlterationSaveClosesAndTheListShowsItAgain) {
  frmBranch_Dis& list = listFromMenu();
  // Enter alters the grid's current row, so the row is set first.
  list.grid()->setRow(rowOf(list, TownBranch));
  press(Qt::Key_Return);
  // The save closes and deletes this entry. A QPointer turns null at that moment, which is what
  // the later EXPECT_FALSE(form) checks; a plain pointer would be left dangling.
  QPointer<frmBranch_Cre> form = openSharedScreen<frmBranch_Cre>();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->heading()->text(), "   Branch Alteration");
  EXPECT_FALSE(form->DirectCreation());
  form->box(8)->setText("0431 2200");
  form->box(frmBranch_Cre::LedgerBox)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->box(frmBranch_Cre::LedgerBox));
  saveYes();  // code and name unchanged: no duplicate test, straight to the question
  // The first Return takes the ledger already in the box and moves to the status; the second moves
  // on to "&Save", which runs the save.
  press(Qt::Key_Return);
  press(Qt::Key_Return);
  // A closed screen is not gone at once. Its deletion is carried out here, and the list has to be
  // active again before its refilled rows can be read.
  flushClosedScreens();
  EXPECT_FALSE(form);
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, TownBranch), 6), "0431 2200");
  EXPECT_FALSE(gReloadLists);
  EXPECT_EQ(stored(TownBranch).BranchPhone(), "0431 2200");
  EXPECT_EQ(stored(TownBranch).BranchName(), "Town");
  press(Qt::Key_Return);  // once too often: lands on the list, opens nothing new
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(BranchScreens, TheMenuAfterAnAlterationSavesItThenCreatesANewBranch) {
  const int ledger = addBranchLedger("Village Account");
  frmBranch_Cre& form = sharedScreen<frmBranch_Cre>();
  form.setAlterSno(TownBranch);
  showScreen(&form);
  // The alteration is still open when the menu asks for a new branch. The same form is kept with
  // Town in it, so the unsaved alteration is not thrown away, and it turns into a creation after
  // the save.
  entryFromMenu();
  ASSERT_EQ(&form, openSharedScreen<frmBranch_Cre>());
  form.box(2)->setText("Town Office");
  form.box(frmBranch_Cre::LedgerBox)->setFocus();
  saveYes();
  press(Qt::Key_Return);
  press(Qt::Key_Return);
  EXPECT_EQ(stored(TownBranch).BranchPrintName(), "Town Office");
  // The number must be back at 0: if Town's were kept, the next save would write Village over Town
  // instead of adding a branch. The count and the reread of Town below check this.
  EXPECT_EQ(form.AlterSno(), 0);
  EXPECT_EQ(form.heading()->text(), "   Branch Creation");

  const int before = branchCount();
  typeBranch("VLG", "Village");
  saveYes();
  press(Qt::Key_Return);
  EXPECT_EQ(branchCount(), before + 1);
  EXPECT_EQ(stored(branchNamed("Village")).BranchLedSno(), ledger);
  EXPECT_EQ(stored(TownBranch).BranchName(), "Town");
  EXPECT_EQ(stored(TownBranch).BranchPrintName(), "Town Office");
}

TEST_F(BranchScreens, TheMainBranchShowsItsMarkLocksItsStatusAndStaysMain) {
  addBranchLedger("Head Office");
  frmBranch_Cre& form = sharedScreen<frmBranch_Cre>();
  form.setAlterSno(MainBranch);
  showScreen(&form);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.mainLabel()->isVisible());
  EXPECT_FALSE(form.box(frmBranch_Cre::StatusBox)->isEnabled());
  // Emptied so that the name typed by chooseLedger stands alone instead of being added to the
  // present ledger's name.
  form.box(frmBranch_Cre::LedgerBox)->clear();
  form.box(frmBranch_Cre::LedgerBox)->setFocus();
  // Scripted before the ledger is chosen, unlike in the other tests: with the status box locked,
  // the Return inside chooseLedger already lands on "&Save" and raises the question.
  saveYes();
  chooseLedger("Head Office");  // the locked status box is skipped: straight to "&Save"
  EXPECT_TRUE(stored(MainBranch).IsMain());
  EXPECT_EQ(stored(MainBranch).BranchStatus(), 1);
}

TEST_F(BranchScreens, AFailedSeriesStoresNoBranchAndKeepsTheTypedValues) {
  addBranchLedger("Village Account");
  // The trigger refuses series of type 12 alone, so the branch row itself is not what fails. An
  // unchanged branch count then shows that the branch and its series are stored together or not at
  // all.
  database_.exec(
      "CREATE FUNCTION refuse_loan_series() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'loan series refused'; END $$;"
      "CREATE TRIGGER refuse_loan_series BEFORE INSERT ON AccVchSeries_Table FOR EACH ROW "
      "WHEN (NEW.VchType_Sno = 12) EXECUTE FUNCTION refuse_loan_series();");
  frmBranch_Cre& form = entryFromMenu();
  const int before = branchCount();
  typeBranch("VLG", "Village");
  saveYes();
  // Second in the script: the question is answered Yes first, and the failing save then shows the
  // database's own text in a box.
  prompts_->expect(PromptKind::Box, "loan series refused", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_EQ(branchCount(), before);
  EXPECT_EQ(branchNamed("Village"), 0);
  EXPECT_EQ(form.box(0)->text(), "VLG");
  EXPECT_EQ(form.box(1)->text(), "Village");
  EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->text(), "Village Account");
  // After a failed save the focus goes to the name box with the typed values kept, so the user can
  // try again without retyping.
  EXPECT_EQ(QApplication::focusWidget(), form.box(1));
  // back() on an empty list is undefined, so the test stops here if no prompt was shown.
  ASSERT_FALSE(prompts_->shown().empty());
  EXPECT_EQ(prompts_->shown().back().title, "Can't Save..");
}

TEST_F(BranchScreens, AltCOpensLedgerEntryOnlyInTheMainBranchAndANewLedgerComesBackToItsBox) {
  frmBranch_Cre& form = entryFromMenu();
  form.box(frmBranch_Cre::LedgerBox)->setFocus();
  press(Qt::Key_C, Qt::AltModifier);
  flushClosedScreens();
  // A new ledger entry under the branch ledgers' group.
  frmAccLedger_Cre* ledgerEntry = nullptr;
  // The ledger entry is searched for among all widgets, and just a visible one counts, since a
  // closed screen may still be waiting for its deletion.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* entry = qobject_cast<frmAccLedger_Cre*>(widget); entry && entry->isVisible()) ledgerEntry = entry;
  ASSERT_TRUE(ledgerEntry);
  EXPECT_EQ(ledgerEntry->LedGrpSno(), 8);
  EXPECT_EQ(ledgerEntry->box(frmAccLedger_Cre::UnderBox)->Tag(), "8");
  closeScreen(ledgerEntry);
  flushClosedScreens();
  form.box(frmBranch_Cre::LedgerBox)->setFocus();

  // Elsewhere the screen leaves Alt+C to the menu bar, whose Company menu opens; no prompt is
  // scripted: none may come. Esc closes the menu and the keys are the screen's again.
  gBranch->setIsMain(false);
  testsupport::typeKeys("{Alt+C}");
  EXPECT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
  testsupport::typeKeys("{Esc}");
  EXPECT_FALSE(QApplication::activePopupWidget());

  // From here the return from a ledger entry is played by hand: the new ledger is put in the two
  // globals, as if an entry had just saved it.
  const int ledger = addBranchLedger("New Ledger");
  // The focus has to leave the ledger box first. Setting it on a box that already has it sends no
  // focus event, and the new ledger is picked up when the box gains the focus.
  form.box(0)->setFocus();
  gNewMasterName = "New Ledger";
  gNewMasterSno = ledger;
  form.box(frmBranch_Cre::LedgerBox)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->text(), "New Ledger");
  EXPECT_TRUE(form.list()->isVisible());
  // The globals are emptied once taken; left filled, the next box to look at them would take the
  // same ledger again.
  EXPECT_TRUE(gNewMasterName.isEmpty());
  EXPECT_EQ(gNewMasterSno, 0);
  EXPECT_TRUE(form.box(0)->text().isEmpty());
  // Enter takes the list's row for the name, and the box's Tag then holds the ledger number that a
  // save would store.
  press(Qt::Key_Return);
  EXPECT_EQ(form.box(frmBranch_Cre::LedgerBox)->Tag(), QString::number(ledger));
}

TEST_F(BranchScreens, TheRegisterListsEveryBranchWithItsCount) {
  frmBranch_Dis& list = listFromMenu();
  vorn::Msf& grid = *list.grid();
  EXPECT_EQ(list.size(), QSize(basekit::twipsToPixels(11000), basekit::twipsToPixels(6500, basekit::Axis::Vertical)));
  EXPECT_EQ(grid.Cols(), 8);
  // One heading row and two branches.
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(list.countLabel()->text(), "Total : 2");
  EXPECT_EQ(grid.TextMatrix(0, 2), "Branch Code");
  EXPECT_EQ(grid.TextMatrix(0, 7), "Status");
  // The main-branch mark in column 1 has no width, so the user does not see it, but its "True" or
  // "False" can still be read from the cell.
  EXPECT_EQ(grid.ColWidth(1), 0);
  EXPECT_EQ(grid.TextMatrix(rowOf(list, MainBranch), 1), "True");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, TownBranch), 1), "False");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, TownBranch), 3), "Town");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, TownBranch), 5), "Town Account");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, TownBranch), 7), "Active");
  EXPECT_EQ(grid.Col(), 2);
  // The name ends in the company's group flag, so a group company, whose name ends in "True", has
  // a layout of its own.
  EXPECT_EQ(grid.LayoutName(), "frmBranch_DisFalse");
}

TEST_F(BranchScreens, DeleteRefusesTheMainBranchAndShowsEachBranchsOwnReason) {
  frmBranch_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, MainBranch));
  // The main branch is refused straight away: no "Are You Sure..?" is scripted before this
  // message. For Town below the question comes first and the reason after the Yes.
  prompts_->expect(PromptKind::Message, "Main Branch \r\nCan't be Deleted..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());

  // Town with a voucher.
  postJournal(1, 2, core::toDayNumber(QDate(2024, 6, 10)), core::Money::fromUnits(5), journalSeries(TownBranch, false));
  list.grid()->setRow(rowOf(list, TownBranch));
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Having Transaction..\r\nCan't Delete !", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // Still the heading and two branches: a refused delete leaves the register as it was.
  EXPECT_EQ(list.grid()->Rows(), 3);
}

TEST_F(BranchScreens, ABranchNamedByAMasterShowsThatReason) {
  // An area of Town, without any voucher.
  database_.exec("INSERT INTO AccArea_Master (Area_Sno, Area_Name, Area_mName, Area_Under, Branch_Sno) "
                 "SELECT coalesce(max(Area_Sno), 0) + 1, 'Town Area', 'TOWNAREA', 1, 2 FROM AccArea_Master");
  frmBranch_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, TownBranch));
  // With no voucher posted, the area is what holds Town back, so the reason has to speak of
  // masters and not of transactions.
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Branch was used in Master..\r\nCan't Delete !", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(list.grid()->Rows(), 3);
}

TEST_F(BranchScreens, AGroupCompanyListsAndPrintsButNeitherAltersNorDeletes) {
  gCompany->setIsGroup(true);
  // Takes the place of the print output before the register prints, so the document can be read
  // back as drawing operations.
  basekit::ScopedRecordingSink sink;
  frmBranch_Dis& list = listFromMenu();
  EXPECT_EQ(list.grid()->LayoutName(), "frmBranch_DisTrue");
  list.grid()->setRow(rowOf(list, TownBranch));
  press(Qt::Key_Return);
  EXPECT_FALSE(openSharedScreen<frmBranch_Cre>());
  list.Cmd(RegisterScreen::DeleteButton).click();  // no question may come
  list.Cmd(RegisterScreen::RefreshButton).click();
  EXPECT_EQ(list.countLabel()->text(), "Total : 2");
  list.Cmd(RegisterScreen::PrintButton).click();
  const std::vector<basekit::PrintDocument> printed = sink->previewed();
  // front() below needs at least one document, so the test stops here if none was previewed.
  ASSERT_EQ(printed.size(), 1u);
  const basekit::PrintDocument& document = printed.front();
  EXPECT_EQ(document.jobTitle, "Vorn Printing");
  ASSERT_FALSE(document.pages.empty());
  QStringList texts;
  // Operations of other kinds than text, if there are any, are passed over; the checks look at the
  // first page.
  for (const basekit::PrintOp& op : document.pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  EXPECT_TRUE(texts.contains("Masters Finance")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("List Of Branches"));
  EXPECT_TRUE(texts.contains("Town"));
  EXPECT_TRUE(texts.contains("Main"));
}

TEST_F(BranchScreens, ASaveElsewhereRefillsTheListAndKeepsTheRowClamped) {
  frmBranch_Dis& list = listFromMenu();
  const int lastRow = list.grid()->Rows() - 1;
  list.grid()->setRow(lastRow);
  press(Qt::Key_Return);  // alters that branch: the row is remembered
  closeScreen(openSharedScreen<frmBranch_Cre>());
  flushClosedScreens();
  QCoreApplication::processEvents();
  // Another screen saves while the list lies below it; the list comes back as that screen goes.
  frmBranch_Cre& elsewhere = entryFromMenu();
  database_.exec("UPDATE GenBranch SET Branch_Name = 'Town Renamed' WHERE Branch_Sno = 2");
  // Set by hand in place of a save on another screen. The list refills when it becomes active
  // again with this flag up, and then lowers it.
  gReloadLists = true;
  closeScreen(&elsewhere);
  flushClosedScreens();
  QCoreApplication::processEvents();
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, TownBranch), 3), "Town Renamed");
  // The refill keeps the current row by its position, which is still the last row, 2.
  EXPECT_EQ(list.grid()->Row(), lastRow);
  EXPECT_FALSE(gReloadLists);

  database_.exec("DELETE FROM AccVchSeries_Table WHERE Branch_Sno = 2; DELETE FROM ColLoanBranchSetup WHERE Branch_Sno = 2;"
                 "DELETE FROM GenBranch WHERE Branch_Sno = 2");
  list.Cmd(RegisterScreen::RefreshButton).click();
  EXPECT_EQ(list.grid()->Rows(), 2);
  // With Town gone the grid has 2 rows, the heading and the main branch. The remembered row 2 no
  // longer exists, so it is brought back to row 1.
  EXPECT_EQ(list.grid()->Row(), 1);
}

TEST_F(BranchScreens, AUserWithoutTheSubRightFindsItsButtonDisabled) {
  for (const char* refused : {"mFea_Branch_Dis_Del", "mFea_Branch_Dis_Prn"}) {
    // A new user for each pass, so that exactly one of the two rights is refused and the other
    // granted; the refresh button depends on neither.
    gCurUser = std::make_shared<clsAppUser>();
    for (const QString key : {"mFea_Branch_Dis_Del", "mFea_Branch_Dis_Prn"})
      gCurUser->SecurityType().Rights().Add(0, key, clsUtility::KeyText(key), key != refused);
    gUserSno = 5;
    frmBranch_Dis& list = listFromMenu();
    EXPECT_EQ(list.Cmd(RegisterScreen::DeleteButton).isEnabled(), QString(refused) != "mFea_Branch_Dis_Del") << refused;
    EXPECT_EQ(list.Cmd(RegisterScreen::PrintButton).isEnabled(), QString(refused) != "mFea_Branch_Dis_Prn") << refused;
    EXPECT_TRUE(list.Cmd(RegisterScreen::RefreshButton).isEnabled());
    // The register is closed so that the next pass opens a new one under the new user's rights
    // instead of getting this one back.
    closeScreen(&list);
    flushClosedScreens();
  }
}

// A register holds nothing to lose: Esc closes it without a question.
TEST_F(BranchScreens, EscClosesTheRegisterAtOnce) {
  QPointer<frmBranch_Dis> list = &listFromMenu();
  ASSERT_TRUE(list);
  press(Qt::Key_Escape);
  flushClosedScreens();
  EXPECT_FALSE(list);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}
