// The party register on a company database: its rows by branch, its keys and its delete.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "WhenShown.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsSecurityType.h"
#include "command_dispatcher.h"
#include "frmLoanPartyHistory.h"
#include "frmParty_Cre.h"
#include "frmParty_Dis.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "print_document.h"
#include "print_sink.h"
#include "row_version.h"
#include "screen_host.h"
#include "test_parties.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;

// Every test starts logged in to the main branch with the main window active, because the keys it
// presses go to whatever widget holds the focus. The entry and the list are shared screens, so a
// test reaches them through openSharedScreen rather than holding objects of its own.
class PartyList : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
    // The folder must end in a slash, since the photo path is built by plain joining of folder and
    // name: without it "P2.bmp" would be looked for beside the home folder and not in it.
    gLoanSetup->setImagePath(home_.path() + "/");
  }
  // Closes the two shared screens a test may have left open, before the base fixture is torn down.
  // openSharedScreen gives null for a screen that is not open, so tests that never opened the
  // entry pass through here too.
  void TearDown() override {
    closeScreen(openSharedScreen<frmParty_Cre>());
    closeScreen(openSharedScreen<frmParty_Dis>());
    MastersFixture::TearDown();
  }
  // Runs the menu row's own command, lets the posted events finish and hands back the screen it
  // opened. The pointer is dereferenced unchecked, so the command must have opened the list by
  // then; when a list is already open it is the shared one that comes back.
  frmParty_Dis& listFromMenu() {
    commandRows().at(QStringLiteral("mMas_Party_Dis"))();
    QCoreApplication::processEvents();
    return *openSharedScreen<frmParty_Dis>();
  }
  // Two parties of branch 1 (the second with a photo file) and one of branch 2.
  void addParties() {
    // A party needs an area, and each area belongs to a branch, so the areas are stored first.
    const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
    const int town = loanstest::addTestArea(gCnnStr, "Town Ward", TownBranch);
    // Ravi is given no photo name, which leaves the last column of his row empty and makes him the
    // case without a photo.
    ravi_ = loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
    mani_ = loanstest::addTestParty(gCnnStr, {"P2", "Mani", ward, MainBranch, "P2.bmp"});
    selvi_ = loanstest::addTestParty(gCnnStr, {"T1", "Selvi", town, TownBranch, "T1.bmp"});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Only P2.bmp is written to disk. Selvi's T1.bmp is a name without a file, which the F10 test
    // relies on. A failure here leaves this helper but not the test that called it.
    ASSERT_TRUE(picture.save(home_.path() + "/P2.bmp", "BMP"));
  }
  // Reads one column from row 1 down, row 0 being the headings. A list without parties still has
  // one blank row, so the result then holds one empty text and is not empty.
  static QStringList column(frmParty_Dis& list, int col) {
    QStringList texts;
    for (int row = 1; row < list.grid()->Rows(); ++row) texts << list.grid()->TextMatrix(row, col);
    return texts;
  }
  // Finds the party's row by its number in column 0, adding 1 for the heading row: Selvi, third in
  // the list, is at index 2 and so in row 3. A party that is not listed gives -1 + 1 = 0, the
  // heading row.
  static int rowOf(frmParty_Dis& list, int party) {
    return static_cast<int>(column(list, 0).indexOf(QString::number(party))) + 1;
  }

  // The numbers the database gave the parties; they stay 0 until addParties has run.
  int ravi_ = 0, mani_ = 0, selvi_ = 0;
};

// On the list F8 opens the loan history of the row's party and F10 shows its photo.
constexpr Qt::Key F8 = Qt::Key_F8;
constexpr Qt::Key F10 = Qt::Key_F10;

}  // namespace

