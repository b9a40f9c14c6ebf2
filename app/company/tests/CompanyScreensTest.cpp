// The company screens driven offscreen inside the main window: selection and opening, entry
// with its financial-year boxes, alteration and delete, and the change of period.
#include <algorithm>
#include <functional>
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include "notice_log.h"
#include "company_versions.h"
#include "Men.h"
#include "company_versions.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "Msf.h"
#include "frmAccDayBook.h"
#include "frmLedgerVoucher.h"
#include "frmTrialBalance.h"
#include "report_openers.h"
#include "command_dispatcher.h"
#include "company_fixture.h"
#include "company_opening.h"
#include "key_driver.h"
#include "frmChangePeriod.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "ProgBar.h"
#include "shell/Mdi.h"
#include "shell/MdiMen.h"
#include "shell/globals.h"
#include "shell/screen_host.h"
#include "title_strip.h"
#include "company_versions.h"
#include "password_hash.h"

namespace {

using testsupport::PromptKind;

// Offsets from this day recur below: +30 is 45413, 1 May 2024; +364 is 45747, 31 March 2025, the
// last day of the year; +365 is the first day of the next year.
const core::DayNumber April2024 = 45383;  // 1 April 2024, the start of the stored company

// The main window is one instance shared by the tests, so whatever a test shows or sets in the
// shell globals has to be undone in TearDown, or the next test starts with it.
class CompanyScreens : public CompanyTest {
protected:
  void SetUp() override {
    CompanyTest::SetUp();
    Mdi& main = Mdi::instance();
    main.show();
    main.activateWindow();
    // Qt gives keyboard focus only inside an active window, so the hasFocus checks and the keys
    // sent to the focused box would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  // The screens go first and settle runs their pending deletions while the globals are still set;
  // only then are the user and the settings keys cleared, and the base fixture finishes last.
  void TearDown() override {
    closeOtherScreens();
    settle();
    gUserSno = 0;
    gCurUser.reset();
    gMsfSettingsKey.clear();
    gEdSettingsKey.clear();
    CompanyTest::TearDown();
  }

  // Company 7 with its database, stored as company entry does; nothing is open afterwards.
  void storeSeventh() {
    // Save makes both the register row and the database col_24_007. The assertion on it leaves
    // this helper only, not the calling test, so after a failed save the record is not reset and
    // the test runs on.
    fillCompany(*gCompany, 7, 2024, "Seventh Lenders");
    ASSERT_TRUE(gCompany->Save()) << gCompany->SQLError().toStdString();
    // The record and the connection string are cleared together, so a test that later finds them
    // filled knows that an opening filled them and not this save.
    gCompany.reset();
    gCnnStr.clear();
  }
  // Goes straight to company::openCompany, past the selection list, for tests whose subject begins
  // with company 7 already open. It needs storeSeventh, or an equal save, to have run first.
  void openSeventh() {
    ASSERT_TRUE(company::openCompany({7, "Col_24_007", company::MainVersion, false}, nullptr, nullptr, [] { return true; }));
  }

  // Hands back the screen it was given once the events of showing it are handled, so a test can
  // show and name a screen in one statement and find its first focus already placed.
  template <class Screen>
  Screen& show(Screen& screen) {
    showScreen(&screen);
    settle();
    return screen;
  }
  // processEvents called outside an event loop does not carry out deleteLater, so the deferred
  // deletions are sent by name between two rounds: the first lets screens ask to be deleted, the
  // last handles what their going posted.
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // Selecting everything first makes the typed text replace what the box holds. The keys go to the
  // given box itself, unlike testsupport::typeKeys, which is given no box and relies on the focus
  // set before it.
  static void type(vorn::Txt* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void enter(vorn::Txt* box) { QTest::keyClick(box, Qt::Key_Return); }
  // Names come in the order the windows were created. The menu's own window is left out, so an
  // empty list means that no screen is open, and a sub-window whose widget has already gone is
  // skipped.
  static QStringList openScreens() {
    QStringList names;
    for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() != QLatin1String("MdiMen")) names << sub->widget()->objectName();
    return names;
  }
  // The names the selection list shows, in its order.
  static QStringList listed(vorn::Sel* list) {
    QStringList names;
    // Reads the model behind the first table view inside the list, so rows scrolled out of sight
    // count too. The list must contain such a view, as the pointer is used unchecked.
    const QAbstractItemModel* model = list->findChild<QTableView*>()->model();
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString().trimmed();
    return names;
  }
  // Counts hidden companies as well as visible ones.
  int registerCount() { return value("zavcol", "SELECT count(*) FROM Company").toInt(); }
};

TEST_F(CompanyScreens, SelectionListsVisibleCompaniesAndCtrlF10TheHiddenOnes) {
  storeSeventh();
  addRegisterRow(3, "Another Finance");
  // The last argument stores the row as hidden, which is why this company is missing from the
  // first list below and stands alone in the second.
  addRegisterRow(4, "Quiet Holdings", true);
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  selection.companyBox()->setFocus();
  settle();
  ASSERT_TRUE(selection.list()->isVisible());
  EXPECT_EQ(listed(selection.list()), (QStringList{"Another Finance", "Seventh Lenders"}));

  // The key swaps the list instead of adding to it: the two visible names go and the one hidden
  // name takes their place.
  QTest::keyClick(selection.companyBox(), Qt::Key_F10, Qt::ControlModifier);
  settle();
  EXPECT_EQ(listed(selection.list()), (QStringList{"Quiet Holdings"}));
}

TEST_F(CompanyScreens, ARegisterOfHiddenCompaniesOnlyStillShowsItsEmptyList) {
  storeSeventh();
  // The register keeps its one row and only the visible list becomes empty. A register that cannot
  // list anything at all gives way to company entry instead, as a later test shows.
  exec("zavcol", "UPDATE Company SET c_Hide = true");
  // The row was changed by SQL behind the program's back, so the lists are asked to be read again.
  gReloadLists = true;
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  selection.companyBox()->setFocus();
  settle();
  EXPECT_FALSE(gReloadLists) << "activation takes the reload request down";
  ASSERT_EQ(openScreens(), QStringList{"frmCompany_Sel"}) << "no way to creation while hidden companies exist";
  EXPECT_EQ(listed(selection.list()), QStringList());
  QTest::keyClick(selection.companyBox(), Qt::Key_F10, Qt::ControlModifier);
  settle();
  EXPECT_EQ(listed(selection.list()), (QStringList{"Seventh Lenders"}));
}

TEST_F(CompanyScreens, CtrlCOpensTheYearBoxesOfAnAlterationToTheFirstBuiltInUserOnly) {
  // No database is stored for this test: the year start is put on the record in memory and the
  // alteration number is given to the screen by hand.
  gCompany->setYearFrom(April2024);
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setAlterSno(7);
  ASSERT_FALSE(entry.box(4)->isEnabled());
  // User 2 tries first, while the boxes are still shut. After user 1 has opened them, a check that
  // user 2 cannot would prove nothing.
  for (int user : {2, 1}) {
    gUserSno = user;
    entry.box(1)->setFocus();
    QTest::keyClick(entry.box(1), Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(entry.box(4)->isEnabled(), user == 1) << user;
    EXPECT_EQ(entry.box(6)->isEnabled(), user == 1) << user;
    EXPECT_EQ(entry.box(4)->hasFocus(), user == 1) << user;
  }
}

TEST_F(CompanyScreens, ChoosingACompanyOpensItAndHandsOverToLogin) {
  storeSeventh();
  addRegisterRow(3, "Another Finance");
  // Plays a screen left over from the company open before; the opening has to close it, which the
  // last check of this test looks for.
  auto* other = new QWidget;
  other->setObjectName("frmOther");
  showScreen(other);
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  int logins = 0;
  // Runs where the login would come and counts its calls. ++logins > 0 is true from the first
  // call, so the opening goes on, and the count of 1 checked below shows it was asked once.
  selection.setLoginStep([&] { return ++logins > 0; });
  // The first letters are enough: Enter takes the company the list has found for them, here
  // Seventh Lenders.
  type(selection.companyBox(), "sev");
  enter(selection.companyBox());
  settle();

  EXPECT_EQ(logins, 1);
  EXPECT_EQ(gCompany->No(), 7);
  EXPECT_EQ(gCompany->Name(), "Seventh Lenders");
  EXPECT_EQ(gCompany->YearFrom(), April2024);
  EXPECT_EQ(gCnnStr, gCompany->Cnnstr());
  EXPECT_TRUE(gCnnStr.contains("col_24_007", Qt::CaseInsensitive)) << gCnnStr.toStdString();
  // Both settings keys end in the company's name, so each company keeps its own settings.
  EXPECT_EQ(gMsfSettingsKey, "ZavCol\\MsfSettings\\Seventh Lenders");
  EXPECT_EQ(gEdSettingsKey, "ZavCol\\EdSettings\\Seventh Lenders");
  EXPECT_EQ(Mdi::instance().titleStrip()->companyName(), "Seventh Lenders");
  EXPECT_EQ(Mdi::instance().titleStrip()->periodText(), "01/04/2024 To 31/03/2025");
  EXPECT_FALSE(openScreens().contains("frmOther")) << "the screens of the company open before are closed";
}

TEST_F(CompanyScreens, CtrlUMakesTheNextOpeningRebuildTheDatabase) {
  storeSeventh();
  // The book is already at the current version, so an ordinary opening builds nothing. The missing
  // function serves as the mark: it can only be back at the end if the database was rebuilt.
  exec("col_24_007", "DROP FUNCTION Stp_GenSetupDisplay");
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  selection.setLoginStep([] { return true; });
  selection.companyBox()->setFocus();
  QTest::keyClick(selection.companyBox(), Qt::Key_U, Qt::ControlModifier);
  // The key by itself rebuilds nothing; it leaves a request that the next opening finds and takes
  // down.
  EXPECT_TRUE(gForceUpgrade);
  type(selection.companyBox(), "sev");
  enter(selection.companyBox());
  settle();

  EXPECT_FALSE(gForceUpgrade) << "the rebuild consumes the request";
  EXPECT_EQ(gCompany->No(), 7);
  EXPECT_EQ(value("col_24_007", "SELECT count(*) FROM pg_proc WHERE proname = 'stp_gensetupdisplay'").toInt(), 1);
  EXPECT_EQ(value("col_24_007", "SELECT C_Version FROM GenCompany").toInt(), company::CurrentVersion);
}

// An older book chosen in the list upgrades under the user's eyes: the list stays in view,
// each step is named in the user's words and the bar moves on to its end.
TEST_F(CompanyScreens, AnUpgradeShowsItsStepsUnderAMovingBarWithTheListInView) {
  storeSeventh();
  // Stamps the book as older than the current version, which is what makes the opening upgrade it.
  exec("col_24_007", "UPDATE GenCompany SET C_Version = 81");
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  selection.setLoginStep([] { return true; });
  QStringList steps;
  QList<int> values;
  bool listShown = true;
  // The slot runs inside the upgrade each time the bar's value changes, so it sees the label and
  // the list as the user does at that moment. A step that leaves the value unchanged is not
  // recorded. The lambda holds references to locals of this test, so the bar must not move after
  // the test ends.
  QObject::connect(selection.progressBar(), &QProgressBar::valueChanged, &selection, [&](int percent) {
    values << percent;
    steps << selection.stepLabel()->text();
    // Once false it stays false, so a single moment without the open list is enough to fail the
    // check at the end.
    listShown = listShown && selection.list()->isVisible() && selection.list()->ListOpen();
  });
  type(selection.companyBox(), "sev");
  enter(selection.companyBox());
  settle();

  EXPECT_EQ(value("col_24_007", "SELECT C_Version FROM GenCompany").toInt(), company::CurrentVersion);
  EXPECT_TRUE(listShown);
  // Stops the test when too few values came: the order check would mean little then, and last()
  // needs a list that is not empty.
  ASSERT_GT(values.size(), 10);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.last(), 100);
  EXPECT_TRUE(steps.contains("Copying your records..")) << steps.join(" | ").toStdString();
  EXPECT_TRUE(steps.contains("Loans: checking names and codes..")) << steps.join(" | ").toStdString();
  EXPECT_FALSE(selection.progressBar()->isVisible()) << "the bar goes once the upgrade is done";
}

// The opening reads the company's row ahead of its upgrade; the alteration that follows must see
// the row as the upgrade left it, not take its own company for another desk's change.
class CompanyAlteredAfterUpgrade : public CompanyScreens {
protected:
  // Opens company 7 through the list, as a desk does, then alters its password by keys.
  void openAndAlterPassword() {
    frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
    // The login step also sets the user, as a real login would. User 2 is the one the delete test
    // below lets through where user 0 and user 5 are denied.
    selection.setLoginStep([] {
      gUserSno = 2;
      return true;
    });
    type(selection.companyBox(), "sev");
    enter(selection.companyBox());
    settle();
    ASSERT_EQ(gCompany->No(), 7);
    // Makes sure that the opening did bring the book to the current version before the alteration
    // starts; otherwise the save below would not be tested against a row changed since it was
    // read.
    ASSERT_EQ(value("col_24_007", "SELECT C_Version FROM GenCompany").toInt(), company::CurrentVersion);

    commandRows().at(QStringLiteral("mComp_Alt"))();
    settle();
    frmCompany_Cre& entry = sharedScreen<frmCompany_Cre>();
    entry.setLoginStep([] { return true; });
    entry.box(18)->setFocus();
    // The focus starts in the password box; the first Enter moves on to the confirmation, where
    // the same text is typed again, and Alt+S saves.
    testsupport::typeKeys("New Secret{Enter}New Secret{Enter}{Alt+S}");
    settle();
    EXPECT_EQ(prompts->pending(), QStringList());
    EXPECT_FALSE(openScreens().contains("frmCompany_Cre")) << "a save closes the screen";
    // The password is kept in the company's own row and in the register, so both are read back.
    // They are compared through passwordMatches because the stored form is not the typed text.
    EXPECT_TRUE(basekit::passwordMatches(value("col_24_007", "SELECT C_Pass FROM GenCompany").toString(), "New Secret"));
    EXPECT_TRUE(basekit::passwordMatches(value("zavcol", "SELECT c_Pass FROM Company WHERE c_No = 7").toString(),
                                         "New Secret"));
  }
};

TEST_F(CompanyAlteredAfterUpgrade, AnOlderBookSavesAtTheFirstTry) {
  storeSeventh();
  // The upgrade comes from an old stamp here. The next test reaches the same rebuild at the
  // current version, through the request alone.
  exec("col_24_007", "UPDATE GenCompany SET C_Version = 81");
  openAndAlterPassword();
}

TEST_F(CompanyAlteredAfterUpgrade, ARebuildAskedWithCtrlUSavesAtTheFirstTry) {
  storeSeventh();
  // Sets directly what Ctrl+U sets on the selection screen.
  gForceUpgrade = true;
  openAndAlterPassword();
}

TEST_F(CompanyScreens, InsertAndAnEmptyRegisterGiveWayToCompanyEntry) {
  // No register yet: the selection cannot list anything and gives way to creation as soon as
  // its box takes the focus.
  show(sharedScreen<frmCompany_Sel>());
  settle();
  EXPECT_EQ(openScreens(), QStringList{"frmCompany_Cre"});
  // The entry screen has to be closed, and its deletion carried out, before the second half, or it
  // would still be in the list of open screens compared there.
  closeOtherScreens();
  settle();

  storeSeventh();
  frmCompany_Sel& selection = show(sharedScreen<frmCompany_Sel>());
  selection.companyBox()->setFocus();
  settle();
  // With a company in the register the selection stays open, so the change to company entry below
  // is the work of the Insert key.
  ASSERT_EQ(openScreens(), QStringList{"frmCompany_Sel"});
  QTest::keyClick(selection.companyBox(), Qt::Key_Insert);
  settle();
  EXPECT_EQ(openScreens(), QStringList{"frmCompany_Cre"});
}

TEST_F(CompanyScreens, EntryMovesTheWholeFinancialYearAndBoundsBooksFrom) {
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  vorn::Txt* start = entry.box(4);
  vorn::Txt* end = entry.box(5);
  vorn::Txt* books = entry.box(6);

  // A date inside a year moves the year to its start.
  type(start, "15/06/2024");
  enter(start);
  EXPECT_EQ(start->text(), "01/04/2024");
  EXPECT_EQ(end->text(), "31/03/2025");
  EXPECT_EQ(books->text(), "01/04/2024");

  // A year start typed and left: the end and books-from follow.
  type(start, "01/04/2023");
  // Leaves the box with Tab where the step above used Enter; both ways of leaving must move the
  // rest of the year.
  QTest::keyClick(start, Qt::Key_Tab);
  settle();
  EXPECT_EQ(end->text(), "31/03/2024");
  EXPECT_EQ(books->text(), "01/04/2023");

  // The year now runs from 01/04/2023 to 31/03/2024. Its first and last day are accepted, and the
  // day before the first and the day after the last are refused, so both bounds belong to the
  // year.
  struct Case {
    QString typed;
    bool accepted;
  } cases[] = {{"01/04/2023", true}, {"31/03/2024", true}, {"31/03/2023", false}, {"01/04/2024", false}};
  for (const Case& c : cases) {
    if (!c.accepted) prompts->expect(PromptKind::Message, "Invalid Books From..", basekit::AnswerOk);
    // setText puts the date in without keys and the check is called directly, so each case tests
    // the check alone. A refused date is replaced by the start of the year, 01/04/2023.
    books->setText(c.typed);
    EXPECT_EQ(entry.CheckField(6), c.accepted) << c.typed.toStdString();
    EXPECT_EQ(books->text(), c.accepted ? c.typed : QString("01/04/2023")) << c.typed.toStdString();
  }
}

TEST_F(CompanyScreens, EntryNumberBoxRefusesATakenNumberAndRefillsAnEmptyOne) {
  storeSeventh();
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  vorn::Txt* number = entry.box(0);
  // Company 7 exists, yet 1 is offered: the screen proposes the lowest free number, not the one
  // after the highest.
  EXPECT_EQ(number->text(), "1");

  prompts->expect(PromptKind::Message, "Company No.7 is Seventh Lenders: choose another number..", basekit::AnswerOk);
  type(number, "7");
  // The refusal names the company that holds the number and puts the offered number back in the
  // box.
  EXPECT_FALSE(entry.CheckField(0));
  EXPECT_EQ(number->text(), "1");

  // An emptied box is not an error: the check fills in the free number again and passes without a
  // message.
  number->setText(QString());
  EXPECT_TRUE(entry.CheckField(0));
  EXPECT_EQ(number->text(), "1");

  testsupport::NoticeLog notices;
  type(number, "123");
  EXPECT_EQ(number->text(), "12") << "a third digit cannot be typed";
  EXPECT_EQ(notices.last(), "Only 2 letters are kept..");
}

// The number offered is asked of the server like a typed one: a database left by a restore holds
// its number, and a number another desk takes while the screen is open is refused at Enter.
TEST_F(CompanyScreens, EntryChecksTheNumberItOffersAsItChecksATypedOne) {
  // This database has no row in the register, and its year differs from the one used below; its
  // number still counts as taken.
  exec("postgres", "CREATE DATABASE col_23_001");
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  vorn::Txt* number = entry.box(0);
  EXPECT_EQ(number->text(), "2") << "col_23_001 holds 1";

  // A record separate from gCompany, as another desk would have. Its save takes number 2 after the
  // screen has already offered it.
  clsGenCompany otherDesk;
  fillCompany(otherDesk, 2, 2024, "Second Lenders");
  ASSERT_TRUE(otherDesk.Save()) << otherDesk.SQLError().toStdString();
  prompts->expect(PromptKind::Message, "Company No.2 is Second Lenders: choose another number..", basekit::AnswerOk);
  number->setFocus();
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_EQ(QApplication::focusWidget(), number);
  EXPECT_EQ(number->text(), "3") << "the next free number is offered instead";
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(1)) << "a free number is taken";

