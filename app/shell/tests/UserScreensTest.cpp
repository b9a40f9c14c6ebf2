// User entry and register on a company database, and the checks of the entry boxes.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include "key_driver.h"
#include "notice_log.h"
#include "CmdButton.h"
#include "Mdi.h"
#include "Msf.h"
#include "Sel.h"
#include "Txt.h"
#include "WhenShown.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "dialog_steps.h"
#include "frmUser_Cre.h"
#include "frmUser_Dis.h"
#include "screen_host.h"
#include "user_delete_text.h"
#include "user_entry_check.h"
#include "users_fixture.h"

namespace {

using testsupport::PromptKind;

// Each row asks about one box and names the text expected back; an empty text means accepted. Only
// that box's own rule counts: 15 characters pass in box 1 although the retyped box is empty,
// because comparing the two belongs to box 2. One character more, 16, is refused. The last row
// shows that a box number without a rule refuses nothing, even with every box empty.
TEST(UserEntryCheck, EachBoxRefusesWhatItMust) {
  // The order is name, password, retyped password, security type text and security type number;
  // the sixth value, left out here, marks an alteration.
  const UserEntryBoxes good{"Clerk", "Secret.1", "Secret.1", "Data Entry", "4"};
  const struct {
    int box;
    UserEntryBoxes boxes;
    const char* refusal;
  } cases[] = {
      {0, good, ""},
      {0, {"-- ", "p", "p", "t", "1"}, "Empty UserName.."},
      {1, {"a", "", "", "t", "1"}, "Empty Password.."},
      {1, {"a", "", "", "t", "1", true}, ""},  // an alteration keeps the stored password
      {2, {"a", "", "x", "t", "1", true}, "Incorrect Password.."},
      {1, {"a", QString(15, u'x'), "", "t", "1"}, ""},
      {1, {"a", QString(16, u'x'), "", "t", "1"}, "Too long Password.."},
      {2, good, ""},
      {2, {"a", "Secret.1", "secret.1", "t", "1"}, "Incorrect Password.."},  // case differs
      {2, {"a", "Secret.1", "Secret1", "t", "1"}, "Incorrect Password.."},   // punctuation differs
      {3, good, ""},
      {3, {"a", "p", "p", " ", "4"}, "Invalid Security Type.."},
      {3, {"a", "p", "p", "Data Entry", "0"}, "Invalid Security Type.."},
      {3, {"a", "p", "p", "Data Entry", ""}, "Invalid Security Type.."},
      {7, {"", "", "", "", ""}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(userEntryRefusal(c.box, c.boxes), QString::fromLatin1(c.refusal))
        << c.box << " " << c.boxes.password.toStdString() << "/" << c.boxes.retyped.toStdString();
}

// A reason from the database is handed through as it is; the built-in text appears when there is
// none, here for user 2.
TEST(UserDeleteText, TheDatabaseReasonIsShownAndBuiltInUsersSayWhyTheyStay) {
  EXPECT_EQ(userDeleteRefusal(7, "Having Ledger.."), "Having Ledger..");
  EXPECT_EQ(userDeleteRefusal(2, ""), "Built-in User, cannot be Deleted..");
}

// User entry and register on a company of its default rows alone (no security type).
class UserScreensOfANewCompany : public userstest::CompanyUsers {
protected:
  void SetUp() override {
    CompanyUsers::SetUp();
    // Keys reach the boxes only in the active window.
    Mdi& main = Mdi::instance();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  // Both screens are closed before the base class's TearDown, so neither is still open on the
  // company when that runs.
  void TearDown() override {
    closeScreen(openSharedScreen<frmUser_Cre>());
    closeScreen(openSharedScreen<frmUser_Dis>());
    CompanyUsers::TearDown();
  }
};

// Adds two security types. Their match-name order, Data Entry and then Manager, is what the row
// counts given to chooseSecurity rest on.
class UserScreens : public UserScreensOfANewCompany {
protected:
  void SetUp() override {
    UserScreensOfANewCompany::SetUp();
    dataEntry_ = saveType("Data Entry", 1);
    manager_ = saveType("Manager", 0);
  }
  // With 0 the screen takes a new user, with another number it alters that one. The screen is
  // shared between calls, so the number is set each time, before showing, and a 0 replaces what an
  // earlier call left.
  frmUser_Cre& openEntry(int alterSno = 0) {
    frmUser_Cre& form = sharedScreen<frmUser_Cre>();
    form.setAlterSno(alterSno);
    showScreen(&form);
    return form;
  }
  frmUser_Dis& openRegister() {
    frmUser_Dis& form = sharedScreen<frmUser_Dis>();
    showScreen(&form);
    return form;
  }
  // Opens the list by typing in the security box, moves down `down` rows and takes that row.
  static void chooseSecurity(frmUser_Cre& form, int down) {
    vorn::Txt* box = form.box(3);
    box->setFocus();
    // This first Down opens the list on its first row, and each further Down moves one row. With
    // down = 1 two Downs are sent and the second row is taken.
    QTest::keyClick(box, Qt::Key_Down);
    // A failed ASSERT leaves just this helper, so the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(form.list()->isVisible());
    for (int i = 0; i < down; ++i) QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Reads the column itself, since a loaded clsAppUser gives back an empty password.
  QString storedPassword(int userSno) {
    return database_.value("SELECT User_Pass FROM GenUser_Table WHERE User_SNo = $1", {db::Value::integer(userSno)});
  }
  // Gives 0 when no user has the name: max over no rows is null, which coalesce turns into 0. The
  // tests use that 0 as "not stored".
  int userNamed(const QString& name) {
    return database_.intValue("SELECT coalesce(max(User_SNo), 0) FROM GenUser_Table WHERE User_Name = $1",
                              {db::Value::text(name)});
  }
  // Queues the Yes for the question SaveData asks, so it has to be called before SaveData. Tests
  // in which a box is refused leave it out, as the question comes after the box checks.
  void confirmSave() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }

  int dataEntry_ = 0;
  int manager_ = 0;
};

TEST_F(UserScreens, ANewUserIsStoredWithAHashedPasswordAndTheNextEntryKeepsTypeAndStatus) {
  frmUser_Cre& form = openEntry();
  EXPECT_EQ(form.Status(), 1);
  // Status counts from 1 and the options from 0, so status 1 is option 0. Clicking option 1
  // further down therefore stores status 2.
  EXPECT_TRUE(form.statusOption(0)->isChecked());
  form.box(0)->setText("Clerk One");
  form.box(1)->setText("Pass.Word1");
  form.box(2)->setText("Pass.Word1");
  chooseSecurity(form, 1);  // the list is in match-name order: Data Entry, Manager
  EXPECT_EQ(form.box(3)->text(), "Manager");
  EXPECT_EQ(form.box(3)->Tag(), QString::number(manager_));
  form.statusOption(1)->click();
  form.box(4)->setText("Clerk Full Name");
  form.box(10)->setText("clerk@example.com");
  confirmSave();
  ASSERT_TRUE(form.SaveData());

  const int number = userNamed("Clerk One");
  ASSERT_GT(number, 2);
  // Compared without regard to case, so the password is found in the column whether it was kept as
  // typed or in capitals.
  EXPECT_FALSE(storedPassword(number).contains("PASS.WORD1", Qt::CaseInsensitive));
  clsAppUser stored;
  ASSERT_TRUE(stored.Load(gCnnStr, number));
  EXPECT_TRUE(stored.Password().isEmpty());  // never read back
  // The login password matches in another case than it was typed, although the retyped box in the
  // entry has to agree in case.
  EXPECT_TRUE(stored.PasswordMatches("pass.word1"));
  // The match name is in capitals and without the space: "Clerk One" becomes "CLERKONE".
  EXPECT_EQ(stored.UserMName(), "CLERKONE");
  EXPECT_EQ(stored.SecurityType().SecSno(), manager_);
  EXPECT_EQ(stored.UserStatus(), 2);
  EXPECT_EQ(stored.FullName(), "Clerk Full Name");
  EXPECT_EQ(stored.EmailId(), "clerk@example.com");
  EXPECT_FALSE(stored.Branches());  // no allocation: nothing handed over
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenUser_Branch WHERE User_Sno = $1", {db::Value::integer(number)}),
            0);

  // The save empties these boxes for the next user. Box 3 is missing from the list because the
  // security type stays, as the status does.
  for (int i : {0, 1, 2, 4, 10}) EXPECT_TRUE(form.box(i)->text().isEmpty()) << i;
  EXPECT_EQ(form.box(3)->text(), "Manager");
  EXPECT_EQ(form.Status(), 2);
  EXPECT_TRUE(form.statusOption(1)->isChecked());
}

TEST_F(UserScreens, EveryTextBoxRefusesTheCharacterPastWhatItsColumnHolds) {
  testsupport::NoticeLog notices;
  frmUser_Cre& form = openEntry();
  // These are the lengths the boxes take, which is not the same as what a save accepts: the
  // password box holds 20 characters, while userEntryRefusal refuses a password from 16 on.
  const struct {
    int box;
    const char* what;
    int holds;
  } boxes[] = {{0, "login name", 25}, {1, "password", 20},  {4, "name of user", 25},
               {5, "address", 25},    {9, "mobile", 25},    {10, "email", 25}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.what);
    // The typing goes past the limit, so a length equal to the limit shows that the surplus was
    // dropped, and the notice must name the same number.
    EXPECT_EQ(testsupport::lengthAfterTypingPast(*form.box(c.box), c.holds), c.holds);
    EXPECT_EQ(notices.last(), QStringLiteral("Only %1 letters are kept..").arg(c.holds));
  }
}

// No confirmSave here: a refused box ends SaveData before its question, and the refusal is the one
// prompt queued. The same open screen serves each case, so the four boxes are filled anew every
// time.
TEST_F(UserScreens, SavingStopsAtTheFirstRefusedBox) {
  const struct {
    const char* password;
    const char* retyped;
    const char* securityTag;
    const char* message;
    int focusBox;
  } cases[] = {
      {"Secret", "secret", "1", "Incorrect Password..", 1},
      {"", "", "1", "Empty Password..", 1},
      {"Secret", "Secret", "0", "Invalid Security Type..", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    frmUser_Cre& form = openEntry();
    form.box(0)->setText("Clerk");
    form.box(1)->setText(c.password);
    form.box(2)->setText(c.retyped);
    form.box(3)->setText("Data Entry");
    // The tag carries the number of the chosen type. With tag "0" the entry is refused although
    // the box shows a type's name, so the text alone is not enough.
    form.box(3)->setTag(c.securityTag);
    prompts_->expect(PromptKind::Message, c.message, basekit::AnswerOk);
    EXPECT_FALSE(form.SaveData());
    EXPECT_EQ(form.focusWidget(), form.box(c.focusBox));
    EXPECT_EQ(userNamed("Clerk"), 0);
  }
}

TEST_F(UserScreens, ARefusedSaveShowsTheReasonAndKeepsTheEntries) {
  saveUser("Clerk", dataEntry_);
  frmUser_Cre& form = openEntry();
  // Differs from the stored "Clerk" in case alone, and still counts as the same name.
  form.box(0)->setText("clerk");
  form.box(1)->setText("x");
  form.box(2)->setText("x");
  form.box(3)->setText("Data Entry");
  form.box(3)->setTag(QString::number(dataEntry_));
  form.box(5)->setText("Street");
  // The order of the prompts matters: the boxes are in order, so the question comes first, and the
  // refusal follows from the save itself.
  confirmSave();
  prompts_->expect(PromptKind::Message, "Name Already Exists..", basekit::AnswerOk);
  EXPECT_FALSE(form.SaveData());
  EXPECT_EQ(form.box(0)->text(), "clerk");
  EXPECT_EQ(form.box(5)->text(), "Street");
  EXPECT_TRUE(form.isVisible());
}

TEST_F(UserScreens, AlteringShowsTheUserAndCarriesTemplatesAndBranchesThrough) {
  clsBranch second;
  second.setBranchCode("002");
  second.setBranchName("North");
  second.setBranchMName("NORTH");
  second.setBranchPrintName("North");
  const int north = second.Save(gCnnStr);
  ASSERT_GT(north, 0);
  clsAppUser user;
  user.setUserName("Agent");
  user.setPassword("Finger.1");
  user.setUserStatus(2);
  user.SecurityType().setSecSno(dataEntry_);
  // Finger n has the bit 1 << (n - 1), so the templates 2 and 3 below make 2 + 4 = 6.
  user.setFingerMask(6);
  // The length is given because the data starts with a zero byte, at which a plain C string would
  // end. The 14 bytes are 4 binary ones, the 9 of " template" and the literal's closing zero.
  const QByteArray sample("\x00\x01\xfe\xff template", 14);
  user.setTemplates({{2, sample}, {3, QByteArray(3000, 'z')}});
  clsPickList branches;
  branches.Add(second);
  user.setBranches(branches);
  ASSERT_TRUE(user.Save(gCnnStr, 0)) << user.ErrorText().toStdString();

  // Taken before the alteration and compared afterwards, to show that empty password boxes leave
  // the stored value untouched.
  const QString hash = storedPassword(user.UserSno());
  // A QPointer turns null when its object is destroyed. After the save the screen is gone, and a
  // plain reference could no longer be tested.
  QPointer<frmUser_Cre> form = &openEntry(user.UserSno());
  EXPECT_EQ(form->box(0)->text(), "Agent");
  // The stored password is never shown: left empty, it stays as it is.
  EXPECT_TRUE(form->box(1)->text().isEmpty());
  EXPECT_TRUE(form->box(2)->text().isEmpty());
  EXPECT_EQ(form->box(3)->text(), "Data Entry");
  EXPECT_EQ(form->box(3)->Tag(), QString::number(dataEntry_));
  EXPECT_TRUE(form->statusOption(1)->isChecked());
  // The one change made on the screen. Password, fingers and branches are not touched there, so
  // whatever the checks below find of them was carried through by the save.
  form->box(9)->setText("98400 00000");
  confirmSave();
  ASSERT_TRUE(form->SaveData());
  flushClosedScreens();
  EXPECT_FALSE(form);  // an alteration closes

  clsAppUser stored;
  ASSERT_TRUE(stored.Load(gCnnStr, user.UserSno()));
  EXPECT_EQ(stored.MobileNo(), "98400 00000");
  EXPECT_EQ(storedPassword(user.UserSno()), hash);
  EXPECT_TRUE(stored.PasswordMatches("Finger.1"));
  EXPECT_EQ(stored.FingerMask(), 6);
  ASSERT_EQ(stored.Templates().size(), 2u);
  EXPECT_EQ(stored.Templates()[0].Template, sample);
  EXPECT_EQ(stored.Templates()[1].Template, QByteArray(3000, 'z'));
  ASSERT_TRUE(stored.Branches());
  ASSERT_EQ(stored.Branches()->Count(), 1);
  EXPECT_EQ(stored.Branches()->Item(1).BranchSno(), north);
}

// The allocation stands wherever the login asks for a branch: a company of several branches,
// with the multi-branch switch or without it (a book upgraded with branches asks every user);
// with the switch on, in the main branch, as the menus reach users there only. The administrator
// sees it always: in another branch, in a book of one branch, and with no branch chosen at all
// (the login of a user allotted none).
TEST_F(UserScreens, BranchAllocationShowsWhereverTheLoginAsksForABranch) {
  // For a user who is no administrator the rows come down to this: with the switch on, the button
  // shows exactly in the main branch; with it off, it shows once there is a second branch. Rows
  // with a second branch have to stand after those without, since the branch stays stored for the
  // rest of the loop.
  const struct {
    bool multiBranch;
    bool isMain;
    bool secondBranch;
    bool administrator;
    bool noBranch;
    bool shown;
  } cases[] = {{true, true, false, false, false, true},   {true, false, false, false, false, false},
               {false, true, false, false, false, false}, {true, false, false, true, false, true},
               {false, true, false, true, false, true},   {true, false, false, true, true, true},
               {true, true, true, false, false, true},    {true, false, true, false, false, false},
               {false, true, true, false, false, true},   {false, false, true, false, false, true},
               {true, false, true, true, true, true}};
  // Holds on to the logged-in user while the loop puts its own in the global, which gets this one
  // back at the end.
  const auto keptUser = gCurUser;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "multi " << c.multiBranch << " main " << c.isMain << " second "
                                    << c.secondBranch << " administrator " << c.administrator << " no branch "
                                    << c.noBranch);
    // Saved at the first row that needs it; later rows find two branches and skip this.
    if (c.secondBranch && database_.intValue("SELECT count(*) FROM GenBranch") < 2) {
      clsBranch second;
      second.setBranchCode("002");
      second.setBranchName("North");
      second.setBranchMName("NORTH");
      second.setBranchPrintName("North");
      ASSERT_GT(second.Save(gCnnStr), 0);
    }
    // A new user for each case, so the access level set next changes neither the kept user nor
    // another case. Level 0 makes an administrator.
    gCurUser = std::make_shared<clsAppUser>();
    gCurUser->SecurityType().setAccessLevel(c.administrator ? 0 : 1);
    gAccSetup->setMultiBranch(c.multiBranch);
    if (c.noBranch) gBranch.reset();
    gBranch->setIsMain(c.isMain);
    frmUser_Cre& form = openEntry();
    EXPECT_EQ(form.branchButton()->isVisible(), c.shown);
    // Closed and flushed, so that the next case opens the screen anew under its own settings.
    closeScreen(&form);
    flushClosedScreens();
  }
  gCurUser = keptUser;
}

TEST_F(UserScreens, TheRegisterListsUsersByMatchNameAndEnterOpensOne) {
  // Saved first and listed last: the order comes from the match name, not from the user number.
  saveUser("zed", dataEntry_, 2);
  const int anna = saveUser("Anna", manager_);
  frmUser_Dis& form = openRegister();
  vorn::Msf& grid = *form.grid();
  // The heading is row 0, so two users make three rows.
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 1), "User Name");
  EXPECT_EQ(QStringList({grid.TextMatrix(1, 1), grid.TextMatrix(1, 2), grid.TextMatrix(1, 3)}).join('|'),
            "Anna|Manager|Active");
  EXPECT_EQ(QStringList({grid.TextMatrix(2, 1), grid.TextMatrix(2, 2), grid.TextMatrix(2, 3)}).join('|'),
            "zed|Data Entry|InActive");
  EXPECT_EQ(form.countLabel()->text(), "2  Users");

  grid.setRow(1);
  form.AlterUser();
  frmUser_Cre* entry = openSharedScreen<frmUser_Cre>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), anna);
  EXPECT_EQ(entry->box(0)->text(), "Anna");
}