TEST_F(PartyList, TheMainBranchListsEveryBranchAndAnotherOnlyItsOwn) {
  addParties();
  // A second address of Ravi's ledger gives no second row.
  database_.exec(QStringLiteral("INSERT INTO AccLedger_Address (Led_Sno, AddressType, Led_Add1, Area_Sno) "
                                "SELECT Party_LedSno, 2, 'Shop', 1 FROM ColPartyMaster WHERE Party_Sno = %1")
                     .arg(ravi_));
  frmParty_Dis& list = listFromMenu();
  // Branch 0 means no limit to one branch; the main branch's list carries it, while another
  // branch's list carries its own number.
  EXPECT_EQ(list.BranchSno(), 0);
  EXPECT_EQ(list.heading()->text(), "   Party Display");
  EXPECT_EQ(list.grid()->Cols(), 11);
  // The lists are compared whole and in order, so a second row for Ravi's second address would
  // fail here as well as in the count.
  EXPECT_EQ(column(list, 0), (QStringList{QString::number(ravi_), QString::number(mani_), QString::number(selvi_)}));
  EXPECT_EQ(column(list, 3), (QStringList{"Ravi", "Mani", "Selvi"}));
  EXPECT_EQ(column(list, 10), (QStringList{"", "P2.bmp", "T1.bmp"}));
  EXPECT_EQ(list.countLabel()->text(), "Total Party(s) : 3");
  EXPECT_EQ(list.grid()->Col(), 2);
  EXPECT_EQ(list.grid()->LayoutName(), "frmParty_DisFalse");
  // The list is a shared screen, so it is closed and flushed before the other login; otherwise the
  // menu could hand back the list already loaded for the main branch.
  closeScreen(&list);
  flushClosedScreens();

  logIn(TownBranch);
  frmParty_Dis& town = listFromMenu();
  EXPECT_EQ(town.BranchSno(), TownBranch);
  EXPECT_EQ(column(town, 3), QStringList{"Selvi"});
  EXPECT_EQ(town.countLabel()->text(), "Total Party(s) : 1");
}

// The blank row must not pass for a party: Enter, F8, F10 and Delete on it neither ask anything
// nor open the entry.
TEST_F(PartyList, NoPartyGivesOneEmptyRowAndInertKeys) {
  frmParty_Dis& list = listFromMenu();
  // One heading row and one blank row, while the label still counts 0, so the count cannot be
  // taken from the number of rows.
  EXPECT_EQ(list.grid()->Rows(), 2);
  EXPECT_EQ(list.countLabel()->text(), "Total Party(s) : 0");
  list.grid()->setFocus();
  for (Qt::Key key : {Qt::Key_Return, F8, F10}) press(key);  // no prompt scripted: none may come
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_FALSE(openSharedScreen<frmParty_Cre>());
}

TEST_F(PartyList, EnterAltersTheRowsPartyInTheSharedEntry) {
  addParties();
  frmParty_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, selvi_));
  press(Qt::Key_Return);
  frmParty_Cre* entry = openSharedScreen<frmParty_Cre>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), selvi_);
  EXPECT_EQ(entry->box(frmParty_Cre::NameBox)->text(), "Selvi");
  // The login is the main branch, yet the entry works under the branch of the party it alters.
  EXPECT_EQ(entry->PartyBranchSno(), TownBranch);
}