  // Opened again after the screen closed: the number offered passes the same check.
  closeOtherScreens();
  settle();
  frmCompany_Cre& again = show(sharedScreen<frmCompany_Cre>());
  EXPECT_EQ(again.box(0)->text(), "3");
}

TEST_F(CompanyScreens, CreationStoresTheCompanyOpensItAndLogsIn) {
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  int logins = 0;
  entry.setLoginStep([&] { return ++logins > 0; });
  entry.box(0)->setText("5");
  entry.box(1)->setText("Fifth Capital");
  entry.box(3)->setText("Fifth Capital Ltd");
  entry.box(4)->setText("01/04/2024");
  // The texts are set without typing, so the box's own check does not run to work out the day
  // number. The tags are therefore filled by hand: 45383 for the start and for books-from, 45747
  // for the end.
  entry.box(4)->setTag(QString::number(April2024));
  entry.box(5)->setTag(QString::number(April2024 + 364));
  entry.box(6)->setText("01/04/2024");
  entry.box(6)->setTag(QString::number(April2024));
  entry.box(18)->setText("Se-cret");
  // The confirmation differs from the password in capitals and in the hyphen and the save still
  // takes it. The stored password then also matches se-cret, so capitals do not count there
  // either.
  entry.box(19)->setText("SECRET");
  ASSERT_TRUE(entry.SaveCompany()) << gCompany->SQLError().toStdString();
  settle();

  EXPECT_EQ(logins, 1);
  // The number 5 and the year start 01/04/2024 together give the database its name.
  EXPECT_TRUE(databaseExists("col_24_005"));
  EXPECT_EQ(value("zavcol", "SELECT c_Name FROM Company WHERE c_No = 5").toString(), "Fifth Capital");
  EXPECT_EQ(gCompany->No(), 5);
  EXPECT_TRUE(basekit::passwordMatches(gCompany->Password(), "se-cret"));
  EXPECT_EQ(Mdi::instance().titleStrip()->companyName(), "Fifth Capital");
  EXPECT_FALSE(openScreens().contains("frmCompany_Cre"));
}

TEST_F(CompanyScreens, ACreationTheRegisterRefusesIsReportedAndKeepsTheScreenAndTheOpenCompany) {
  storeSeventh();
  openSeventh();
  const QString cnn = gCnnStr;
  // Without this function the register cannot take the new row. The failure comes when the new
  // database has been made, so the save has to remove that database again.
  exec("zavcol", "DROP FUNCTION Stp_CompanyInsert");
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setLoginStep([] { return true; });
  // The name is worked out from the year start the screen offers and the number 1, the lowest free
  // one. Lower case is needed because the server lists the database in that form.
  const QString database = clsGenCompany::MakeFileName(entry.box(4)->Tag().toInt(), 1).toLower();
  type(entry.box(1), "Fifth Capital");
  enter(entry.box(1));

  // Tab from the last box moves the focus to Save, which saves at once.
  prompts->expect(PromptKind::Message, "stp_companyinsert", basekit::AnswerOk);
  entry.box(20)->setFocus();
  QTest::keyClick(entry.box(20), Qt::Key_Tab);
  settle();
  EXPECT_EQ(prompts->pending(), QStringList()) << "the refusal is shown";
  EXPECT_EQ(openScreens(), QStringList{"frmCompany_Cre"});
  EXPECT_EQ(entry.box(1)->text(), "Fifth Capital");
  EXPECT_FALSE(databaseExists(database)) << "the new database belongs to no company and goes again";
  EXPECT_EQ(registerCount(), 1);
  // The failed creation must not have touched the company that was open: its number and its
  // connection string are as before.
  EXPECT_EQ(gCompany->No(), 7);
  EXPECT_EQ(gCnnStr, cnn);
}

TEST_F(CompanyScreens, EntryStepsOverEmptyAddressLinesAndHelpsWithTheYearStart) {
  gReloadLists = true;
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  EXPECT_FALSE(gReloadLists) << "activation takes the reload request down";
  entry.box(4)->setFocus();
  settle();
  // Help belongs to the box that has the focus: it appears on entering the year start and is empty
  // again in the address lines below.
  EXPECT_EQ(entry.helpText(), "Financial Year should be start from April 1..");

  // A filled line leads to the next one, from box 7 to box 8. Enter in the empty box 8 skips the
  // address lines left and lands in box 12, the phone.
  type(entry.box(7), "12 Main Road");
  enter(entry.box(7));
  EXPECT_TRUE(entry.box(8)->hasFocus());
  EXPECT_EQ(entry.helpText(), "");
  enter(entry.box(8));
  EXPECT_TRUE(entry.box(12)->hasFocus()) << "an empty line ends the address";
}

TEST_F(CompanyScreens, EscOnAStartedCreationAsksBeforeDroppingWhatWasTyped) {
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  type(entry.box(1), "Fifth Capital");
  // No leaves the screen and the typed name in place, and a second Esc asks again. Yes then closes
  // the screen.
  prompts->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  QTest::keyClick(entry.box(1), Qt::Key_Escape);
  settle();
  ASSERT_EQ(openScreens(), QStringList{"frmCompany_Cre"});
  EXPECT_EQ(entry.box(1)->text(), "Fifth Capital");
  prompts->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  QTest::keyClick(entry.box(1), Qt::Key_Escape);
  settle();
  EXPECT_EQ(openScreens(), QStringList());
  EXPECT_EQ(prompts->pending(), QStringList());
}

TEST_F(CompanyScreens, EveryTextBoxRefusesTheCharacterPastWhatItsRegisterColumnHolds) {
  testsupport::NoticeLog notices;
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  // Each row gives the box number, a name for the failure trace, and the number of letters the box
  // must keep. The number also appears in the notice, so a box with the wrong limit fails twice.
  const struct {
    int box;
    const char* what;
    int holds;
  } boxes[] = {{1, "name", 40},     {2, "alias", 40},       {3, "print name", 40}, {7, "address", 40},
               {12, "phone", 40},   {13, "TIN caption", 20}, {14, "TIN", 50},      {15, "CST caption", 20},
               {16, "CST", 50},     {18, "password", 20}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.what);
    // Types past the limit and gets back the length that stayed, so a box that keeps fewer letters
    // than its column holds fails as well as one that keeps more.
    EXPECT_EQ(testsupport::lengthAfterTypingPast(*entry.box(c.box), c.holds), c.holds);
    EXPECT_EQ(notices.last(), QStringLiteral("Only %1 letters are kept..").arg(c.holds));
  }
}

