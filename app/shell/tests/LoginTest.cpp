// Logging into a real company database: the login dialog driven offscreen, the branch choice
// after it and the menus it leaves.
#include <QApplication>
#include <QFile>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include "Mdi.h"
#include "MdiMen.h"
#include "Men.h"
#include "Txt.h"
#include "clsAccSetup.h"
#include "clsLoanSetup.h"
#include "schema/clsGenSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_opening.h"
#include "login_check.h"
#include "login_throttle.h"
#include "program_folder.h"
#include "password_hash.h"
#include "ConnectionPool.h"
#include "frmBranch_Sel.h"
#include "frmChangePeriod.h"
#include "frmLogin.h"
#include "command_dispatcher.h"
#include "frmServerName.h"
#include "globals.h"
#include "helpers.h"
#include "frmCompany_Sel.h"
#include "key_codes.h"
#include "key_driver.h"
#include "ScriptedPrompts.h"
#include "message_service.h"
#include "screen_host.h"
#include "shell_company_fixture.h"
#include "company_versions.h"
#include "user_entry_check.h"

namespace {

using testsupport::PromptKind;

bool menuOn(const char* key) { return MdiMen::instance().Men().GetEnabled(QString::fromLatin1(key)); }

// Types the name and, when it is accepted, the password; a refused box ends the dialog with Esc.
// `pointerBusy`, when given, tells whether the busy pointer showed over the dialog.
WhenShown<frmLogin> typeLogin(const QString& name, const QString& password, bool* pointerBusy = nullptr) {
  return WhenShown<frmLogin>([name, password, pointerBusy](frmLogin& dialog) {
    if (pointerBusy) *pointerBusy = QApplication::overrideCursor() != nullptr;
    dialog.box(0)->setText(name);
    if (dialog.checkName()) {
      dialog.box(1)->setText(password);
      if (dialog.checkPassword()) return;
    }
    QTest::keyClick(dialog.box(0), Qt::Key_Escape);
  });
}

class Login : public ShellCompanyTest {};

TEST_F(Login, EachKindOfUserWithThePasswordItNeeds) {
  openSeventh(QStringLiteral("Secret"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true},
                                                               {"mEntry_LoanReceipt", true},
                                                               {"mMas", false},
                                                               {"mComp_Cre", false}});
  const int ravi = saveUser(QStringLiteral("Ravi"), QStringLiteral("ra-vi 1"), clerk);
  saveUser(QStringLiteral("Somu"), QStringLiteral("pw"), clerk, 2);

  struct Case {
    const char* name;
    const char* password;
    const char* refusal;  // message shown, or nullptr when the login passes
    int userSno;          // gUserSno afterwards
  };
  const Case cases[] = {
      {"Admin", "secret", nullptr, 2},  // the company password, compared normalised
      {"admin", "Wrong", "Incorrect PassWord..", 2},
      {"Vorn", "", "Incorrect PassWord..", 1},  // an empty stored password never lets Vorn in
      {"Vorn", "Secret", "Incorrect PassWord..", 1},
      {"ravi", " Ra-Vi 1 ", nullptr, ravi},
      {"Ravi", "ravi", "Incorrect PassWord..", ravi},
      {"Somu", "pw", "This user not active..", ravi + 1},
      {"Nobody", "x", "Invalid User Name..", 0},
      {"  ", "x", "Empty User Name..", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refusal) prompts->expect(PromptKind::Message, QString::fromLatin1(c.refusal), basekit::AnswerOk);
    const auto login = typeLogin(QString::fromLatin1(c.name), QString::fromLatin1(c.password));
    const bool loggedIn = frmLogin::LoadUser();
    EXPECT_EQ(loggedIn, c.refusal == nullptr);
    EXPECT_EQ(gUserSno, c.userSno);
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
    EXPECT_EQ(frmLogin::current(), nullptr);
    if (QLatin1String(c.refusal ? c.refusal : "") == QLatin1String("This user not active..")) {
      EXPECT_EQ(gCurUser, nullptr);
    }
    if (!loggedIn) {
      // Esc leaves the menus off but for the Company menu and Quit.
      EXPECT_FALSE(menuOn("mEntry"));
      EXPECT_TRUE(menuOn("mComp_Sel"));
      EXPECT_TRUE(menuOn("mQuit"));
      EXPECT_TRUE(Mdi::instance().panelText(2).isEmpty());
    }
  }
}