TEST_F(UserScreens, AnEmptyRegisterKeepsOneEmptyRowOnWhichNothingHappens) {
  frmUser_Dis& form = openRegister();
  // The heading and one empty row; the grid keeps a row below the heading even without users.
  EXPECT_EQ(form.grid()->Rows(), 2);
  EXPECT_EQ(form.countLabel()->text(), "0  Users");
  form.AlterUser();
  form.DeleteUser();  // no question: the scripted prompts fail on any
  EXPECT_FALSE(openSharedScreen<frmUser_Cre>());
}

TEST_F(UserScreens, ARefusedDeleteShowsTheDatabaseReason) {
  const struct {
    const char* table;
    const char* reason;
  } cases[] = {{"AccLedger_Master", "Having Ledger.."}, {"AccVoucher_Master", "Having Transaction.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const int number = saveUser(QStringLiteral("User of ") + c.table, dataEntry_);
    // A row that refers to the user is what makes the database refuse the delete; each table gives
    // its own reason.
    database_.exec(QStringLiteral("INSERT INTO %1 (User_Sno) VALUES (%2)").arg(c.table).arg(number));
    frmUser_Dis& form = openRegister();
    // The register is still open from the case before, so it is loaded again to list the user just
    // saved.
    form.LoadData();
    // Column 0 holds the user number. The row is searched for because the user of the first case
    // is still listed in the second; the search starts at 1 to pass over the heading.
    for (int row = 1; row < form.grid()->Rows(); ++row)
      if (form.grid()->TextMatrix(row, 0).toInt() == number) form.grid()->setRow(row);
    prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes);
    prompts_->expect(PromptKind::Message, c.reason, basekit::AnswerOk);
    form.DeleteUser();
    EXPECT_EQ(userNamed(QStringLiteral("User of ") + c.table), number);
  }
}