TEST_F(CompanyScreens, AlterationUpdatesBothRowsAndKeepsTheGroupFlag) {
  storeSeventh();
  openSeventh();
  exec("zavcol", "UPDATE Company SET c_Group = true");
  // The flag is set in the register by SQL and on the open record by hand, so the two agree before
  // the save is asked to keep it.
  gCompany->setIsGroup(true);
  // Gives the open company a working period that starts on 1 May, different from its own start, so
  // the last check can see the save put it back to 1 April.
  gCompany->setYearFrom(April2024 + 30);
  gUserSno = 2;

  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setLoginStep([] { return true; });
  entry.setAlterSno(gCompany->No());
  EXPECT_EQ(entry.box(1)->text(), "Seventh Lenders");
  EXPECT_FALSE(entry.box(0)->isEnabled());

  // Re-entering the stored name leaves the print name alone; a new name is copied into it.
  entry.box(3)->setText("Printed Seventh");
  // Differs from the stored name only in its capitals, which counts as the same name; the print
  // name typed above therefore survives.
  entry.box(1)->setText("seventh lenders");
  EXPECT_TRUE(entry.CheckField(1));
  EXPECT_EQ(entry.box(3)->text(), "Printed Seventh");
  entry.box(1)->setText("Seventh Bank");
  EXPECT_TRUE(entry.CheckField(1));
  EXPECT_EQ(entry.box(3)->text(), "Seventh Bank");

  ASSERT_TRUE(entry.SaveCompany()) << gCompany->SQLError().toStdString();
  EXPECT_EQ(value("zavcol", "SELECT c_Name || '/' || c_Group FROM Company").toString(), "Seventh Bank/true");
  EXPECT_EQ(value("col_24_007", "SELECT C_Name || '/' || C_PrintName FROM GenCompany").toString(),
            "Seventh Bank/Seventh Bank");
  EXPECT_EQ(registerCount(), 1);
  EXPECT_EQ(gCompany->YearFrom(), April2024) << "the working period goes back to the company's own";
}

