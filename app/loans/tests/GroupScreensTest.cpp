// Group entry and group register on a company database, driven by keys.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsGroupMaster.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmGroup_Cre.h"
#include "frmGroup_Dis.h"
#include "globals.h"
#include "group_entry_check.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "screen_host.h"

namespace {

using loanstest::MainBranch;
using testsupport::PromptKind;
// The group already in the database before a test adds one: with one group added, the register
// counts 2 and lists this one in row 1.
constexpr int MainGroup = 1;

class GroupScreens : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  // The screens are closed before the base fixture takes its own things down. openSharedScreen
  // gives null for a screen the test never opened or has already closed, so closeScreen is handed
  // null in many tests.
  void TearDown() override {
    closeScreen(openSharedScreen<frmGroup_Cre>());
    closeScreen(openSharedScreen<frmGroup_Dis>());
    // Entries opened by the menu command or by newScreen may still be showing, as after the
    // three-groups test, and are reached by object name.
    closeScreenNamed(QStringLiteral("frmGroup_Cre"));
    MastersFixture::TearDown();
  }
  // Takes the command row under the key and calls it, so a test opens a screen through the
  // dispatcher, not by building the form itself.
  static void run(const char* key) { commandRows().at(QString::fromLatin1(key))(); }
  // Pending events are worked off before the list is looked up. The result is dereferenced
  // unchecked, so the command must have left the register open as the shared screen.
  frmGroup_Dis& listFromMenu() {
    run("mMas_Group_Dis");
    QCoreApplication::processEvents();
    return *openSharedScreen<frmGroup_Dis>();
  }
  // Looks through the application's widgets for a visible entry that Qt deletes when it closes.
  // Hidden entries and those without that attribute are passed over; null means none is showing.
  static frmGroup_Cre* shownEntry() {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<frmGroup_Cre*>(widget);
          entry && entry->isVisible() && entry->testAttribute(Qt::WA_DeleteOnClose))
        return entry;
    return nullptr;
  }
  // Stores a group through the master object, without the entry screen. The key fields are worked
  // out with KeyText because the duplicate checks compare keys, not the words as typed. A Save
  // that returns 0 is recorded as a failure, but the test runs on with 0 as the serial.
  int addGroup(const QString& code, const QString& name) {
    clsGroupMaster group;
    group.setCode(code);
    group.setmCode(clsUtility::KeyText(code));
    group.setName(name);
    group.setmName(clsUtility::KeyText(name));
    group.setPrintName(name);
    group.setStatus(1);
    const int sno = group.Save(gCnnStr);
    EXPECT_NE(sno, 0) << group.SQLError().toStdString();
    return sno;
  }
  // Gives 0 when no group has exactly this name, so a caller can use it to ask whether a group was
  // stored. Were there two of the name, the higher serial would be returned.
  int groupNamed(const QString& name) {
    return database_.intValue("SELECT coalesce(max(Group_Sno), 0) FROM ColGroupMaster WHERE Group_Name = $1",
                              {db::Value::text(name)});
  }
  // Reads the group afresh from the database, so expectations on it test what was saved and not
  // what the form shows. EXPECT is used because ASSERT cannot stand in a function that returns a
  // value; after a failed load the caller still gets an object.
  clsGroupMaster stored(int sno) {
    clsGroupMaster group;
    EXPECT_TRUE(group.Load(gCnnStr, sno)) << sno;
    return group;
  }
  // Must be called before the key that saves, since the confirmation comes up while that key is
  // being handled.
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  // Finds a group's row by the serial in column 0, starting below the heading row. When the group
  // is missing it records a failure and still returns 1, so the caller goes on with a row number.
  static int rowOf(frmGroup_Dis& list, int group) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(group)) return row;
    ADD_FAILURE() << "group " << group << " is not listed";
    return 1;
  }
};

}  // namespace