TEST_F(Login, VornLogsInWithItsOwnStoredPasswordOnly) {
  openSeventh(QStringLiteral("Secret"));
  query(QStringLiteral("col_24_007"), QStringLiteral("UPDATE GenUser_Table SET User_Pass = $1 WHERE User_SNo = 1"),
        {db::Value::text(basekit::storedPasswordOf(QStringLiteral("VORN-KEY")))});
  struct Case {
    const char* password;
    bool passes;
  };
  const Case cases[] = {
      {"vorn-key", true},  // compared normalised, as the company password is
      {" Vorn-Key ", true},
      {"vorn-ke", false},
      {"Secret", false},  // the company password is Admin's, not Vorn's
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    if (!c.passes) prompts->expect(PromptKind::Message, QStringLiteral("Incorrect PassWord.."), basekit::AnswerOk);
    {
      const auto login = typeLogin(QStringLiteral("Vorn"), QString::fromLatin1(c.password));
      EXPECT_EQ(frmLogin::LoadUser(), c.passes);
    }
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
    EXPECT_EQ(gUserSno, 1);
    EXPECT_EQ(Mdi::instance().panelText(2), c.passes ? QStringLiteral("Vorn") : QString());
    EXPECT_EQ(menuOn("mEntry"), c.passes);
    EXPECT_EQ(menuOn("mFea"), c.passes);  // a built-in user gets every menu
  }
}

TEST_F(Login, WrongPasswordsSlowTheNextTryOfThatNameDownAndEachRefusalIsLogged) {
  openSeventh(QStringLiteral("Secret"));
  QDateTime now(QDate(2025, 4, 1), QTime(10, 0));
  LoginThrottle::shared().setClock([&now] { return now; });
  ASSERT_EQ(checkLoginName(QStringLiteral("Admin"), QString()), QString());

  // Five wrong tries cost nothing; from then on each has to wait twice as long as the last, at
  // most 30 s, and a try before the wait is over is refused unchecked, the right password too.
  const struct {
    int secondsLater;
    const char* password;
    const char* said;  // "" when the login passes
  } steps[] = {
      {0, "wrong", "Incorrect PassWord.."},
      {0, "wrong", "Incorrect PassWord.."},
      {0, "wrong", "Incorrect PassWord.."},
      {0, "wrong", "Incorrect PassWord.."},
      {0, "wrong", "Incorrect PassWord.. Wait 1 second before the next try.."},
      {0, "secret", "Too many wrong passwords: try again in 1 second.."},
      {1, "wrong", "Incorrect PassWord.. Wait 2 seconds before the next try.."},
      {2, "wrong", "Incorrect PassWord.. Wait 4 seconds before the next try.."},
      {4, "wrong", "Incorrect PassWord.. Wait 8 seconds before the next try.."},
      {8, "wrong", "Incorrect PassWord.. Wait 16 seconds before the next try.."},
      {16, "wrong", "Incorrect PassWord.. Wait 30 seconds before the next try.."},
      {29, "secret", "Too many wrong passwords: try again in 1 second.."},
      {1, "wrong", "Incorrect PassWord.. Wait 30 seconds before the next try.."},
      {30, "secret", ""},
      {0, "wrong", "Incorrect PassWord.."},  // a login that passed starts the count again
  };
  for (const auto& step : steps) {
    now = now.addSecs(step.secondsLater);
    EXPECT_EQ(checkLoginPassword(QStringLiteral("Admin"), QString::fromLatin1(step.password)), QString::fromLatin1(step.said))
        << now.toString().toStdString();
  }
  // Another name is not held up by those.
  ASSERT_EQ(checkLoginName(QStringLiteral("Vorn"), QString()), QString());
  EXPECT_EQ(checkLoginPassword(QStringLiteral("vorn"), QStringLiteral("x")), QStringLiteral("Incorrect PassWord.."));

  // Every refusal is in the error log with its time and this desk's name.
  QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(log.readAll());
  EXPECT_EQ(lines.count(QStringLiteral("Login refused for \"Admin\"")), 14);
  EXPECT_TRUE(lines.contains(QStringLiteral("Login refused for \"Admin\" at 2025-04-01 10:00:00 on %1: wrong password")
                                 .arg(QSysInfo::machineHostName())));
  EXPECT_TRUE(lines.contains(QStringLiteral("tried again before the wait was over")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Login refused for \"vorn\"")));  // as typed

  // The dialog shows the message as it stands.
  prompts->expect(PromptKind::Message, QStringLiteral("Wait 1 second"), basekit::AnswerOk);
  for (int i = 0; i < 3; ++i) checkLoginPassword(QStringLiteral("Vorn"), QStringLiteral("wrong"));  // Vorn's fifth is the dialog's
  const auto login = typeLogin(QStringLiteral("Vorn"), QStringLiteral("wrong"));
  EXPECT_FALSE(frmLogin::LoadUser());
  EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
}