TEST_F(CompanyScreens, AConfirmationWithoutItsPasswordIsRefusedAndTheStoredPasswordKept) {
  // Saves the company here instead of through storeSeventh because the record needs a password
  // before it is stored.
  fillCompany(*gCompany, 7, 2024, "Seventh Lenders");
  gCompany->setPassword(clsGenCompany::StoredPassword("Secret"));
  ASSERT_TRUE(gCompany->Save()) << gCompany->SQLError().toStdString();
  // The stored form is kept to compare it letter by letter at the end; a password hashed anew
  // could match the same text and still differ.
  const QString stored = gCompany->Password();
  gCompany.reset();
  gCnnStr.clear();
  openSeventh();
  gUserSno = 2;
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setLoginStep([] { return true; });
  entry.setAlterSno(gCompany->No());
  // The stored password is never shown; the confirmation typed without a password.
  EXPECT_TRUE(entry.box(18)->text().isEmpty());
  EXPECT_TRUE(entry.box(19)->text().isEmpty());
  entry.box(18)->setFocus();
  testsupport::typeKeys("{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), entry.box(19));
  entry.box(19)->clear();
  prompts->expect(PromptKind::Message, "Password doesn't match..", basekit::AnswerOk);
  // This is the right password, but typed in the confirmation alone. It is refused because the
  // password box is empty, and the focus stays where it was.
  testsupport::typeKeys("Secret{Enter}");
  EXPECT_TRUE(prompts->pending().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), entry.box(19));
  // The save makes the same check itself, so calling it without passing through the box is refused
  // too and neither row changes.
  prompts->expect(PromptKind::Message, "Password doesn't match..", basekit::AnswerOk);
  EXPECT_FALSE(entry.SaveCompany());
  EXPECT_TRUE(prompts->pending().isEmpty());
  EXPECT_EQ(value("zavcol", "SELECT c_Pass FROM Company WHERE c_No = 7").toString(), stored);
  EXPECT_EQ(value("col_24_007", "SELECT C_Pass FROM GenCompany").toString(), stored);
  // Both left empty: the alteration keeps the stored password.
  entry.box(19)->clear();
  // With both boxes empty there is nothing to confirm: the check passes and the save writes the
  // other fields around the old password.
  EXPECT_TRUE(entry.CheckField(19));
  ASSERT_TRUE(entry.SaveCompany()) << gCompany->SQLError().toStdString();
  EXPECT_EQ(value("zavcol", "SELECT c_Pass FROM Company WHERE c_No = 7").toString(), stored);
  EXPECT_EQ(value("col_24_007", "SELECT C_Pass FROM GenCompany").toString(), stored);
}