TEST_F(UserScreens, DeletingTheLastRowMovesTheSelectionToTheNewLastRow) {
  saveUser("Anna", dataEntry_);
  saveUser("Bert", dataEntry_);
  frmUser_Dis& form = openRegister();
  vorn::Msf& grid = *form.grid();
  // Row 2 is the last one. After the delete just row 1 is left, and the selection has to move
  // there instead of pointing past the end.
  grid.setRow(2);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  form.DeleteUser();
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "Anna");
  EXPECT_EQ(userNamed("Bert"), 0);
}

// ---- Fingerprint enrolment from user entry ("&Finger Print", on the virtual reader) ----

using namespace thumbcap::simulator;
using testsupport::WhenShown;

// The bit of finger n is 1 << (n - 1). Both index fingers together give 64 + 2 = 66, the mask the
// tests below expect.
constexpr int RightIndex = 7;  // bit 64
constexpr int LeftIndex = 2;   // bit 2

using StoredTemplates = std::map<int, QByteArray>;  // MaskIndex -> bytes

// Keyed by finger, two sets compare equal whatever order they were enrolled or read in. A finger
// present twice would leave one entry, so a size of 2 also proves two different fingers.
StoredTemplates byMask(const basekit::UserTemplates& templates) {
  StoredTemplates rows;
  for (const basekit::UserTemplate& entry : templates) rows[entry.MaskIndex] = entry.Template;
  return rows;
}