// A name that is no user may be a password typed into the wrong box: the log keeps its length,
// the time and the desk, never the text. Whatever was typed, in any script.
TEST_F(Login, ANameThatIsNoUserIsLoggedByItsLengthAloneAndAKnownNameAsTyped) {
  openSeventh(QStringLiteral("Secret"));
  const QDateTime now(QDate(2025, 4, 1), QTime(10, 0));
  LoginThrottle::shared().setClock([&] { return now; });
  struct Case {
    QString typed;
    const char* logged;
  };
  const Case cases[] = {
      {QStringLiteral("Secret#2024"), "a name that is no user (11 letters typed)"},
      {QStringLiteral("கமலா 12"), "a name that is no user (6 letters typed)"},  // க, ம, லா, a blank, two digits
      {QStringLiteral("x"), "a name that is no user (1 letter typed)"},
      {QStringLiteral(" pass\"word "), "a name that is no user (11 letters typed)"},
  };
  const QString logPath = basekit::programFolder() + QStringLiteral("/ErrList.Txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QFile::remove(logPath);
    EXPECT_EQ(checkLoginName(c.typed, QString()), QStringLiteral("Invalid User Name.."));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Login refused for %1 at 2025-04-01 10:00:00 on %2: no such user")
                                  .arg(QLatin1String(c.logged), QSysInfo::machineHostName())))
        << text.toStdString();
    EXPECT_FALSE(text.contains(c.typed.trimmed())) << text.toStdString();
  }

  // As the clerk meets it: a wrong password, then the password typed again into the name box.
  QFile::remove(logPath);
  prompts->expect(PromptKind::Message, QStringLiteral("Incorrect PassWord.."), basekit::AnswerOk);
  prompts->expect(PromptKind::Message, QStringLiteral("Invalid User Name.."), basekit::AnswerOk);
  const WhenShown<frmLogin> retyped([](frmLogin& dialog) {
    testsupport::typeKeys(QStringLiteral("Admin{Enter}Secrte{Enter}"));
    dialog.box(0)->setFocus();
    dialog.box(0)->selectAll();
    testsupport::typeKeys(QStringLiteral("Secret{Enter}"));
    dialog.cancel();
  });
  EXPECT_FALSE(frmLogin::LoadUser());
  EXPECT_EQ(prompts->pending(), QStringList());
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Login refused for \"Admin\" at 2025-04-01 10:00:00 on %1: wrong password")
                                .arg(QSysInfo::machineHostName())))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Login refused for a name that is no user (6 letters typed)"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Secret"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Secrte"))) << text.toStdString();
}

// The count lives in the register: a restart of the program (nothing of this run kept but the
// server's rows) still makes the next try wait, and the count is the company's user's.
TEST_F(Login, WrongPasswordsCountedBeforeARestartStillHoldTheNextTry) {
  openSeventh(QStringLiteral("Secret"));
  const QDateTime now(QDate(2025, 4, 1), QTime(10, 0));
  LoginThrottle::shared().setClock([now] { return now; });
  ASSERT_EQ(checkLoginName(QStringLiteral("Admin"), QString()), QString());
  for (int i = 0; i < 4; ++i) checkLoginPassword(QStringLiteral("Admin"), QStringLiteral("wrong"));
  EXPECT_EQ(checkLoginPassword(QStringLiteral("Admin"), QStringLiteral("wrong")),
            QStringLiteral("Incorrect PassWord.. Wait 1 second before the next try.."));
  EXPECT_EQ(value(QStringLiteral("zavcol"), QStringLiteral("SELECT string_agg(c_No || ':' || User_mName || ':' || Failures, ',') "
                                                           "FROM LoginTries")).toString(),
            QStringLiteral("7:ADMIN:5"));

  // The program starts again at the same moment: a new throttle, new connections, the company
  // opened afresh.
  LoginThrottle::shared() = LoginThrottle();
  LoginThrottle::shared().setClock([now] { return now; });
  gCompany.reset();
  gCurUser.reset();
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  ASSERT_TRUE(company::openCompany({7, QStringLiteral("Col_24_007"), company::MainVersion, false}, nullptr, nullptr,
                                   [] { return true; }));
  ASSERT_EQ(checkLoginName(QStringLiteral("Admin"), QString()), QString());
  EXPECT_EQ(checkLoginPassword(QStringLiteral("Admin"), QStringLiteral("Secret")),
            QStringLiteral("Too many wrong passwords: try again in 1 second.."));
  LoginThrottle::shared().setClock([now] { return now.addSecs(1); });
  EXPECT_EQ(checkLoginPassword(QStringLiteral("Admin"), QStringLiteral("Secret")), QString());
  EXPECT_EQ(value(QStringLiteral("zavcol"), QStringLiteral("SELECT count(*) FROM LoginTries")).toInt(), 0);
}