TEST_F(CompanyScreens, ARefusedAlterationIsReportedAndLeavesTheOpenCompanyAsItWas) {
  storeSeventh();
  openSeventh();
  // A save that succeeds sets the period back to the company's own start, so finding 1 May still
  // here afterwards shows that the refused one changed nothing on the open record.
  gCompany->setYearFrom(April2024 + 30);  // a working period of its own
  gUserSno = 2;
  exec("zavcol", "DROP FUNCTION Stp_CompanyUpdate");
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setLoginStep([] { return true; });
  entry.setAlterSno(gCompany->No());
  entry.box(1)->setText("Seventh Bank");
  prompts->expect(PromptKind::Message, "stp_companyupdate", basekit::AnswerOk);
  EXPECT_FALSE(entry.SaveCompany());
  settle();
  EXPECT_EQ(openScreens(), QStringList{"frmCompany_Cre"});
  EXPECT_EQ(entry.box(1)->text(), "Seventh Bank");
  EXPECT_EQ(gCompany->Name(), "Seventh Lenders");
  EXPECT_EQ(gCompany->YearFrom(), April2024 + 30);
  // The register refused the change, yet the company's own row is checked as well: the new name
  // has to reach both rows or neither.
  EXPECT_EQ(value("col_24_007", "SELECT C_Name FROM GenCompany").toString(), "Seventh Lenders");
}