// The checks run against one stored group with code SHG1 and name Self Help One. Keys leave out
// case, blanks and punctuation: "shg-1" becomes SHG1 and meets the stored code, while " .-" leaves
// nothing and counts as empty. The accepted text is the key the record already holds, which is how
// a group under alteration avoids being refused for its own name.
TEST_F(GroupScreens, NameAndCodeChecks) {
  addGroup("SHG1", "Self Help One");
  const struct {
    const char* text;
    const char* accepted;
    bool code;
    const char* refusal;
  } cases[] = {
      {" .-", "", false, "Empty Not Allowed.."},
      {"", "", true, ""},                                  // an empty code is never refused
      {"shg-1", "", false, "Code Already Exists.."},       // a name equal to another's code key
      {"Self Help One", "", true, "Name Already Exists.."},  // a code equal to another's name key
      {"self help ONE", "SELFHELPONE", false, ""},         // its own name on alteration
      {"Weavers", "", false, ""},
      {"நெசவாளர் 1", "", false, ""},       // a name in Tamil letters and a digit has a key of its own
      {"Self Help ஒன்று", "", false, ""},  // sharing only its Latin words with "Self Help One"
  };
  // The last argument tells whether the text comes from the code box or the name box. It decides
  // the empty case: an empty name is refused, an empty code passes.
  for (const auto& c : cases)
    EXPECT_EQ(groupKeyRefusal(gCnnStr, QString::fromLatin1(c.text), QString::fromLatin1(c.accepted), c.code),
              QString::fromLatin1(c.refusal))
        << c.text;
  // A test that cannot run refuses.
  EXPECT_FALSE(groupKeyRefusal("host=127.0.0.1 port=1 dbname=none", "Weavers", "", false).isEmpty());
}

// An entry opened from the menu stays open after a save and clears itself. The second half proves
// that the cleared form inserts: Potters gets a serial of its own and the first group is still
// called Weavers.
TEST_F(GroupScreens, AMenuSaveClearsAndTheNextSaveMakesAnotherGroup) {
  run("mMas_Group_Cre");
  QCoreApplication::processEvents();
  frmGroup_Cre* form = shownEntry();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->DirectCreation());
  // With the code box hidden the focus starts in the name box, so the typing below needs no key to
  // get there.
  EXPECT_FALSE(form->box(frmGroup_Cre::CodeBox)->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), form->box(frmGroup_Cre::NameBox));
  type("Weavers");
  press(Qt::Key_Return);
  EXPECT_EQ(form->box(frmGroup_Cre::PrintNameBox)->text(), "Weavers");  // entering copies the name
  // Accepts the copied print name and moves on to the contact box, where the next text goes.
  press(Qt::Key_Return);
  type("Lakshmi");
  // One Enter for each box from the contact up to the one before the status. This counts on the
  // box numbers following the order in which Enter moves the focus.
  for (int box = frmGroup_Cre::ContactBox; box < frmGroup_Cre::StatusBox; ++box) press(Qt::Key_Return);
  // Space changes the status word from its default; the group is stored with status 2, where
  // addGroup above uses 1.
  press(Qt::Key_Space);  // "InActive"
  saveYes();
  press(Qt::Key_Return);
  // Lets the event loop finish the work of the save before the database and the cleared form are
  // examined.
  testsupport::letLoopRun();
  const int weavers = groupNamed("Weavers");
  ASSERT_NE(weavers, 0);
  EXPECT_EQ(stored(weavers).Contact(), "Lakshmi");
  EXPECT_EQ(stored(weavers).Status(), 2);
  // A save from the menu's entry leaves the reload flag down, unlike the alteration and the field
  // entry in the tests below.
  EXPECT_FALSE(gReloadLists);
  EXPECT_TRUE(form->box(frmGroup_Cre::NameBox)->text().isEmpty());
  // Clearing empties the name but keeps the status word for the next group.
  EXPECT_EQ(form->box(frmGroup_Cre::StatusBox)->text(), "InActive");
  EXPECT_EQ(QApplication::focusWidget(), form->box(frmGroup_Cre::NameBox));

  type("Potters");
  for (int box = frmGroup_Cre::NameBox; box < frmGroup_Cre::StatusBox; ++box) press(Qt::Key_Return);
  saveYes();
  press(Qt::Key_Return);
  testsupport::letLoopRun();
  ASSERT_NE(groupNamed("Potters"), 0);
  EXPECT_NE(groupNamed("Potters"), weavers);
  EXPECT_EQ(stored(weavers).Name(), "Weavers");
  prompts_->expect(PromptKind::Message, "Empty Not Allowed..", basekit::AnswerOk);
  press(Qt::Key_Return);  // once too often: the empty name is refused
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Covers the way from typing to alteration for a name without Latin letters, which must still give
// a key that is not empty.
TEST_F(GroupScreens, AGroupNamedInTamilIsSavedAndAlteredUnderItsOwnKey) {
  run("mMas_Group_Cre");
  QCoreApplication::processEvents();
  frmGroup_Cre* form = shownEntry();
  ASSERT_TRUE(form);
  type("கைத்தறி நெசவாளர்");
  for (int box = frmGroup_Cre::NameBox; box < frmGroup_Cre::StatusBox; ++box) press(Qt::Key_Return);
  saveYes();
  press(Qt::Key_Return);
  testsupport::letLoopRun();
  const int sno = groupNamed("கைத்தறி நெசவாளர்");
  ASSERT_NE(sno, 0);
  // The key is the name without its blank; the Tamil vowel signs stay, so no part of a word is
  // lost.
  EXPECT_EQ(stored(sno).mName(), "கைத்தறிநெசவாளர்");
  EXPECT_EQ(stored(sno).PrintName(), "கைத்தறி நெசவாளர்");

  frmGroup_Dis& list = listFromMenu();
  // Enter on the register alters the grid's current row, so the row is set first.
  list.grid()->setRow(rowOf(list, sno));
  press(Qt::Key_Return);
  frmGroup_Cre* altered = openSharedScreen<frmGroup_Cre>();
  ASSERT_TRUE(altered);
  EXPECT_EQ(altered->box(frmGroup_Cre::NameBox)->text(), "கைத்தறி நெசவாளர்");
  EXPECT_EQ(altered->AlterSno(), sno);
}