// The dialog opens empty at User Name even after a login whose branch choice failed, and only
// Enter in the password box tries it: a click back into the name, Tab and Shift+Tab between the
// boxes never count.
TEST_F(Login, TheDialogStartsEmptyAtUserNameAndOnlyEnterInThePasswordIsATry) {
  openSeventh(QStringLiteral("Secret"));
  saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  {
    const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
    const WhenShown<frmBranch_Sel> escape([](frmBranch_Sel& popup) { popup.cancel(); });
    ASSERT_TRUE(frmLogin::LoadUser());
  }
  prompts->expect(PromptKind::Message, QStringLiteral("Incorrect PassWord.."), basekit::AnswerOk);
  const auto focus = [] { return QApplication::focusWidget(); };
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focus(), key, modifiers);
  };
  const WhenShown<frmLogin> moves([&](frmLogin& dialog) {
    EXPECT_EQ(dialog.box(0)->text(), QString());
    EXPECT_EQ(dialog.box(1)->text(), QString());
    EXPECT_EQ(focus(), dialog.box(0));
    QTest::keyClicks(focus(), QStringLiteral("Admin"));
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), dialog.box(1));
    QTest::keyClicks(focus(), QStringLiteral("wrong"));
    QTest::mouseClick(dialog.box(0), Qt::LeftButton);
    EXPECT_EQ(focus(), dialog.box(0));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), dialog.box(1));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), dialog.box(0));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), dialog.box(1));
    press(Qt::Key_Return);  // the one try
    dialog.cancel();
  });
  EXPECT_FALSE(frmLogin::LoadUser());
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_EQ(value(QStringLiteral("zavcol"), QStringLiteral("SELECT Failures FROM LoginTries WHERE c_No = 7")).toInt(), 1);
}

// Every name and password the user and company screens take logs in, typed as a person types
// them, punctuation and all.
TEST_F(Login, TheLongestNamesAndPasswordsTheScreensTakeLogIn) {
  const QString companyPassword = QStringLiteral("Pa$$word-20.chars/ok");  // 20, as company entry takes
  ASSERT_EQ(companyPassword.size(), CompanyPasswordLength);
  openSeventh(companyPassword);
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true}});
  const QString longName = QStringLiteral("Ravichandran Subramaniyan");  // 25, as user entry takes
  const QString userPassword = QStringLiteral("ra-vi:1.2,3;4!5");        // 15
  ASSERT_EQ(longName.size(), LongestUserName);
  ASSERT_EQ(userPassword.size(), MaxPasswordLength);
  const int ravi = saveUser(longName, userPassword, clerk);
  struct Case {
    QString name;
    QString password;
    int user;
  };
  for (const Case& c : {Case{QStringLiteral("Admin"), companyPassword, 2}, Case{longName, userPassword, ravi}}) {
    SCOPED_TRACE(c.name.toStdString());
    bool loggedIn = false;
    QTimer::singleShot(0, [&] { loggedIn = frmLogin::LoadUser(); });
    testsupport::typeKeys(c.name + QStringLiteral("{Enter}") + c.password + QStringLiteral("{Enter}"));
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(gUserSno, c.user);
    EXPECT_TRUE(prompts->pending().isEmpty());
  }
}

TEST_F(Login, PasswordsAnEarlierVersionStoredShiftedBecomeHashesAndStillLetTheirUsersIn) {
  openSeventh(QStringLiteral("Secret"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true}});
  const int ravi = saveUser(QStringLiteral("Ravi"), QStringLiteral("x"), clerk);
  // As the earlier version left them: shifted, in the company database and in the register.
  const auto shifted = [](const char* clear) { return db::Value::text(clsUtility::EncodePassword(QString::fromLatin1(clear))); };
  query(QStringLiteral("col_24_007"), QStringLiteral("UPDATE GenUser_Table SET User_Pass = $1 WHERE User_SNo = $2"),
        {shifted("ra-vi 1"), db::Value::integer(ravi)});
  query(QStringLiteral("col_24_007"), QStringLiteral("UPDATE GenUser_Table SET User_Pass = $1 WHERE User_SNo = 1"),
        {shifted("VORN-KEY")});
  query(QStringLiteral("col_24_007"), QStringLiteral("UPDATE GenCompany SET C_Pass = $1, C_Version = 75"), {shifted("SECRET")});
  query(QStringLiteral("zavcol"), QStringLiteral("UPDATE Company SET c_Pass = $1, c_MainVersion = 2"), {shifted("SECRET")});
  exec(QStringLiteral("zavcol"), QStringLiteral("ALTER TABLE Company ALTER COLUMN c_Pass TYPE varchar(20)"));
  gCompany.reset();
  gCnnStr.clear();
  ASSERT_TRUE(company::openCompany({7, QStringLiteral("Col_24_007"), 2, false}, nullptr, nullptr, [] { return true; }))
      << gCompany->SQLError().toStdString();

  EXPECT_EQ(value(QStringLiteral("col_24_007"), QStringLiteral("SELECT C_Version FROM GenCompany")).toInt(),
            company::CurrentVersion);
  const QString stored = value(QStringLiteral("col_24_007"),
                               QStringLiteral("SELECT string_agg(User_Pass, ' ' ORDER BY User_SNo) FROM GenUser_Table"))
                             .toString() +
                         u' ' + value(QStringLiteral("col_24_007"), QStringLiteral("SELECT C_Pass FROM GenCompany")).toString() +
                         u' ' + value(QStringLiteral("zavcol"), QStringLiteral("SELECT c_Pass FROM Company")).toString();
  for (const QString& password : stored.split(u' ', Qt::SkipEmptyParts))
    EXPECT_TRUE(basekit::isPasswordHash(password)) << password.toStdString();
  EXPECT_EQ(stored.count(QStringLiteral("$argon2id$")), 4);  // Vorn, Ravi, the company in both rows; Admin has none
  const struct {
    const char* name;
    const char* password;
    bool passes;
  } cases[] = {{"Admin", "secret", true}, {"Vorn", "vorn-key", true}, {"Ravi", " Ra-Vi 1 ", true}, {"Ravi", "ravi", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.passes) prompts->expect(PromptKind::Message, QStringLiteral("Incorrect PassWord.."), basekit::AnswerOk);
    const auto login = typeLogin(QString::fromLatin1(c.name), QString::fromLatin1(c.password));
    EXPECT_EQ(frmLogin::LoadUser(), c.passes);
  }
}