TEST_F(CompanyScreens, DeleteNeedsTheAnswerAndTheRightThenDropsTheCompany) {
  storeSeventh();
  openSeventh();
  frmCompany_Cre& entry = show(sharedScreen<frmCompany_Cre>());
  entry.setAlterSno(gCompany->No());

  // A logged-in user whose rights record grants nothing, as opposed to the case before any login,
  // where there is no record at all.
  auto noRights = std::make_shared<clsAppUser>();
  noRights->setUserSno(5);
  struct Case {
    const char* what;
    int user;
    std::shared_ptr<clsAppUser> current;
    int answer;
    bool denied;
  } refusals[] = {
      {"answered No", 2, nullptr, basekit::AnswerNo, false},
      {"before any login", 0, nullptr, basekit::AnswerYes, true},
      {"a user without the right", 5, noRights, basekit::AnswerYes, true},
  };
  for (const Case& c : refusals) {
    gUserSno = c.user;
    gCurUser = c.current;
    // The question comes before the check of the right, so the two denied cases answer Yes first
    // and then meet the refusal. A No ends the matter without that second message.
    prompts->expect(PromptKind::Message, "Are you sure to Delete..?", c.answer);
    if (c.denied) prompts->expect(PromptKind::Message, "Access Denied..", basekit::AnswerOk);
    entry.box(1)->setFocus();
    QTest::keyClick(entry.box(1), Qt::Key_D, Qt::AltModifier);
    settle();
    EXPECT_TRUE(databaseExists("col_24_007")) << c.what;
    EXPECT_EQ(registerCount(), 1) << c.what;
    EXPECT_EQ(openScreens(), QStringList{"frmCompany_Cre"}) << c.what;
  }

  gUserSno = 2;
  // User 2 has no rights record here and may still delete, so the right comes from the user number
  // itself.
  gCurUser.reset();
  prompts->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes);
  entry.box(1)->setFocus();
  QTest::keyClick(entry.box(1), Qt::Key_D, Qt::AltModifier);
  settle();
  EXPECT_FALSE(databaseExists("col_24_007"));
  EXPECT_EQ(registerCount(), 0);
  EXPECT_TRUE(openScreens().isEmpty());
  // Deleting the open company also closes it: the record holds no period and the title strip shows
  // no name.
  EXPECT_EQ(gCompany->YearFrom(), 0) << "no company is open any more";
  EXPECT_EQ(Mdi::instance().titleStrip()->companyName(), "");
}

TEST_F(CompanyScreens, ChangeOfPeriodRefusesBadDatesThenStoresTheNewPeriod) {
  storeSeventh();
  openSeventh();
  // The accepted date further down closes this screen and settle carries out pending deletions, so
  // period, from and to are not used after that point.
  frmChangePeriod& period = show(*new frmChangePeriod);
  vorn::Txt* from = period.box(0);
  vorn::Txt* to = period.box(1);
  EXPECT_EQ(from->text(), "01/04/2024");
  EXPECT_EQ(to->text(), "31/03/2025");

  prompts->expect(PromptKind::Message, "Below Company From Dt..", basekit::AnswerOk);
  // One day before the company's start. The From box checks the date as soon as it is entered,
  // without waiting for the To box.
  type(from, "31/03/2024");
  enter(from);
  EXPECT_TRUE(from->hasFocus()) << "refused in the From box already";

  type(from, "01/05/2024");
  enter(from);
  ASSERT_TRUE(to->hasFocus());
  prompts->expect(PromptKind::Message, "Invalid Date..", basekit::AnswerOk);
  // One day before the From date just typed, so it fails against the typed date, not against the
  // company's year.
  type(to, "30/04/2024");
  enter(to);
  EXPECT_TRUE(to->hasFocus());
  EXPECT_EQ(gCompany->YearTo(), April2024 + 364) << "nothing changed by a refusal";

  // From and To on the same day are accepted: a period may be a single day, here 45413 at both
  // ends.
  type(to, "01/05/2024");
  enter(to);
  settle();
  EXPECT_FALSE(openScreens().contains("frmChangePeriod"));
  EXPECT_EQ(gCompany->YearFrom(), April2024 + 30);
  EXPECT_EQ(gCompany->YearTo(), April2024 + 30);
  EXPECT_EQ(Mdi::instance().titleStrip()->periodText(), "01/05/2024 To 01/05/2024");
  // The selection name keeps the company's own start, 45383, and takes only the new end, 45413;
  // the new From date does not appear in it.
  EXPECT_TRUE(value("zavcol", "SELECT c_SelName FROM Company").toString().endsWith("  45383 To 45413  007"));

  // The next opening starts with the changed period.
  gCompany.reset();
  openSeventh();
  EXPECT_EQ(gCompany->YearFrom(), April2024 + 30);
  EXPECT_EQ(gCompany->YearTo(), April2024 + 30);
}

// Company > Change Period (Alt+F2) typed with the trial balance open over the first year: the
// trial balance takes the new year's dates and loads them, and a date outside the new period is
// refused with a message naming it.
TEST_F(CompanyScreens, ChangeOfPeriodByKeysMovesTheOpenTrialBalanceToTheNewYear) {
  storeSeventh();
  openSeventh();
  // Day 45423, 11 May 2024, is the last entry, and the trial balance offers it as its To date as
  // long as it lies within the period.
  gCompany->setlEntry(April2024 + 40);
  commandRows().at(QStringLiteral("mRep_Trailbalance"))();
  settle();
  auto* book = openSharedScreen<frmTrialBalance>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Txt(0).text(), "01/04/2024");
  EXPECT_EQ(book->Txt(1).text(), "11/05/2024");

  book->Msf().setFocus();
  testsupport::typeKeys("{Alt+F2}");
  settle();
  ASSERT_TRUE(openScreens().contains("frmChangePeriod"));
  // Home and Shift+End select the old date so that the typed one replaces it.
  testsupport::typeKeys("{Home}{Shift+End}01/04/2025{Enter}{Home}{Shift+End}31/03/2026{Enter}");
  settle();
  settle();
  EXPECT_FALSE(openScreens().contains("frmChangePeriod"));
  EXPECT_EQ(Mdi::instance().titleStrip()->periodText(), "01/04/2025 To 31/03/2026");
  EXPECT_EQ(book->Txt(0).text(), "01/04/2025");
  EXPECT_EQ(book->Txt(1).text(), "01/04/2025") << "the last entry lies before the new year: its first day";
  EXPECT_EQ(book->Txt(1).Tag(), QString::number(April2024 + 365));

  // The To box takes a day of the new year and names the period for one outside it. (The first
  // focus into the screen since the period window went is taken as its activation, which puts
  // the keys in the grid; the box is chosen again after it.)
  book->Txt(1).setFocus();
  settle();
  book->Txt(1).setFocus();
  book->Txt(1).selectAll();
  testsupport::typeKeys("30/04/2025{Enter}");
  // Day 45777, the thirtieth day of the new year: the tag has to follow the typed text, as the
  // report works with day numbers.
  EXPECT_EQ(book->Txt(1).Tag(), QString::number(April2024 + 365 + 29));
  book->Txt(1).setFocus();
  book->Txt(1).selectAll();
  prompts->expect(PromptKind::Message, "Date should be between 01/04/2025 and 31/03/2026..", basekit::AnswerOk);
  testsupport::typeKeys("15/04/2026{Enter}");
  EXPECT_TRUE(book->Txt(1).hasFocus());
  EXPECT_TRUE(prompts->pending().isEmpty());
}