// A mobile typed into a party altered from the list shows in the list's Mobile column once the
// entry closes, whichever window the workspace activates next.
TEST_F(PartyList, AMobileStoredFromTheListShowsInItsMobileColumn) {
  addParties();
  frmParty_Dis& list = listFromMenu();
  const int row = rowOf(list, ravi_);
  // Empty beforehand, so the number found at the end can only have come from the entry.
  ASSERT_EQ(list.grid()->TextMatrix(row, 8), "");
  list.grid()->setRow(row);
  press(Qt::Key_Return);
  // The alteration's save closes the entry and deletes it.
  const QPointer<frmParty_Cre> entry = openSharedScreen<frmParty_Cre>();
  ASSERT_TRUE(entry);
  // Enter is pressed from field to field until box 10, the mobile, has the focus, so the test does
  // not depend on how many fields come before it.
  ASSERT_TRUE(testsupport::enterUntil([&] { return entry->box(10)->hasFocus(); }));
  testsupport::typeKeys(QStringLiteral("98400 12345"));
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  // The null test must come first: the QPointer turns null once the saved entry is deleted, and
  // isVisible() may then not be called through it.
  ASSERT_TRUE(testsupport::enterUntil([&] { return !entry || !entry->isVisible(); }));
  flushClosedScreens();
  testsupport::letLoopRun();
  // The row is looked up again by party because the list may have been loaded anew since the first
  // look-up.
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, ravi_), 8), "98400 12345");
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(PartyList, EnterOnceTooOftenOpensTheEntryOnceAndAsksNothing) {
  addParties();
  frmParty_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, mani_));
  press(Qt::Key_Return);
  press(Qt::Key_Return);  // reaches the opened entry; no question may come
  frmParty_Cre* entry = openSharedScreen<frmParty_Cre>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), mani_);
  EXPECT_EQ(entry->box(frmParty_Cre::NameBox)->text(), "Mani");
  // allWidgets also returns hidden widgets, so only visible entries are counted; one that is
  // closed but not yet deleted does not raise the number.
  int entries = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (qobject_cast<frmParty_Cre*>(widget) && widget->isVisible()) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(PartyList, F10ShowsAStoredPhotoAndNothingWithoutOne) {
  addParties();
  frmParty_Dis& list = listFromMenu();
  list.grid()->setFocus();
  list.grid()->setRow(rowOf(list, mani_));
  // Set inside the callback and checked afterwards: if the photo never appeared, the checks in the
  // callback would not run and the test would pass without having looked at anything.
  bool shown = false;
  {
    // Must exist before F10 is pressed, as it acts at the moment the photo window is shown, and it
    // closes that window so the test can go on. The surrounding block ends it before the presses
    // that must show nothing.
    const testsupport::WhenShown<frmShowPhoto> look([&](frmShowPhoto& window) {
      shown = true;
      EXPECT_EQ(window.windowTitle(), "P2");
      window.close();
    });
    press(F10);
  }
  EXPECT_TRUE(shown);
  // The closed photo window had taken the activation, so the main window and the grid get it back
  // before more keys are sent.
  activateMainWindow();
  list.grid()->setFocus();
  for (int party : {ravi_, selvi_}) {  // no file name; a file that is missing
    list.grid()->setRow(rowOf(list, party));
    press(F10);
    EXPECT_FALSE(frmShowPhoto::current());
  }
  list.grid()->setRow(rowOf(list, mani_));
  prompts_->expect(PromptKind::Message, "No Records Found..", basekit::AnswerOk);  // a party without loans
  // Without loans the party is answered with a message, and the history screen is still there for
  // that party afterwards.
  press(F8);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  frmLoanPartyHistory* history = openSharedScreen<frmLoanPartyHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->PartySno(), mani_);
  // Closed here because this fixture's TearDown closes just the entry and the list.
  closeScreen(history);
}

TEST_F(PartyList, DeleteRefusesAPartyWithALoanAndMovesToTheNewLastRow) {
  addParties();
  // In PostgreSQL the replica role keeps ordinary triggers, foreign key checks among them, from
  // firing, so a loan row can be stored with nothing but its party. Switching back to origin
  // restores them for the deletes that follow.
  database_.exec(QStringLiteral("SET session_replication_role = replica;"
                                "INSERT INTO ColLoanPayment (Loan_PartySno) VALUES (%1);"
                                "SET session_replication_role = origin")
                     .arg(ravi_));
  frmParty_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, ravi_));
  // The order counts: the user confirms first, and the loan is found only when the delete is
  // tried.
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Having Loan..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // Heading plus three parties: the refused delete took no row away.
  EXPECT_EQ(list.grid()->Rows(), 4);

  list.grid()->setRow(rowOf(list, selvi_));  // the last row
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(column(list, 3), (QStringList{"Ravi", "Mani"}));
  // Selvi stood in row 3, which is gone after the delete. The cursor goes to row 2, the new last
  // row, and not back to the top.
  EXPECT_EQ(list.grid()->Row(), 2);
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
}