TEST_F(Login, BackspaceAtTheStartOfThePasswordStepsBackOnceWithoutItsMessage) {
  openSeventh(QStringLiteral("Secret"));
  // Typed as a person does, into whatever has the focus: the name, Enter, Backspace at the start
  // of the password (back to the name, no message), Enter on the name again, Enter on the empty
  // password (its message, once: the skip is spent), Esc. A message at the Backspace would be a
  // second one, which no script answers.
  prompts->expect(PromptKind::Message, QStringLiteral("Incorrect PassWord.."), basekit::AnswerOk);
  bool loggedIn = true;
  QTimer::singleShot(0, [&] { loggedIn = frmLogin::LoadUser(); });
  testsupport::typeKeys(QStringLiteral("Admin{Enter}{Backspace}{Enter}{Enter}{Esc}"));
  EXPECT_FALSE(loggedIn);
  EXPECT_EQ(prompts->shown().size(), 1u);
  EXPECT_TRUE(prompts->pending().isEmpty());
}

TEST_F(Login, AdminGetsEveryMenuAnOrdinaryUserOnlyItsRights) {
  openSeventh(QStringLiteral("Secret"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true},
                                                               {"mEntry_LoanReceipt", true},
                                                               {"mMas", false},
                                                               {"mComp_Cre", false}});
  saveUser(QStringLiteral("Ravi"), QStringLiteral("pw"), clerk);

  {
    const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
    ASSERT_TRUE(frmLogin::LoadUser());
  }
  EXPECT_EQ(Mdi::instance().panelText(2), QStringLiteral("Admin"));
  EXPECT_EQ(gBranch->BranchSno(), 1);  // one branch: taken without asking
  for (const char* key : {"mEntry", "mMas", "mRep", "mFea", "mComp_Alt", "mComp_Cre"}) EXPECT_TRUE(menuOn(key)) << key;

  const auto login = typeLogin(QStringLiteral("Ravi"), QStringLiteral("pw"));
  ASSERT_TRUE(frmLogin::LoadUser());
  EXPECT_EQ(Mdi::instance().panelText(2), QStringLiteral("Ravi"));
  EXPECT_EQ(gCurUser->SecurityType().AccessLevel(), 1);
  EXPECT_TRUE(menuOn("mEntry"));
  EXPECT_TRUE(menuOn("mEntry_LoanReceipt"));
  for (const char* key : {"mMas", "mRep", "mFea", "mComp_Alt", "mComp_Cre"}) EXPECT_FALSE(menuOn(key)) << key;
  EXPECT_TRUE(menuOn("mComp_Sel"));
}

TEST_F(Login, ACompanyWithoutAPasswordOpensAsAdminWithoutADialog) {
  openSeventh(QString());
  const WhenShown<frmLogin> noDialog([](frmLogin& dialog) {
    ADD_FAILURE() << "no login dialog expected";
    dialog.cancel();
  });
  ASSERT_TRUE(frmLogin::LoadUser());
  EXPECT_EQ(gUserSno, 2);
  EXPECT_EQ(Mdi::instance().panelText(2), QStringLiteral("Admin"));
  EXPECT_TRUE(menuOn("mEntry"));
  EXPECT_TRUE(menuOn("mFea"));
}