// Change Period typed with the day book and a ledger's book open: each moves to the same span of
// the new period (the year to the year, a month to the same month) and back again, reading it
// once.
TEST_F(CompanyScreens, ChangeOfPeriodCarriesTheOpenBooksSpansToTheNewPeriodAndBack) {
  storeSeventh();
  openSeventh();
  gCompany->setlEntry(April2024 + 40);
  // Every read of the day book reads its opening cash: counted on the server.
  exec("col_24_007",
       "CREATE SEQUENCE day_book_reads; "
       "ALTER FUNCTION Stp_AccVoucherOpeningTotal(integer, integer, integer) RENAME TO Stp_AccVoucherOpeningCounted; "
       "CREATE FUNCTION Stp_AccVoucherOpeningTotal(p_Day integer, p_BranchSno integer, p_Book integer) "
       "RETURNS TABLE(amount numeric) LANGUAGE plpgsql AS $$ BEGIN PERFORM nextval('day_book_reads'); "
       "RETURN QUERY SELECT * FROM Stp_AccVoucherOpeningCounted(p_Day, p_BranchSno, p_Book); END $$");
  // A sequence never read from already shows last_value 1 with is_called false, so that case must
  // count as 0; after the first read it is 1 with is_called true. Sequence values are not taken
  // back on a rollback, so a read that is undone still counts.
  const auto dayBookReads = [this] {
    return value("col_24_007", "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM day_book_reads").toInt();
  };
  commandRows().at(QStringLiteral("mRep_Daybook"))();
  settle();
  auto* dayBook = openSharedScreen<frmAccDayBook>();
  ASSERT_NE(dayBook, nullptr);
  const auto typeInto = [](vorn::Txt& box, const char* date) {
    box.setFocus();
    box.selectAll();
    testsupport::typeKeys(QString::fromLatin1(date) + QStringLiteral("{Enter}"));
  };
  // The day book is set to the whole year, so that the change of period has a full year to carry
  // over. The ledger below gets one month, the other kind of span.
  typeInto(dayBook->Txt(0), "01/04/2024");
  typeInto(dayBook->Txt(1), "31/03/2025");
  settle();
  accountreports::LedgerSelection cashInMay;
  cashInMay.ledSno = 2;
  cashInMay.ledName = QStringLiteral("Cash");
  // Days 45413 to 45443, from 1 May to 31 May 2024: a whole month, which should become May 2025
  // and not a stretch of days moved by a fixed number.
  cashInMay.fromDt = April2024 + 30;
  cashInMay.toDt = April2024 + 60;
  accountreports::showLedgerVoucher(cashInMay, accountreports::Window::Shared);
  settle();
  auto* ledger = openSharedScreen<frmLedgerVoucher>();
  ASSERT_NE(ledger, nullptr);
  ASSERT_EQ(ledger->Txt(0).text(), "01/05/2024");

  // Typed from either book's grid: the one typed from comes forward again as the period screen
  // goes.
  // Answers the day book's reads from the first key to the period screen's going.
  const auto changePeriod = [&](accountreports::AccountReportFrame& typedIn, const char* from, const char* to) {
    typedIn.Msf().setFocus();
    settle();
    // Taken after the grid has the focus and events are handled, so a read caused by bringing the
    // book forward is not counted as part of the change.
    const int before = dayBookReads();
    testsupport::typeKeys("{Alt+F2}");
    settle();
    if (!openScreens().contains("frmChangePeriod")) {
      // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
      // recorded here and -1 returned, which no expected count equals.
      ADD_FAILURE() << "Alt+F2 brought no period screen";
      return -1;
    }
    testsupport::typeKeys(QStringLiteral("{Home}{Shift+End}%1{Enter}{Home}{Shift+End}%2{Enter}")
                              .arg(QLatin1String(from), QLatin1String(to)));
    settle();
    settle();
    EXPECT_FALSE(openScreens().contains("frmChangePeriod"));
    return dayBookReads() - before;
  };
  const auto shows = [](accountreports::AccountReportFrame& screen) {
    return (screen.Txt(0).text() + " - " + screen.Txt(1).text()).toStdString();
  };
  EXPECT_EQ(changePeriod(*dayBook, "01/04/2025", "31/03/2026"), 1) << "the new year read, and nothing else";
  EXPECT_EQ(shows(*dayBook), "01/04/2025 - 31/03/2026");
  EXPECT_EQ(dayBook->FromDt(), April2024 + 365);
  EXPECT_EQ(shows(*ledger), "01/05/2025 - 31/05/2025");
  // Typed from the ledger this time, while the day book lies behind it; the day book still has to
  // be read exactly once.
  EXPECT_EQ(changePeriod(*ledger, "01/04/2024", "31/03/2025"), 1);
  // The full year was carried forward as a year, so it returns as one. A span cut down to single
  // dates on the way could not be widened again.
  EXPECT_EQ(shows(*dayBook), "01/04/2024 - 31/03/2025") << "back to the year, not its last day";
  EXPECT_EQ(shows(*ledger), "01/05/2024 - 31/05/2024");
}