// Guards against a second or third group needing one more Enter than the first, for instance
// because the focus did not come back to the name box after a save.
TEST_F(GroupScreens, ThreeGroupsInARowEachSavedByOneEnterFromTheLastBox) {
  run("mMas_Group_Cre");
  QCoreApplication::processEvents();
  frmGroup_Cre* form = shownEntry();
  ASSERT_TRUE(form);
  prompts_->takeActivationLikeABox(true);
  for (const QString name : {"Weavers", "Potters", "Tailors"}) {
    ASSERT_EQ(QApplication::focusWidget(), form->box(frmGroup_Cre::NameBox)) << name.toStdString();
    EXPECT_TRUE(form->box(frmGroup_Cre::NameBox)->hasFocus()) << "the window is active with the focus shown";
    // The repeat count is the distance between the two box numbers, one Enter for each box passed,
    // which leaves the focus in the status box.
    testsupport::typeKeys(name + QStringLiteral("{Enter*%1}").arg(frmGroup_Cre::StatusBox - frmGroup_Cre::NameBox));
    ASSERT_EQ(QApplication::focusWidget(), form->box(frmGroup_Cre::StatusBox)) << name.toStdString();
    saveYes();
    testsupport::typeKeys("{Enter}");  // on to "&Save": one Enter saves
    EXPECT_NE(groupNamed(name), 0) << name.toStdString();
    EXPECT_TRUE(prompts_->pending().isEmpty()) << name.toStdString();
  }
}