TEST_F(Login, SeveralBranchesAskForOneAndAFailedChoiceLeavesNoNameBehind) {
  openSeventh(QStringLiteral("Secret"));
  const int north = saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  ASSERT_GT(north, 1);

  // Esc at the branch choice: logged in, but no branch and the menus stay off.
  {
    const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
    const WhenShown<frmBranch_Sel> escape([](frmBranch_Sel& popup) { popup.cancel(); });
    EXPECT_TRUE(frmLogin::LoadUser());
  }
  EXPECT_FALSE(menuOn("mEntry"));
  EXPECT_EQ(frmLogin::current(), nullptr);

  // The next dialog starts afresh: the same name is looked up again, and the chosen branch
  // becomes the current one.
  const WhenShown<frmLogin> sameName([](frmLogin& dialog) {
    EXPECT_EQ(dialog.box(0)->text(), QString());
    dialog.box(0)->setText(QStringLiteral("Admin"));
    ASSERT_TRUE(dialog.checkName());
    EXPECT_EQ(gUserSno, 2);
    dialog.box(1)->setText(QStringLiteral("Secret"));
    dialog.checkPassword();
  });
  const WhenShown<frmBranch_Sel> choice([north](frmBranch_Sel& popup) {
    EXPECT_FALSE(popup.chooseBranch(0));  // no branch: the popup stays
    EXPECT_TRUE(popup.chooseBranch(north));
  });
  ASSERT_TRUE(frmLogin::LoadUser());
  EXPECT_EQ(gBranch->BranchSno(), north);
  EXPECT_EQ(Mdi::instance().panelText(1), QStringLiteral("North"));
  EXPECT_EQ(Mdi::instance().panelText(2), QStringLiteral("Admin"));
  EXPECT_TRUE(menuOn("mEntry"));
  EXPECT_EQ(frmLogin::current(), nullptr);
}

// A user allowed no branch, in a company of several (new, or every user of a book upgraded with
// branches never allotted), is told where the branches are allotted instead of meeting an empty
// list; the menus stay off and another user can log in. One allowed a branch chooses from it.
TEST_F(Login, AUserAllottedNoBranchIsToldWhereInsteadOfAnEmptyList) {
  openSeventh(QStringLiteral("Secret"));
  const int north = saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true}});
  saveUser(QStringLiteral("Ravi"), QStringLiteral("pw"), clerk);
  const int meena = saveUser(QStringLiteral("Meena"), QStringLiteral("pw"), clerk);
  allotBranches(meena, {north});
  {
    testsupport::ScopedPrompts prompts;
    prompts->expect(PromptKind::Message, QStringLiteral("Branch Allocation"), basekit::AnswerOk);
    const auto login = typeLogin(QStringLiteral("Ravi"), QStringLiteral("pw"));
    bool listShown = false;
    const WhenShown<frmBranch_Sel> none([&listShown](frmBranch_Sel& popup) {
      listShown = true;
      popup.cancel();
    });
    EXPECT_TRUE(frmLogin::LoadUser());
    EXPECT_FALSE(listShown);
  }
  EXPECT_FALSE(menuOn("mEntry"));
  EXPECT_TRUE(menuOn("mComp_Sel"));
  EXPECT_FALSE(menuOn("mComp_Branch"));

  int rows = -1;
  const auto login = typeLogin(QStringLiteral("Meena"), QStringLiteral("pw"));
  const WhenShown<frmBranch_Sel> choice([&rows, north](frmBranch_Sel& popup) {
    rows = popup.choices() ? popup.choices()->RecordCount() : -1;
    popup.chooseBranch(north);
  });
  ASSERT_TRUE(frmLogin::LoadUser());
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(gBranch->BranchSno(), north);
  EXPECT_TRUE(menuOn("mEntry"));
  EXPECT_TRUE(menuOn("mComp_Branch"));
}

// Company > Change Branch: the branch choice again for the user logged in, no new login; a
// company of one branch says so and keeps the screens open.
TEST_F(Login, ChangeBranchInTheCompanyMenuChoosesAgainWithoutALogin) {
  openSeventh(QStringLiteral("Secret"));
  {
    const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
    ASSERT_TRUE(frmLogin::LoadUser());
  }
  ASSERT_TRUE(menuOn("mComp_Branch"));
  QString none;
  QString branchItem = QStringLiteral("Branch");
  showScreen(&sharedScreen<frmServerName>());
  {
    testsupport::ScopedPrompts prompts;
    prompts->expect(PromptKind::Message, QStringLiteral("one Branch only"), basekit::AnswerOk);
    MenuClick(QStringLiteral("mComp"), branchItem, none);
  }
  EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);

  const int north = saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  const auto user = gCurUser;
  bool loginAsked = false;
  const WhenShown<frmLogin> noLogin([&loginAsked](frmLogin& dialog) {
    loginAsked = true;
    dialog.cancel();
  });
  const WhenShown<frmBranch_Sel> choice([north](frmBranch_Sel& popup) { popup.chooseBranch(north); });
  MenuClick(QStringLiteral("mComp"), branchItem, none);
  EXPECT_FALSE(loginAsked);
  EXPECT_EQ(gCurUser, user);
  EXPECT_EQ(gBranch->BranchSno(), north);
  EXPECT_EQ(Mdi::instance().panelText(1), QStringLiteral("North"));
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_TRUE(menuOn("mEntry"));
}