class UserFingerPrints : public UserScreens {
protected:
  // Fills in what a save needs without using the list. Text and tag of the security box are both
  // set, since the entry check wants both.
  void typeUser(frmUser_Cre& form, const QString& name) {
    form.box(0)->setText(name);
    form.box(1)->setText("Finger.1");
    form.box(2)->setText("Finger.1");
    form.box(3)->setText("Data Entry");
    form.box(3)->setTag(QString::number(dataEntry_));
  }
  // Clicks "&Finger Print" from the status (Enter from there goes on to Save) and runs the
  // steps on the dialog.
  static void enrolFromTheScreen(frmUser_Cre& form, const std::function<void(frmFpEnrollmentDialog&)>& steps) {
    bool shown = false;
    // Has to exist before the click: the steps run while mouseClick is still under way, and the
    // check of shown right after it proves that they did.
    const WhenShown<frmFpEnrollmentDialog> enrolment([&](frmFpEnrollmentDialog& dialog) {
      shown = true;
      const ClosesAtEnd closes(dialog);
      activate(dialog);
      steps(dialog);
    });
    // Keys reach the screen only in the active window, which a closed dialog does not hand back.
    form.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    // Status 1 is option 0, hence the minus one.
    form.statusOption(form.Status() - 1)->setFocus();
    QTest::mouseClick(form.fingerPrintButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
  }
  // Flushing after the save lets a screen that closed itself after an alteration go before the
  // test reads on.
  void save(frmUser_Cre& form) {
    confirmSave();
    ASSERT_TRUE(form.SaveData());
    flushClosedScreens();
  }
  // Counts the rows themselves, so leftovers that a loaded user might not show are found too.
  int templateRows(int userSno) {
    return database_.intValue("SELECT count(*) FROM GenUser_Templates WHERE User_Sno = $1", {db::Value::integer(userSno)});
  }
  static clsAppUser stored(int userSno) {
    clsAppUser user;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(user.Load(gCnnStr, userSno));
    return user;
  }
  // A user saved through the screen with the right and left index fingers enrolled.
  int saveUserWithTwoFingers(const QString& name) {
    // This reader lives as long as the helper runs. A test that opens the dialog afterwards makes
    // its own, after this call.
    const VirtualReader reader;
    frmUser_Cre& form = openEntry();
    typeUser(form, name);
    enrolFromTheScreen(form, [&](frmFpEnrollmentDialog& dialog) {
      enrollFinger(dialog, reader, RightIndex, name + "-right");
      enrollFinger(dialog, reader, LeftIndex, name + "-left");
      press(dialog.closeButton());
    });
    save(form);
    return userNamed(name);
  }
};

TEST_F(UserFingerPrints, TheButtonStandsBesideBranchAllocationForEveryone) {
  // With the switch off and a single branch the allocation button is hidden, which shows that the
  // finger button does not depend on it.
  gAccSetup->setMultiBranch(false);
  frmUser_Cre& form = openEntry();
  EXPECT_EQ(form.fingerPrintButton()->text(), "&Finger Print");
  EXPECT_TRUE(form.fingerPrintButton()->isVisible());
  EXPECT_FALSE(form.branchButton()->isVisible());
}

TEST_F(UserFingerPrints, ANewUserIsStoredWithItsFingersAndTheNextStartsWithout) {
  const VirtualReader reader;
  frmUser_Cre& form = openEntry();
  typeUser(form, "Agent");
  enrolFromTheScreen(form, [&](frmFpEnrollmentDialog& dialog) {
    EXPECT_EQ(dialog.EnrolledFingersMask(), 0);
    enrollFinger(dialog, reader, RightIndex, "agent-right");
    enrollFinger(dialog, reader, LeftIndex, "agent-left");
    press(dialog.closeButton());
  });
  // Closing the dialog has handed the fingers to the screen; the user itself is not stored until
  // the save below.
  EXPECT_EQ(form.FingerMask(), 66);
  const StoredTemplates enrolled = byMask(form.Templates());
  ASSERT_EQ(enrolled.size(), 2u);
  save(form);

  const int agent = userNamed("Agent");
  ASSERT_GT(agent, 2);
  const clsAppUser user = stored(agent);
  EXPECT_EQ(user.FingerMask(), 66);
  EXPECT_EQ(templateRows(agent), 2);
  EXPECT_EQ(byMask(user.Templates()), enrolled);

  // The screen stays for the next user, who has no fingers of the last one.
  EXPECT_EQ(form.FingerMask(), 0);
  EXPECT_TRUE(form.Templates().empty());
  // Opened again, the dialog starts from the screen's emptied fingers and not from those it last
  // showed.
  enrolFromTheScreen(form, [&](frmFpEnrollmentDialog& dialog) {
    EXPECT_EQ(dialog.EnrolledFingersMask(), 0);
    press(dialog.closeButton());
  });
  typeUser(form, "Second");
  save(form);
  const int second = userNamed("Second");
  EXPECT_EQ(stored(second).FingerMask(), 0);
  EXPECT_EQ(templateRows(second), 0);
}

TEST_F(UserFingerPrints, AlteringShowsTheEnrolledFingersAndDeletingThemLeavesNone) {
  const int agent = saveUserWithTwoFingers("Agent");
  ASSERT_EQ(templateRows(agent), 2);

  const VirtualReader reader;
  frmUser_Cre& form = openEntry(agent);
  enrolFromTheScreen(form, [&](frmFpEnrollmentDialog& dialog) {
    EXPECT_EQ(dialog.EnrolledFingersMask(), 66);
    EXPECT_TRUE(dialog.fingerButton(RightIndex)->font().bold());
    EXPECT_TRUE(dialog.fingerButton(LeftIndex)->font().bold());
    // Pressing the button of an enrolled finger, shown in bold, takes that finger out; after both
    // the mask goes from 66 to 0 and the save removes the rows.
    press(dialog.fingerButton(RightIndex));
    press(dialog.fingerButton(LeftIndex));
    press(dialog.closeButton());
  });
  save(form);
  EXPECT_EQ(stored(agent).FingerMask(), 0);
  EXPECT_EQ(templateRows(agent), 0);
}

TEST_F(UserFingerPrints, AnEnrolmentClosedWithoutChangeKeepsTheTemplates) {
  const int agent = saveUserWithTwoFingers("Agent");
  const StoredTemplates before = byMask(stored(agent).Templates());

  const VirtualReader reader;
  frmUser_Cre& form = openEntry(agent);
  enrolFromTheScreen(form, [&](frmFpEnrollmentDialog& dialog) { press(dialog.closeButton()); });
  // Another box is changed so that the stored number proves the save took place, while the fingers
  // stay the same.
  form.box(9)->setText("98400 00000");
  save(form);
  const clsAppUser user = stored(agent);
  EXPECT_EQ(user.FingerMask(), 66);
  EXPECT_EQ(byMask(user.Templates()), before);
  EXPECT_EQ(user.MobileNo(), "98400 00000");
}

// A machine without a reader and without the simulator's settings: the screen says so at once.
TEST_F(UserFingerPrints, WithoutAReaderTheButtonSaysSoAndTheFingersStay) {
  // Without these variables the virtual reader is not offered, and no VirtualReader is made in
  // this test.
  for (const char* variable : {"FP_VIRTUAL_DEVICE_STORAGE", "FP_VIRTUAL_DEVICE", "FP_DRIVERS_WHITELIST"})
    qunsetenv(variable);
  frmUser_Cre& form = openEntry();
  typeUser(form, "Agent");
  prompts_->expect(PromptKind::Box, "No fingerprint reader detected..", basekit::AnswerOk);
  QElapsedTimer clock;
  clock.start();
  form.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
  QTest::mouseClick(form.fingerPrintButton(), Qt::LeftButton);
  // A generous bound of ten seconds: it catches a click that goes on waiting for a device, not a
  // slow machine.
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_TRUE(prompts_->wasShown("No fingerprint reader detected.."));
  EXPECT_EQ(form.FingerMask(), 0);
  EXPECT_TRUE(form.Templates().empty());
}

// The screen's access keys come before the menu bar's while the screen has the focus: Alt+F is
// "&Finger Print" here, not the menu "&Features".
TEST_F(UserFingerPrints, AltFInTheScreenEnrolsFingersInsteadOfOpeningTheFeaturesMenu) {
  const VirtualReader reader;
  frmUser_Cre& form = openEntry();
  typeUser(form, "Agent");
  form.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
  form.box(4)->setFocus();
  testsupport::letLoopRun();
  ASSERT_EQ(QApplication::focusWidget(), form.box(4));
  bool shown = false;
  const WhenShown<frmFpEnrollmentDialog> enrolment([&](frmFpEnrollmentDialog& dialog) {
    shown = true;
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    press(dialog.closeButton());
  });
  testsupport::typeKeys("{Alt+F}");
  // The keys pass through the event loop, so the dialog may come a little later; up to two seconds
  // are allowed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
}

// ---- end of fingerprint enrolment from user entry ----

// A new company holds no security type: the user entry says how to make one instead of
// opening an empty list.
TEST_F(UserScreensOfANewCompany, AnEmptySecurityTypeListSaysHowToMakeOne) {
  frmUser_Cre& form = sharedScreen<frmUser_Cre>();
  form.setAlterSno(0);
  showScreen(&form);
  testsupport::letLoopRun();
  prompts_->expect(PromptKind::Message, NoSecurityTypeText, basekit::AnswerOk);
  // Three Enters leave name, password and retyped password; the fourth, in the security box, asks
  // for the list and brings the message instead.
  testsupport::typeKeys("Clerk{Enter}pw{Enter}pw{Enter}{Enter}");
  // Nothing pending means that the queued message was really shown.
  EXPECT_EQ(prompts_->pending(), QStringList());
  EXPECT_FALSE(form.list()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), form.box(3));
}

TEST_F(UserScreens, EnterOnceTooOftenAfterASaveNeitherCrashesNorSavesTwice) {
  openEntry();
  testsupport::letLoopRun();
  // Queued before the typing, because the question comes up while the keys are still being sent.
  confirmSave();
  // The D in the security box picks "Data Entry".
  testsupport::typeKeys("Clerk Two{Enter}Pass.Word1{Enter}Pass.Word1{Enter}D{Enter}");
  // Presses Enter until the user is stored, so the test need not know how many boxes lie between
  // the security type and the save.
  ASSERT_TRUE(testsupport::enterUntil([&] { return userNamed("Clerk Two") > 0; }));
  // The extra Enter lands in the emptied name box of the next entry, which refuses it.
  prompts_->expect(PromptKind::Message, "Empty UserName..", basekit::AnswerOk);
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenUser_Table WHERE User_Name = 'Clerk Two'"), 1);
  EXPECT_NE(openSharedScreen<frmUser_Cre>(), nullptr) << "the entry stays for the next user";
}

}  // namespace