// The register row refuses the change once, either at its write or when it commits (after the
// company's own row has committed); Enter again in the To box repeats the change.
TEST_F(CompanyScreens, ChangeOfPeriodWhoseRegisterWriteFailsStaysOpenAndARepeatStoresBothRows) {
  const char* const refusal =
      "CREATE FUNCTION refuse_register_write() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'register row is locked'; END $$;";
  struct Case {
    const char* what;
    const char* trigger;
    bool companyRowWritten;  // the company's row committed before the register's failed
  } cases[] = {
      {"refused at the write",
       "CREATE TRIGGER refuse_write BEFORE UPDATE ON Company FOR EACH ROW EXECUTE FUNCTION refuse_register_write()",
       false},
      {"refused at the commit",
       "CREATE CONSTRAINT TRIGGER refuse_write AFTER UPDATE ON Company DEFERRABLE INITIALLY DEFERRED "
       "FOR EACH ROW EXECUTE FUNCTION refuse_register_write()",
       true},
  };
  storeSeventh();
  exec("zavcol", refusal);
  // Raised before use in each round, so the first types 45484 and the second 45485. The date
  // always differs from the one stored by the round before, which keeps the check on the company's
  // row from passing by accident.
  core::DayNumber end = April2024 + 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openSeventh();
    const core::DayNumber yearFrom = gCompany->YearFrom(), yearTo = gCompany->YearTo();
    const QString registerText = value("zavcol", "SELECT c_SelName FROM Company").toString();
    // Puts a text in the title strip that no period could produce, so any refresh of the title
    // during the refused change would show.
    Mdi::instance().MDIDate("as opened");
    exec("zavcol", c.trigger);

    frmChangePeriod& period = show(*new frmChangePeriod);
    type(period.box(0), "01/04/2024");
    enter(period.box(0));
    ASSERT_TRUE(period.box(1)->hasFocus());
    ++end;
    type(period.box(1), clsUtility::DateToText(end, 0));
    prompts->expect(PromptKind::Message, "register row is locked", basekit::AnswerOk);
    enter(period.box(1));
    settle();
    EXPECT_TRUE(prompts->pending().isEmpty()) << "the server's text is shown";
    ASSERT_TRUE(openScreens().contains("frmChangePeriod")) << "the screen stays for a repeat";
    EXPECT_TRUE(period.box(1)->hasFocus());
    EXPECT_EQ(gCompany->YearFrom(), yearFrom);
    EXPECT_EQ(gCompany->YearTo(), yearTo);
    EXPECT_EQ(Mdi::instance().titleStrip()->periodText(), "as opened");
    EXPECT_EQ(value("zavcol", "SELECT c_SelName FROM Company").toString(), registerText);
    // Compares two truth values: refused at the write, the company's row must not hold the new
    // end; refused at the commit, it already does, and the repeat has to cope with that.
    EXPECT_EQ(value("col_24_007", "SELECT C_YearTo FROM GenCompany").toInt() == end, c.companyRowWritten);

    // The repeat sets the same values again and completes the change in both rows.
    exec("zavcol", "DROP TRIGGER refuse_write ON Company");
    enter(period.box(1));
    settle();
    EXPECT_FALSE(openScreens().contains("frmChangePeriod"));
    EXPECT_EQ(gCompany->YearFrom(), April2024);
    EXPECT_EQ(gCompany->YearTo(), end);
    EXPECT_EQ(Mdi::instance().titleStrip()->periodText(), "01/04/2024 To " + clsUtility::DateToText(end, 0));
    const QString selName = value("zavcol", "SELECT c_SelName FROM Company").toString();
    EXPECT_TRUE(selName.endsWith(QStringLiteral("  45383 To %1  007").arg(end))) << selName.toStdString();
    // Both databases hold the selection name, and after a repeat the two must agree again,
    // whichever row was written the first time.
    EXPECT_EQ(value("col_24_007", "SELECT C_SelName FROM GenCompany").toString(), selName);
    EXPECT_EQ(value("col_24_007", "SELECT C_YearFrom FROM GenCompany").toInt(), April2024);
    EXPECT_EQ(value("col_24_007", "SELECT C_YearTo FROM GenCompany").toInt(), end);
    // Lets go of the record so the next round opens the company from its stored rows and not from
    // what this round left in memory.
    gCompany.reset();
  }
}

TEST_F(CompanyScreens, ChangeOfPeriodHandsFunctionKeysToTheMenuBar) {
  // No database is needed here: the period screen fills its boxes from the two dates set on the
  // record.
  gCompany->setYearFrom(April2024);
  gCompany->setYearTo(April2024 + 364);
  QStringList clicks;
  vorn::Men& bar = MdiMen::instance().Men();
  bar.AddHotKey("Probe", "Shift+F12");
  // The connection is kept because the lambda refers to the local list and the menu bar outlives
  // this test; it has to be cut before the list goes.
  const QMetaObject::Connection recorder = QObject::connect(
      &bar, &vorn::Men::MenuClick, &bar, [&](const QString& part1, const QString&, const QString&) { clicks << part1; });
  frmChangePeriod& period = show(*new frmChangePeriod);
  period.box(0)->setFocus();
  QTest::keyClick(period.box(0), Qt::Key_F12, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(clicks, QStringList{"Probe"});
  EXPECT_EQ(period.box(0)->text(), "01/04/2024") << "the key does not reach the box";
  // The bar is shared with later tests, so the extra hot key is switched off when the check is
  // done.
  bar.SetHotKeyEnabled("Probe", false);
  QObject::disconnect(recorder);

  QTest::keyClick(period.box(0), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(openScreens().contains("frmChangePeriod"));
}

// Each entry screen typed up to its save, then Enter pressed once more, as a person does when
// the screen closes under their finger: the program goes on and nothing is saved twice.
TEST_F(CompanyScreens, EnterOnceTooOftenAfterASaveNeitherCrashesNorSavesTwice) {
  struct Case {
    const char* screen;
    std::function<void()> open;  // shows the screen with the focus in its first box
    const char* keys;
    std::function<void()> savedOnce;
  };
  const Case cases[] = {
      {"frmChangePeriod",
       [this] {
         storeSeventh();
         openSeventh();
         showScreen(new frmChangePeriod);
       },
       "{Ctrl+A}01/05/2024{Enter}{Ctrl+A}01/05/2024{Enter}{Enter}",
       [this] {
         EXPECT_EQ(gCompany->YearFrom(), April2024 + 30);
         EXPECT_TRUE(value("zavcol", "SELECT c_SelName FROM Company WHERE c_No = 7").toString().endsWith("  45383 To 45413  007"));
       }},
      {"frmCompany_Cre",
       [] {
         // The keys below begin with Enter on the offered number, type the name, then press Enter
         // fourteen times, the first of them taking the name, to walk through the remaining boxes
         // and save. One more Enter follows with the screen already gone.
         auto& entry = sharedScreen<frmCompany_Cre>();
         entry.setLoginStep([] { return true; });
         showScreen(&entry);
       },
       "{Enter}Fifth Capital{Enter*14}{Enter}",
       [this] {
         // Counts by name and not by number, because a second save would be given another free
         // number and appear as a second row with the same name.
         EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company WHERE c_Name = 'Fifth Capital'").toInt(), 1);
         EXPECT_EQ(gCompany->Name(), "Fifth Capital");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    settle();
    testsupport::typeKeys(QString::fromLatin1(c.keys));
    // Checked without another settle: the closing has to be complete by the time the keys have
    // been handled.
    EXPECT_EQ(openScreens(), QStringList()) << "the save closed the screen";
    c.savedOnce();
  }
}

}  // namespace