TEST_F(Login, OpeningACompanyHandsOverToTheLoginAndTheBranchChoice) {
  openSeventh(QStringLiteral("Secret"));
  saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  gCompany.reset();
  gCnnStr.clear();
  // While the login and the branch choice ask, the pointer is the normal one, not the busy
  // pointer of the opening around them.
  bool loginPointerBusy = true;
  const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"), &loginPointerBusy);
  bool branchAsked = false;
  bool branchPointerBusy = true;
  const WhenShown<frmBranch_Sel> choice([&branchAsked, &branchPointerBusy](frmBranch_Sel& popup) {
    branchAsked = true;
    branchPointerBusy = QApplication::overrideCursor() != nullptr;
    popup.chooseBranch(1);
  });
  EXPECT_TRUE(company::openCompany({7, QStringLiteral("Col_24_007"), company::MainVersion, false}, nullptr, nullptr,
                                   &frmLogin::LoadUser));
  EXPECT_TRUE(branchAsked);
  EXPECT_FALSE(loginPointerBusy);
  EXPECT_FALSE(branchPointerBusy);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the opening's busy pointer ended with it";
  EXPECT_EQ(gUserSno, 2);
  EXPECT_EQ(gBranch->BranchSno(), 1);
  EXPECT_TRUE(menuOn("mEntry"));
}