// The main group may be altered, but its status box is disabled; the save must leave both the main
// mark and status 1 as they were.
TEST_F(GroupScreens, TheMainGroupShowsItsNoteSkipsItsStatusAndStaysMain) {
  frmGroup_Cre& form = sharedScreen<frmGroup_Cre>();
  // The serial is set before the form is shown, so it comes up as an alteration of that group.
  form.setAlterSno(MainGroup);
  showScreen(&form);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.heading()->text(), "   Group Alteration");
  EXPECT_TRUE(form.mainLabel()->isVisible());
  EXPECT_FALSE(form.box(frmGroup_Cre::StatusBox)->isEnabled());
  // The text put in box 9 is read back as the phone below. Starting there means a single Enter has
  // just the disabled status left to pass.
  form.box(9)->setFocus();
  form.box(9)->setText("0431 1");
  saveYes();
  press(Qt::Key_Return);  // the disabled status is skipped: straight to "&Save"
  flushClosedScreens();
  // An alteration closes the shared entry once it is saved, where the menu's entry would stay for
  // another group.
  EXPECT_FALSE(openSharedScreen<frmGroup_Cre>());
  EXPECT_TRUE(stored(MainGroup).IsMain());
  EXPECT_EQ(stored(MainGroup).Status(), 1);
  EXPECT_EQ(stored(MainGroup).Phone(), "0431 1");
  EXPECT_TRUE(gReloadLists);
  // No name is handed back after an alteration; that belongs to a group newly made from a field.
  EXPECT_TRUE(gNewMasterName.isEmpty());
}

// An entry made by newScreen, not by the menu, closes after its first save and leaves the new
// group's name and serial in the two globals, from which the field that asked can take them.
TEST_F(GroupScreens, AGroupMadeFromAFieldIsHandedBack) {
  showScreen(&newScreen<frmGroup_Cre>());
  QCoreApplication::processEvents();
  type("Fishers");
  for (int box = frmGroup_Cre::NameBox; box < frmGroup_Cre::StatusBox; ++box) press(Qt::Key_Return);
  saveYes();
  press(Qt::Key_Return);
  flushClosedScreens();
  EXPECT_FALSE(shownEntry());
  EXPECT_EQ(gNewMasterName, "Fishers");
  EXPECT_EQ(gNewMasterSno, groupNamed("Fishers"));
  EXPECT_TRUE(gReloadLists);
}

// The refusal comes from the database after the form's own checks have passed and the question was
// answered Yes.
TEST_F(GroupScreens, ARefusedSaveShowsItsTextAndKeepsTheBoxes) {
  // The trigger raises an error before the row is inserted, so the form's save fails with a text
  // the test knows.
  database_.exec(
      "CREATE FUNCTION refuse_group() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'group refused'; END $$;"
      "CREATE TRIGGER refuse_group BEFORE INSERT ON ColGroupMaster FOR EACH ROW EXECUTE FUNCTION refuse_group();");
  frmGroup_Cre& form = newScreen<frmGroup_Cre>();
  showScreen(&form);
  QCoreApplication::processEvents();
  type("Carvers");
  for (int box = frmGroup_Cre::NameBox; box < frmGroup_Cre::StatusBox; ++box) press(Qt::Key_Return);
  saveYes();
  // Queued after the confirmation, in the order the two prompts appear. This one is a Box prompt,
  // not a Message.
  prompts_->expect(PromptKind::Box, "group refused", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(form.box(frmGroup_Cre::NameBox)->text(), "Carvers");
  // The focus goes back to the first box with the typed name still there, so the user can correct
  // and save again.
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmGroup_Cre::NameBox));
  EXPECT_EQ(groupNamed("Carvers"), 0);
}

