/*
 * Tests the shared helpers for text, the error log, entry dates, grids, rights, menus and screens,
 * several of them through a table of cases run in one loop. Tests that write the log point
 * ZAVCOL_HOME at a temporary directory and look for ErrList.Txt there. The date tests share the
 * limits from period() and change just the fields a rule needs. Rights, menus and date validation
 * depend on the global user, so those tests set or clear it themselves and don't rely on what an
 * earlier test left.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "EditGrid.h"
#include "MdiMen.h"
#include "Men.h"
#include "ScriptedPrompts.h"
#include "clsAppUser.h"
#include "entry_date_check.h"
#include "globals.h"
#include "helpers.h"
#include "screen_host.h"

namespace {

// "7" to length 15 would need fourteen zeros but gets ten, so the result has 11 characters. Text
// longer than the length is returned whole, not cut, and empty text becomes all zeros.
TEST(TextHelpers, ZeroFillPadsWithAtMostTenZeros) {
  struct Case {
    const char* text;
    int length;
    const char* expected;
  };
  for (const Case& c : {Case{"7", 4, "0007"}, Case{"12345", 4, "12345"}, Case{"7", 15, "00000000007"},
                        Case{"", 3, "000"}}) {
    EXPECT_EQ(ZeroFill(QString::fromLatin1(c.text), c.length), QString::fromLatin1(c.expected))
        << c.text << " to " << c.length;
  }
}

// A blank line yields nothing, so an empty address line gets no lone comma. A trailing space is
// kept, which puts the comma after it in the last case.
TEST(TextHelpers, AppendCommaEndsAnAddressLineWithOneComma) {
  EXPECT_EQ(AppendComma(QStringLiteral("   ")), QString());
  EXPECT_EQ(AppendComma(QStringLiteral("Main Road")), QStringLiteral("Main Road,"));
  EXPECT_EQ(AppendComma(QStringLiteral("Main Road,")), QStringLiteral("Main Road,"));
  EXPECT_EQ(AppendComma(QStringLiteral("Main Road ")), QStringLiteral("Main Road ,"));
}

TEST(ErrorLog, AppendsOneTabSeparatedLineWithPaddedNames) {
  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  LogError(QStringLiteral("first failure"), QStringLiteral("frmGroup_Cre"),
           QStringLiteral("SaveData"), false);
  LogError(QStringLiteral("second"), QStringLiteral("Mdi"), QStringLiteral("MDIForm_Load"), false);
  // Unset once both lines are written, so later tests don't log into a directory that is deleted
  // with this test.
  qunsetenv("ZAVCOL_HOME");

  QFile log(home.path() + QStringLiteral("/ErrList.Txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);  // two lines, each ended by CR LF
  const QStringList fields = lines[0].split(u'\t');
  ASSERT_EQ(fields.size(), 4);
  EXPECT_FALSE(fields[0].isEmpty());
  // The source name is padded to 28 characters (12 + 16) and the procedure name below to 20 (8 +
  // 12), which keeps the columns of the log aligned.
  EXPECT_EQ(fields[1], QStringLiteral("frmGroup_Cre") + QString(16, u' '));
  EXPECT_EQ(fields[2], QStringLiteral("SaveData") + QString(12, u' '));
  EXPECT_EQ(fields[3], QStringLiteral("first failure"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tsecond")));
}

TEST(ErrorLog, ShowsTheTextTitledWithTheProductNameWhenAsked) {
  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("shown failure"), basekit::AnswerOk);
  LogError(QStringLiteral("shown failure"), QStringLiteral("x"), QStringLiteral("y"), true);
  qunsetenv("ZAVCOL_HOME");
  ASSERT_EQ(prompts->shown().size(), 1u);
  EXPECT_EQ(prompts->shown()[0].title, QStringLiteral("ZavCol"));
}

// The period 1/4/2024 to 31/3/2025 (days 45383 to 45747), books from 1/4/2023 (45017).
EntryDateLimits period() {
  // Dates are day numbers in which day 1 is 31/12/1899, so rules compare plain integers. Five days
  // back from 45400 is 45395, which lies above the lock at 45390; that gap lets the back-date rule
  // be tested without meeting the lock.
  EntryDateLimits limits;
  limits.bookFrom = 45017;
  limits.yearFrom = 45383;
  limits.yearTo = 45747;
  limits.today = 45400;  // 18/4/2024, so five days back is 13/4/2024
  limits.lockedUpto = 45390;  // 8/4/2024
  limits.daysForBackDt = 5;
  // Level 1 is held to the back-date limit. Cases that test other rules on old dates switch to
  // level 0, which is not.
  limits.accessLevel = 1;
  return limits;
}

TEST(EntryDate, RulesRunInOrderAndStopAtTheFirstRefusal) {
  struct Case {
    const char* text;
    bool opening;
    bool alter;
    int accessLevel;
    const char* refusal;  // "" accepted
  };
  // Several dates break more than one rule, and the message shows which rule ran first. 01/01/2024
  // is day 45292, before the year's start and under the lock: a new entry hears about the year, an
  // alteration about the lock. An opening entry must lie before books-from, and 31/03/2023 passes
  // although it is also below the year and the lock.
  const Case cases[] = {
      {"", false, false, 1, "Invalid Date.."},
      {"31/02/2024", false, false, 1, "Invalid Date.."},
      {"01/04/2023", true, false, 1, "Date above Book From.."},  // on books-from
      {"31/03/2023", true, false, 1, ""},                        // a day earlier
      {"31/03/2023", false, false, 1, "Date below Book From.."},
      {"01/04/2025", false, false, 1, "Date above Year To.. Period: 01/04/2024 To 31/03/2025"},
      {"01/01/2024", false, false, 0, "Date below Year From.. Period: 01/04/2024 To 31/03/2025"},
      {"01/01/2024", false, true, 0, "Data Locked Upto 08/04/2024"},  // alteration skips year from
      {"08/04/2024", false, false, 0, "Data Locked Upto 08/04/2024"},  // on the lock date
      {"09/04/2024", false, false, 0, ""},                             // the day after
      {"12/04/2024", false, false, 1, "Back-dated entries are allowed up to 5 Days.."},  // a day too far
      {"13/04/2024", false, false, 1, ""},                                               // five days back
      {"12/04/2024", false, false, 0, ""},  // an administrator may date back further
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so no case sees another's access level.
    EntryDateLimits limits = period();
    limits.accessLevel = c.accessLevel;
    const auto refusal = checkEntryDate(QString::fromLatin1(c.text), c.opening, c.alter, limits);
    const QString expected = QString::fromLatin1(c.refusal);
    // An accepted date returns no refusal, which is compared as an empty string and so matches the
    // "" in the table.
    EXPECT_EQ(refusal ? refusal->message : QString(), expected) << c.text;
  }
}

TEST(EntryDate, ALastDayRefusesTheDaysAfterItAndNoneBefore) {
  EntryDateLimits limits = period();
  limits.accessLevel = 0;
  limits.notAfter = 45400;  // 18/4/2024
  EXPECT_FALSE(checkEntryDay(45400, false, false, limits));
  const auto refusal = checkEntryDay(45401, false, false, limits);
  EXPECT_EQ(refusal ? refusal->message : QString(), "Date above Today..");
  // Zero turns the last-day rule off: day 45401, refused just above, now passes.
  limits.notAfter = 0;
  EXPECT_FALSE(checkEntryDay(45401, false, false, limits)) << "no last day: typed entries may be dated ahead";
}

TEST(EntryDate, WithoutALockEveryDayFromTheFirstPassesTheLockTest) {
  EntryDateLimits limits = period();
  limits.lockedUpto = 0;
  limits.accessLevel = 0;
  // The date tested is day 1, so it stands exactly on both lower limits and passes them; level 0
  // keeps the back-date rule out of the way. What is left is the lock, where 0 stands for none.
  limits.yearFrom = limits.bookFrom = 1;
  EXPECT_FALSE(checkEntryDate(QStringLiteral("31/12/1899"), false, false, limits));
}

// The directory is new, so the log file can exist only because this refusal wrote to it.
TEST(EntryDate, ValidateRefusesWithoutAUserAndLogsIt) {
  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  gCurUser.reset();
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerOk);
  EXPECT_FALSE(ValidateEntryDate(QStringLiteral("01/04/2024"), false, false));
  qunsetenv("ZAVCOL_HOME");
  EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/ErrList.Txt")));
}

TEST(EditGridHelper, ClearEditGridLeavesTheHeaderAndOneEmptyRow) {
  vorn::EditGrid grid;
  grid.setCols(3);
  grid.setRows(5);
  // Fills the header row too, so the check on r0c1 can tell a header that was kept from one that
  // was cleared.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col) grid.setTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
  grid.setFooterText(1, QStringLiteral("900.00"));
  ClearEditGrid(grid);
  // Row 0 is the header and row 1 the empty line; the other three rows are gone.
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("r0c1"));  // the header stays
  for (int col = 0; col < 3; ++col) {
    EXPECT_TRUE(grid.TextMatrix(1, col).isEmpty()) << col;
    EXPECT_TRUE(grid.FooterText(col).isEmpty()) << col;
  }
  // Clearing must not leave the grid hidden.
  EXPECT_FALSE(grid.isHidden());
}

TEST(Rights, BuiltInUsersHoldEveryKeyOthersOnlyTheirAllowedRights) {
  auto user = std::make_shared<clsAppUser>();
  user->SecurityType().Rights().Add(0, QStringLiteral("mMas_Party"), QStringLiteral("MMASPARTY"), true);
  user->SecurityType().Rights().Add(0, QStringLiteral("mMas_Group"), QStringLiteral("MMASGROUP"), false);
  struct Case {
    int userSno;
    bool withUser;
    const char* key;
    bool expected;
  };
  // Users 0 to 2 hold every key, and 0 does so even with no user object. User 3 shows the two ways
  // to lack a right: mMas_Group is listed but not allowed, mMas_Ledger is not listed at all. User
  // 4 has no user object to look in and is refused.
  const Case cases[] = {
      {0, false, "mMas_Group", true},  {1, true, "mMas_Group", true},
      {2, true, "anything", true},     {3, true, "mMas_Party", true},
      {3, true, "mMas_Group", false},  {3, true, "mMas_Ledger", false},
      {4, false, "mMas_Party", false},
  };
  for (const Case& c : cases) {
    gUserSno = c.userSno;
    gCurUser = c.withUser ? user : nullptr;
    EXPECT_EQ(CheckRights(QString::fromLatin1(c.key)), c.expected) << c.userSno << " " << c.key;
    // Replacing or deleting a company database takes the same right, but never before login.
    EXPECT_EQ(MayReplaceCompanyDatabase(QString::fromLatin1(c.key)), c.expected && c.userSno >= 1)
        << c.userSno << " " << c.key;
  }
  // Puts back the state before login, as both globals outlive the test.
  gUserSno = 0;
  gCurUser.reset();
}

TEST(Menus, ReloadingWithoutALoggedInUserLeavesThemOff) {
  gCurUser.reset();
  ReloadMenus();
  const vorn::Men& bar = MdiMen::instance().Men();
  for (const char* key : {"mEntry", "mMas", "mRep", "mFea", "mComp_Alt"})
    EXPECT_FALSE(bar.GetEnabled(QString::fromLatin1(key))) << key;
  // Company selection stays on with nobody logged in, while mComp_Alt in the same menu is off.
  EXPECT_TRUE(bar.GetEnabled(QStringLiteral("mComp_Sel")));
}

}  // namespace

namespace {

// A twip is 1/1440 inch, so 800 by 600 pixels at 96 dots per inch make 12000 by 9000 twips. A
// screen of 1600 by 1200 at that density is 24000 twips wide and gives a ratio of 2. The size is
// read from the screen in use, so the test holds on any display.
TEST(ScreenRatios, ScaleAnEightHundredBySixHundredLayoutToTheScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const double twipsWide = screen->geometry().width() * 1440.0 / screen->logicalDotsPerInchX();
  const double twipsHigh = screen->geometry().height() * 1440.0 / screen->logicalDotsPerInchY();
  EXPECT_NEAR(ScreenRatioX(), twipsWide / 12000.0, 0.001);
  EXPECT_NEAR(ScreenRatioY(), twipsHigh / 9000.0, 0.001);
}

TEST(ShortPathName, IsTheCanonicalPathOfAnExistingFileAndEmptyOtherwise) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The name has 124 characters and must come back in full, not shortened.
  const QString longName = dir.filePath(QString(120, QLatin1Char('n')) + QStringLiteral(".csv"));
  QFile file(longName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Serves two cases: a path that goes through "sub/../" must resolve to the plain one, and a
  // directory, though it exists, must give an empty result because it is not a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  const QString canonical = QFileInfo(longName).canonicalFilePath();
  EXPECT_EQ(ShortPathName(longName), canonical);
  EXPECT_EQ(ShortPathName(dir.filePath(QStringLiteral("sub/../")) + QFileInfo(longName).fileName()), canonical);
  EXPECT_EQ(ShortPathName(dir.filePath(QStringLiteral("missing.csv"))), QString());
  EXPECT_EQ(ShortPathName(dir.filePath(QStringLiteral("sub"))), QString());
  EXPECT_EQ(ShortPathName(QString()), QString());
}

TEST(NewScreen, EveryCallMakesAnotherWindowThatGoesWhenClosed) {
  // QPointer turns null when its object is destroyed, which is how the test sees that a window has
  // gone.
  QPointer<QWidget> first = &newScreen<QWidget>();
  QPointer<QWidget> second = &newScreen<QWidget>();
  EXPECT_NE(first, second);
  first->show();
  first->close();
  // Closing merely queues the deletion, so it has to be delivered before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(second.isNull());
  // This window was never closed, so nothing else would delete it.
  delete second.data();
}

}  // namespace