TEST_F(Login, ReloadingTheMenusKeepsWhatTheLoginGave) {
  openSeventh(QStringLiteral("Secret"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mEntry", true}, {"mMas", false}});
  saveUser(QStringLiteral("Ravi"), QStringLiteral("pw"), clerk);
  struct Case {
    const char* name;
    const char* password;
    bool everyMenu;  // built-in: every top menu; otherwise the rights alone
  };
  for (const Case& c : {Case{"Admin", "Secret", true}, Case{"Ravi", "pw", false}}) {
    SCOPED_TRACE(c.name);
    {
      const auto login = typeLogin(QString::fromLatin1(c.name), QString::fromLatin1(c.password));
      ASSERT_TRUE(frmLogin::LoadUser());
    }
    ReloadMenus();
    EXPECT_TRUE(menuOn("mEntry"));
    EXPECT_EQ(menuOn("mMas"), c.everyMenu);
    EXPECT_EQ(menuOn("mFea"), c.everyMenu);
    EXPECT_EQ(menuOn("mComp_Cre"), c.everyMenu);
  }
}

TEST_F(Login, ChangingUserClosesTheScreensAndACancelLeavesNoUserAndTheMenusOff) {
  openSeventh(QStringLiteral("Secret"));
  {
    const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
    ASSERT_TRUE(frmLogin::LoadUser());
  }
  const auto previous = gCurUser;
  showScreen(&sharedScreen<frmServerName>());
  bool screenOpenAtTheDialog = true;
  const WhenShown<frmLogin> escape([&screenOpenAtTheDialog](frmLogin& dialog) {
    screenOpenAtTheDialog = openSharedScreen<frmServerName>() != nullptr;
    dialog.cancel();
  });
  QString none;
  MenuClick(QStringLiteral("Changeuser"), none, none);
  EXPECT_FALSE(screenOpenAtTheDialog);
  EXPECT_NE(gCurUser, previous);
  EXPECT_EQ(gUserSno, 0);
  EXPECT_TRUE(Mdi::instance().panelText(2).isEmpty());
  EXPECT_FALSE(menuOn("mEntry"));
  EXPECT_TRUE(menuOn("mComp_Sel"));
}

TEST_F(Login, TheBranchChoiceLoadsTheCompanySettingsThatTheMenusFollow) {
  openSeventh(QStringLiteral("Secret"));
  const QString book = QStringLiteral("col_24_007");
  exec(book, "UPDATE GenSetup SET LockedUpto = 45390");
  exec(book, "UPDATE ColLoanSetup SET AllowOpening = true");
  struct Case {
    bool multiBranch;
    bool openingItem;  // several branches: no opening loans in the main branch
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.multiBranch);
    exec(book, c.multiBranch ? "UPDATE AccSetup_Table SET MultiBranch = true"
                             : "UPDATE AccSetup_Table SET MultiBranch = false");
    gGenSetup.reset();
    gAccSetup.reset();
    gLoanSetup.reset();
    {
      const auto login = typeLogin(QStringLiteral("Admin"), QStringLiteral("Secret"));
      ASSERT_TRUE(frmLogin::LoadUser());
    }
    EXPECT_EQ(gGenSetup->LockedUpto(), 45390);
    EXPECT_TRUE(gLoanSetup->AllowOpening());
    EXPECT_EQ(gAccSetup->MultiBranch(), c.multiBranch);
    EXPECT_TRUE(gBranch->IsMain());
    EXPECT_EQ(menuOn("mEntry_LoanPayment_Opn"), c.openingItem);
    EXPECT_EQ(menuOn("mFea_Branch"), c.multiBranch);
  }
}

// A company chosen in the selection, the login dialog and the branch choice typed to their
// end, then Enter pressed once more: the program goes on, logged in once, on the branch chosen.
TEST_F(Login, EnterOnceTooOftenAfterTheLoginAndTheBranchChoiceDoesNoHarm) {
  openSeventh(QStringLiteral("Secret"));
  Mdi& main = Mdi::instance();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  struct Case {
    const char* screen;
    const char* secondBranch;  // makes the branch choice ask; nullptr: one branch
    const char* keys;
  };
  const Case cases[] = {
      {"frmLogin", nullptr, "Sev{Enter}Admin{Enter}Secret{Enter}{Enter}"},
      {"frmBranch_Sel", "North", "Sev{Enter}Admin{Enter}Secret{Enter}North{Enter}{Enter}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const int branch = c.secondBranch ? saveBranch(QStringLiteral("N2"), QString::fromLatin1(c.secondBranch)) : 1;
    gUserSno = 0;
    showScreen(&sharedScreen<frmCompany_Sel>());
    testsupport::letLoopRun();
    testsupport::typeKeys(QString::fromLatin1(c.keys));
    EXPECT_EQ(gUserSno, 2);
    EXPECT_EQ(gBranch->BranchSno(), branch);
    EXPECT_EQ(frmLogin::current(), nullptr);
    EXPECT_EQ(frmBranch_Sel::current(), nullptr);
    EXPECT_TRUE(menuOn("mEntry"));
  }
}

TEST_F(Login, CompanyCreateAlterRestoreAndThePeriodFollowTheRightsInEveryBranch) {
  openSeventh(QStringLiteral("Secret"));
  const int north = saveBranch(QStringLiteral("N2"), QStringLiteral("North"));
  // Accounts kept by branch: the menus' branch step runs.
  db::ConnectionPool::instance().acquire(gCnnStr)->execute(QStringLiteral("UPDATE AccSetup_Table SET MultiBranch = true"));
  const int clerk = saveSecurityType(QStringLiteral("Clerk"), {{"mFea", true},
                                                               {"mFea_GenSetup", false},
                                                               {"mComp_Cre", false},
                                                               {"mComp_Alt", false},
                                                               {"mComp_Restore", false}});
  const int manager = saveSecurityType(QStringLiteral("Manager"), {{"mFea", true},
                                                                   {"mFea_GenSetup", true},
                                                                   {"mComp_Cre", true},
                                                                   {"mComp_Alt", true},
                                                                   {"mComp_Restore", true}});
  allotBranches(saveUser(QStringLiteral("Ravi"), QStringLiteral("pw"), clerk), {1, north});
  allotBranches(saveUser(QStringLiteral("Meena"), QStringLiteral("pw"), manager), {1, north});
  const core::DayNumber yearFrom = gCompany->YearFrom();
  Mdi::instance().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance()));
  struct Case {
    const char* user;
    int branch;
    bool items;   // Company Create, Alter and Restore and General Setup on
    bool period;  // Alt+F2 opens the change of period
  };
  const Case cases[] = {{"Ravi", 1, false, false},
                        {"Ravi", north, false, false},
                        {"Meena", 1, true, true},
                        {"Meena", north, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.user << " in branch " << c.branch);
    {
      const auto login = typeLogin(QString::fromLatin1(c.user), QStringLiteral("pw"));
      const WhenShown<frmBranch_Sel> choice([&c](frmBranch_Sel& popup) { EXPECT_TRUE(popup.chooseBranch(c.branch)); });
      ASSERT_TRUE(frmLogin::LoadUser());
    }
    ASSERT_EQ(gBranch->BranchSno(), c.branch);
    ASSERT_TRUE(gAccSetup->MultiBranch());
    for (const char* key : {"mComp_Cre", "mComp_Alt", "mComp_Restore", "mFea_GenSetup"})
      EXPECT_EQ(menuOn(key), c.items) << key;
    // Alt+F2 as the menu bar takes it from every screen.
    int keyCode = 113;
    int shift = vorn::AltMask;
    MdiMen::instance().Men().HandleKey(keyCode, shift);
    testsupport::letLoopRun();
    EXPECT_EQ(openSharedScreen<frmChangePeriod>() != nullptr, c.period);
    EXPECT_EQ(gCompany->YearFrom(), yearFrom);
    settle();
  }
}

}  // namespace