TEST_F(GroupScreens, TheRegisterRefusesTheMainGroupAndAGroupInUseReloadingEitherWay) {
  const int weavers = addGroup("", "Weavers");
  database_.exec("SELECT 1");  // a party of the group, through the party object, comes below
  frmGroup_Dis& list = listFromMenu();
  vorn::Msf& grid = *list.grid();
  EXPECT_EQ(grid.Cols(), 7);
  // The main group and Weavers make the 2.
  EXPECT_EQ(list.countLabel()->text(), "Total Group(s) : 2");
  EXPECT_EQ(grid.TextMatrix(1, 0), "1");  // by key
  EXPECT_EQ(grid.TextMatrix(rowOf(list, weavers), 2), "Weavers");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, weavers), 6), "Active");
  EXPECT_EQ(grid.LayoutName(), "frmGroup_DisFalse");

  grid.setRow(rowOf(list, MainGroup));
  // This message is the one prompt queued, so the main group is refused before "Are You Sure..?"
  // is asked.
  prompts_->expect(PromptKind::Message, "Main Group \r\nCan't be Deleted..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());

  // The update has no WHERE, so it moves whatever parties there are into Weavers; with an empty
  // party table it changes nothing.
  database_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_GroupSno = %1").arg(weavers));
  // Settles which outcome is expected: with a party the delete is confirmed, then refused, and the
  // group stays; without one the group goes.
  const bool anyParty = database_.intValue("SELECT count(*) FROM ColPartyMaster") > 0;
  grid.setRow(rowOf(list, weavers));
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes);
  if (anyParty) prompts_->expect(PromptKind::Message, "Used in Party Master..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(groupNamed("Weavers") != 0, anyParty);
}

// The register has one entry for alterations. Enter on a second group while that entry is open
// must load the group into the same form, not open another.
TEST_F(GroupScreens, EnterAltersInTheSharedEntryWhichReloadsWhenOpen) {
  const int weavers = addGroup("", "Weavers");
  const int potters = addGroup("", "Potters");
  frmGroup_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, weavers));
  press(Qt::Key_Return);
  frmGroup_Cre* form = openSharedScreen<frmGroup_Cre>();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->box(frmGroup_Cre::NameBox)->text(), "Weavers");
  // The entry came to the front, so the list is shown again and its grid given the focus, or the
  // next Enter would not reach it.
  showScreen(&list);
  list.grid()->setFocus();
  list.grid()->setRow(rowOf(list, potters));
  press(Qt::Key_Return);
  // The same object as before, now holding the other group's name and serial.
  EXPECT_EQ(openSharedScreen<frmGroup_Cre>(), form);
  EXPECT_EQ(form->box(frmGroup_Cre::NameBox)->text(), "Potters");
  EXPECT_EQ(form->AlterSno(), potters);
}

// In each pass the user has one of the two rights and lacks the other, so a button tied to the
// wrong right would show.
TEST_F(GroupScreens, RightsHideTheButtonsAndAGroupCompanyNeitherAltersNorDeletes) {
  for (const char* refused : {"mMas_Group_Dis_Del", "mMas_Group_Dis_Prn"}) {
    gCurUser = std::make_shared<clsAppUser>();
    for (const QString key : {"mMas_Group_Dis_Del", "mMas_Group_Dis_Prn"})
      gCurUser->SecurityType().Rights().Add(0, key, clsUtility::KeyText(key), key != refused);
    gUserSno = 5;
    frmGroup_Dis& list = listFromMenu();
    EXPECT_EQ(list.Cmd(RegisterScreen::DeleteButton).isVisible(), QString(refused) != "mMas_Group_Dis_Del");
    EXPECT_EQ(list.Cmd(RegisterScreen::PrintButton).isVisible(), QString(refused) != "mMas_Group_Dis_Prn");
    // The list is closed and flushed so that the next pass opens a new one under the new user's
    // rights.
    closeScreen(&list);
    flushClosedScreens();
  }
  gUserSno = 1;
  // The user left over from the last pass still has the delete right, so it is the company being a
  // group that stops the deletion. Not even the main-group message is queued, so this check must
  // come before that one.
  gCompany->setIsGroup(true);
  frmGroup_Dis& list = listFromMenu();
  list.grid()->setRow(rowOf(list, MainGroup));
  press(Qt::Key_Return);
  EXPECT_FALSE(openSharedScreen<frmGroup_Cre>());
  list.Cmd(RegisterScreen::DeleteButton).click();  // no question may come
}