TEST_F(PartyList, AGroupCompanyPrintsButNeitherAltersNorDeletesAndRightsDisableTheButtons) {
  addParties();
  // Set before the list is opened, since the company column and the locked keys are expected from
  // the moment it shows.
  gCompany->setIsGroup(true);
  // Catches what is printed while it is in scope, so the test can read the document and nothing
  // reaches a printer.
  basekit::ScopedRecordingSink sink;
  frmParty_Dis& list = listFromMenu();
  EXPECT_EQ(list.grid()->TextMatrix(0, 1), "Comp");
  EXPECT_EQ(list.grid()->ColWidth(1), 1000);
  list.grid()->setFocus();
  list.grid()->setRow(rowOf(list, ravi_));
  press(Qt::Key_Return);
  press(F10);
  EXPECT_FALSE(openSharedScreen<frmParty_Cre>());
  list.Cmd(RegisterScreen::DeleteButton).click();  // no question may come
  list.Cmd(RegisterScreen::PrintButton).click();
  const std::vector<basekit::PrintDocument> printed = sink->previewed();
  ASSERT_EQ(printed.size(), 1u);
  QStringList texts;
  // A page mixes several kinds of operation; get_if gives null for those that are not text, and
  // these are passed over.
  for (const basekit::PrintOp& op : printed.front().pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  EXPECT_TRUE(texts.contains("List Of Partys")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Party Name"));
  EXPECT_TRUE(texts.contains("Selvi"));
  closeScreen(&list);
  flushClosedScreens();

  gCompany->setIsGroup(false);
  // A fresh user with one right refused and one granted replaces the current one before the list
  // is opened again, so the two buttons must come out different.
  gCurUser = std::make_shared<clsAppUser>();
  gCurUser->SecurityType().Rights().Add(0, "mMas_Party_Dis_Del", "MMASPARTYDISDEL", false);
  gCurUser->SecurityType().Rights().Add(0, "mMas_Party_Dis_Prn", "MMASPARTYDISPRN", true);
  gUserSno = 5;
  frmParty_Dis& limited = listFromMenu();
  EXPECT_FALSE(limited.Cmd(RegisterScreen::DeleteButton).isEnabled());
  EXPECT_TRUE(limited.Cmd(RegisterScreen::PrintButton).isEnabled());
}

// Desk A's list shows the parties; desk B (a session of its own) alters one and deletes
// another; A's delete from either row is refused and deletes nothing, and the list loads again
// with what is stored, from which A's delete goes through.
TEST_F(PartyList, ADeleteFromARowAnotherDeskChangedOrDeletedSinceIsRefusedAndTheListLoadsAgain) {
  addParties();
  // The added application name makes the connection text differ from desk A's while it still
  // points at the same database.
  const QString deskB = gCnnStr + QStringLiteral(" application_name=deskB");
  frmParty_Dis& list = listFromMenu();
  ASSERT_EQ(column(list, 3), (QStringList{"Ravi", "Mani", "Selvi"}));

  // Loads and saves the party as another desk would, which leaves desk A's list holding a row
  // older than the stored one. Save answers with the party's own number on success.
  const auto deskBAlters = [&] {
    clsPartyMaster altered;
    ASSERT_TRUE(altered.Load(deskB, ravi_));
    altered.Ledger()->LedGroup()->setGrpSno(21);
    altered.setGuarantor(QStringLiteral("Desk B"));
    ASSERT_EQ(altered.Save(deskB, ravi_), ravi_) << altered.SQLError().toStdString();
  };
  const auto deskBDeletes = [&] {
    clsPartyMaster deleted;
    ASSERT_TRUE(deleted.Delete(deskB, mani_)) << deleted.SQLError().toStdString();
  };
  // Deleted meanwhile, the party is answered as before: it is not found.
  for (const auto& [party, deskBActs, answer] :
       {std::tuple{ravi_, std::function<void()>(deskBAlters), db::changedAtAnotherDeskText()},
        std::tuple{mani_, std::function<void()>(deskBDeletes), QStringLiteral("No Party Found..")}}) {
    SCOPED_TRACE(party == ravi_ ? "altered at desk B" : "deleted at desk B");
    list.grid()->setFocus();
    list.grid()->setRow(rowOf(list, party));
    // Desk B acts after desk A has loaded its list and chosen the row, and before desk A deletes;
    // any other order would not leave the row out of date.
    deskBActs();
    prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes)
        .expect(PromptKind::Message, answer, basekit::AnswerOk);
    testsupport::typeKeys(QStringLiteral("{Alt+D}"));
    EXPECT_TRUE(prompts_->pending().isEmpty());
  }
  // The refused delete left the party in place, with desk B's change intact.
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Party_Grnt FROM ColPartyMaster WHERE Party_Sno = $1"),
                            {db::Value::integer(ravi_)}),
            "Desk B");
  // Mani is missing because desk B deleted him; desk A's refused delete only caused the list to be
  // loaded again.
  EXPECT_EQ(column(list, 3), (QStringList{"Ravi", "Selvi"}));

  // The same delete as before now succeeds, as the reloaded row matches what is stored.
  list.grid()->setRow(rowOf(list, ravi_));
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes);
  testsupport::typeKeys(QStringLiteral("{Alt+D}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(column(list, 3), (QStringList{"Selvi"}));
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
}
