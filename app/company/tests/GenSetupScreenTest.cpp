// The general settings screen on a company database: every setting round-trips, stored codes
// show as their words, and the box checks refuse what they must.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include "notice_log.h"
#include "key_driver.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "frmGenSetup.h"
#include "product.h"
#include "schema/clsGenSetup.h"
#include "schema/clsGenTableCreate.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

using testsupport::PromptKind;

// The general tables and procedures with the settings row of a new company.
QString buildGeneralPart(const QString& cnn) {
  // The chain stops at the first step that fails and hands its error text back; an empty string
  // means the general part was built.
  clsGenTableCreate tables;
  if (!tables.CreateTBL(cnn) || !tables.CreateIDX(cnn) || !tables.CreateSTP(cnn)) return tables.ErrorText();
  clsGenSetup first;
  first.setCurrencySymbol("Rs.");
  first.setFormalName("Rupees");
  first.setDateSeparator("/");
  return first.Save(cnn, 0) == 1 ? QString() : "settings row: " + first.SQLError();
}

// Gives a test its own scratch database and home folder and fresh global settings and company. The
// books run from 1 April 2024 to 31 March 2025, the bounds that the lock date checks work against.
class GenSetupScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = qgetenv("ZAVCOL_HOME");
    qputenv("ZAVCOL_HOME", home_.path().toUtf8());
    // The connection string has to be in place before Load reads the settings row through it. The
    // reset is followed at once by the arrow, so the global holder gives a fresh object rather
    // than null.
    gCnnStr = database_.connectionString();
    gGenSetup.reset();
    gGenSetup->Load(gCnnStr);
    gCompany.reset();
    gCompany->setBookFrom(day(2024, 4, 1));
    gCompany->setYearFrom(day(2024, 4, 1));
    gCompany->setYearTo(day(2025, 3, 31));
  }
  void TearDown() override {
    // A form that has already deleted itself leaves the guarded pointer null, and deleting null
    // does nothing. A form still open goes before the globals are cleared.
    delete form_;
    gGenSetup.reset();
    gCompany.reset();
    gCnnStr.clear();
    qputenv("ZAVCOL_HOME", previousHome_);
  }

  static core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }
  // The reference is good only while the form lives. After a save that may close it, ask form_
  // instead.
  frmGenSetup& open() {
    form_ = new frmGenSetup;
    form_->show();
    return *form_;
  }
  // The stored row as a fresh object reads it.
  clsGenSetup stored() {
    // Reads the database again instead of asking gGenSetup, so a check on it proves what was
    // stored and not what is in memory.
    clsGenSetup setup;
    EXPECT_TRUE(setup.Load(gCnnStr));
    return setup;
  }

  QTemporaryDir home_;
  QByteArray previousHome_;
  testsupport::ScratchDatabase database_{"backup_gensetup", buildGeneralPart};
  // Turns null when the form is destroyed, so a test can still ask whether the screen is open
  // after it has closed.
  QPointer<frmGenSetup> form_;
  testsupport::ScopedPrompts prompts_;
};

}  // namespace

TEST_F(GenSetupScreenTest, EverySettingRoundTripsAndTheSharedObjectSeesIt) {
  const QString logo = home_.filePath("logo.bmp");
  QImage(8, 8, QImage::Format_RGB32).save(logo);

  frmGenSetup& form = open();
  EXPECT_EQ(form.Txt(0)->text(), "Rs.");
  // No back-dated days shows as a zero, but no lock date shows as an empty box.
  EXPECT_EQ(form.Txt(6)->text(), "0");
  EXPECT_EQ(form.Txt(7)->text(), "");
  // The position in the list is the number of the box, so the order matters: 4 is the number
  // format, 6 the back-dated days, 7 the lock date and 9 the print language.
  const QString texts[] = {"$", "Dollars", "mm-dd-yyyy", "-", "999,999,999", "Last Entry Date", "2.5", "15/05/2024", "Yes", "Tamil"};
  for (int i = 0; i < 10; ++i) form.Txt(i)->setText(texts[i]);
  // Setting the text alone does not count as choosing a language. The signal sent by hand does,
  // and it fills the font box and brings up the message label.
  emit form.Txt(9)->TxtClick(9);
  EXPECT_EQ(form.Txt(10)->text(), "Noto Sans Tamil");
  EXPECT_TRUE(form.lbMsg()->isVisible());
  ASSERT_TRUE(form.setLogo(logo));

  // An answer has to be queued before the call that asks for it.
  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes);
  form.Save();

  const clsGenSetup row = stored();
  EXPECT_EQ(row.CurrencySymbol(), "$");
  EXPECT_EQ(row.FormalName(), "Dollars");
  // The boxes hold words and the row holds codes: "mm-dd-yyyy" is stored as 3, "999,999,999" as 1
  // and "Tamil" as 1.
  EXPECT_EQ(row.DateFormat(), 3);
  EXPECT_EQ(row.DateSeparator(), "-");
  EXPECT_EQ(row.NumberFormat(), 1);
  EXPECT_TRUE(row.LastEntryDt());
  EXPECT_EQ(row.DaysForBackDt(), 2);  // halves round to even
  EXPECT_EQ(row.LockedUpto(), day(2024, 5, 15));
  EXPECT_TRUE(row.PrintGraphic());
  EXPECT_EQ(row.PrintLanguage(), 1);
  EXPECT_EQ(row.FontName(), "Noto Sans Tamil");
  EXPECT_EQ(row.CompanyLogo(), logo);
  // The test has not loaded gGenSetup again, so the new values here come from the save itself.
  EXPECT_EQ(gGenSetup->NumberFormatStr(), "99999,999,999.99");
  EXPECT_EQ(gGenSetup->LockedUpto(), day(2024, 5, 15));
  EXPECT_EQ(clsSettings::GetValue(product::name(), "Printer", "PrinterPath"), "LPT1");
  // Passes whether the form was deleted or only hidden.
  EXPECT_FALSE(form_ && form_->isVisible());

  // The entry screens' date check follows the lock date just saved (an administrator, not
  // limited in back-dating).
  gCurUser = std::make_shared<clsAppUser>();
  gCurUser->SecurityType().setAccessLevel(0);
  // The lock includes its own day: 15 May is refused with this one message, and 16 May passes
  // without any.
  prompts_->expect(PromptKind::Message, "Data Locked Upto", basekit::AnswerOk);
  EXPECT_FALSE(ValidateEntryDate("15/05/2024", false, false));
  EXPECT_TRUE(ValidateEntryDate("16/05/2024", false, false));
  gCurUser.reset();
}

TEST_F(GenSetupScreenTest, StoredCodesShowAsTheirWordsAndAMissingLogoAsNone) {
  // The codes go in through the shared object and are saved before the form opens, so the screen
  // has to turn them back into words.
  gGenSetup->setDateFormat(3);
  gGenSetup->setNumberFormat(2);
  // A day number below zero counts as no lock date, so box 7 must stay empty.
  gGenSetup->setLockedUpto(-5);
  gGenSetup->setPrintLanguage(1);
  gGenSetup->setCompanyLogo(home_.filePath("gone.bmp"));
  ASSERT_EQ(gGenSetup->Save(gCnnStr, 1), 1) << gGenSetup->SQLError().toStdString();
  frmGenSetup& form = open();
  EXPECT_EQ(form.Txt(2)->text(), "mm-dd-yyyy");
  EXPECT_EQ(form.Txt(4)->text(), "99,99,99,999");  // only 1 reads as thousands on the screen
  EXPECT_EQ(form.Txt(7)->text(), "");
  EXPECT_EQ(form.Txt(9)->text(), "Tamil");
  // The box shows the word and carries the stored code in its tag.
  EXPECT_EQ(form.Txt(9)->Tag(), "1");
  EXPECT_TRUE(form.LogoPath().isEmpty());
}

TEST_F(GenSetupScreenTest, EmptyWordsAndLockDatesOutsideTheBooksAreRefused) {
  frmGenSetup& form = open();
  // Two blanks count as empty. Only the refusal is queued, because the save must stop before it
  // asks for confirmation.
  form.Txt(1)->setText("  ");
  prompts_->expect(PromptKind::Message, "Empty Currency Formal Name..", basekit::AnswerOk);
  form.Save();
  EXPECT_EQ(stored().FormalName(), "Rupees");

  // The first two dates lie one day outside the books on either side, the third lies inside, and
  // the last has a month of zero.
  struct Case {
    QString typed;
    QString refusal;
  } cases[] = {{"31/03/2024", "Less Than Book From.."}, {"01/04/2025", "Greater Than Year To.."}, {"15/05/2024", ""},
                     {"15/00/2024", "Invalid Date.."}};
  for (const Case& c : cases) {
    form.Txt(7)->setText(c.typed);
    if (!c.refusal.isEmpty()) prompts_->expect(PromptKind::Message, c.refusal, basekit::AnswerOk);
    // The slot answers through this reference. It starts as true, so a refusal shows only if the
    // slot changes it.
    bool valid = true;
    emit form.Txt(7)->EntryDone(7, valid);
    EXPECT_EQ(valid, c.refusal.isEmpty()) << c.typed.toStdString();
  }
}

TEST_F(GenSetupScreenTest, EveryTextBoxRefusesTheCharacterPastWhatItsColumnHolds) {
  testsupport::NoticeLog notices;
  frmGenSetup& form = open();
  // The numbers are the widths of the database columns. A wider column needs its new width here
  // and in the box.
  const struct {
    int box;
    const char* what;
    int holds;
  } boxes[] = {{0, "currency symbol", 5}, {1, "formal name", 10}, {10, "font name", 20}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.what);
    // For the currency symbol, 5 letters stay however many are typed, and the notice names the
    // same 5.
    EXPECT_EQ(testsupport::lengthAfterTypingPast(*form.Txt(c.box), c.holds), c.holds);
    EXPECT_EQ(notices.last(), QStringLiteral("Only %1 letters are kept..").arg(c.holds));
  }
}

TEST_F(GenSetupScreenTest, FailedSaveShowsTheServerTextKeepsTheRowAndTheScreenAsTyped) {
  frmGenSetup& form = open();
  // Setting the text by program goes around the limit on typing, so these 7 letters reach the
  // server, whose column holds 5.
  form.Txt(0)->setText("TOOLONG");  // wider than the column
  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes).expect(PromptKind::Message, "too long", basekit::AnswerOk);
  form.Save();
  EXPECT_EQ(stored().CurrencySymbol(), "Rs.");
  // The shared object must not keep values that the database refused, or the other screens would
  // work with them.
  EXPECT_EQ(gGenSetup->CurrencySymbol(), "Rs.");
  // Stops the test if the form has closed, since the next line uses the reference to it.
  ASSERT_TRUE(form_ && form_->isVisible()) << "a refused save keeps the screen";
  EXPECT_EQ(form.Txt(0)->text(), "TOOLONG");
}

TEST_F(GenSetupScreenTest, BackDatingDaysMustBeANumberNotBelowZero) {
  frmGenSetup& form = open();
  // The last digits-only value is beyond a 32-bit integer (2147483647). Blanks around a number are
  // allowed. A negative number passes this check, because another one refuses it further down.
  const struct {
    QString typed;
    bool refused;
  } cases[] = {{"", true}, {"ten", true}, {"12abc", true}, {"99999999999", true}, {"-3", false}, {" 7 ", false}};
  for (const auto& c : cases) {
    form.Txt(6)->setText(c.typed);
    bool cancel = false;
    emit form.Txt(6)->Validate(6, cancel);
    EXPECT_EQ(cancel, c.refused) << c.typed.toStdString();
  }
  // Below 0 is refused on leaving the box and at the save, which then stores nothing.
  form.activateWindow();
  // Keys go to the focused box, and a box gets the focus only in an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Txt(6)->setFocus();
  form.Txt(6)->clear();
  prompts_->expect(PromptKind::Message, "Invalid Back Dated Days..", basekit::AnswerOk);
  testsupport::typeKeys("-3{Enter}");
  // Nothing pending means that the queued message was really shown.
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form.Txt(6));
  // The save repeats the check on the value, and again the refusal comes in place of the
  // confirmation.
  prompts_->expect(PromptKind::Message, "Invalid Back Dated Days..", basekit::AnswerOk);
  form.Save();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form.Txt(6));
  EXPECT_TRUE(form_ && form_->isVisible());
  EXPECT_EQ(stored().DaysForBackDt(), 0);
  form.Txt(6)->setText("3");
  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes);
  form.Save();
  EXPECT_EQ(stored().DaysForBackDt(), 3);
}

TEST_F(GenSetupScreenTest, PrinterNameNoLongerInstalledIsKeptWhenNoneIsChosen) {
  // Stored before the form opens, so that the form meets a printer name it cannot find in its
  // list; index -1 then means that nothing is selected.
  ASSERT_TRUE(clsSettings::SaveValue(product::name(), "Printer", "PrinterName", "Gone Printer"));
  frmGenSetup& form = open();
  EXPECT_EQ(form.CmbPrinter()->currentIndex(), -1);
  form.Txt(9)->setText("Tamil");
  emit form.Txt(9)->TxtClick(9);
  // Going back to English has to undo what choosing Tamil did: the font name is cleared and the
  // message hidden.
  form.Txt(9)->setText("English");
  emit form.Txt(9)->TxtClick(9);
  EXPECT_EQ(form.Txt(10)->text(), "");
  EXPECT_FALSE(form.lbMsg()->isVisibleTo(&form));

  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes);
  form.Save();
  // With no printer chosen the path falls back to LPT1, while the stored name is left alone.
  EXPECT_EQ(clsSettings::GetValue(product::name(), "Printer", "PrinterPath"), "LPT1");
  EXPECT_EQ(clsSettings::GetValue(product::name(), "Printer", "PrinterName"), "Gone Printer");
  EXPECT_EQ(stored().PrintLanguage(), 0);
}

TEST_F(GenSetupScreenTest, EnterOnceTooOftenAfterTheSaveNeitherCrashesNorSavesTwice) {
  frmGenSetup& form = open();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Txt(0)->setFocus();
  prompts_->expect(PromptKind::Message, "", basekit::AnswerYes);
  // Enter moves on from box to box until the save closes the form. The condition looks at form_
  // afresh on each call, as the form may be gone by then.
  ASSERT_TRUE(testsupport::enterUntil([&] { return !form_ || !form_->isVisible(); }));
  // This is the key press too many: it arrives when the form has already closed.
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(prompts_->shown().size(), 1u) << "one confirmation, one save";
  EXPECT_EQ(stored().CurrencySymbol(), "Rs.");
}

TEST_F(GenSetupScreenTest, LogoBrowseTakesTheChosenPictureAndKeepsTheLogoWhenCancelled) {
  const QString logo = home_.filePath("logo.bmp");
  QImage(8, 8, QImage::Format_RGB32).save(logo);
  // The ending is that of a picture but the content is plain text, so only a check of the content
  // can refuse it.
  const QString notAPicture = home_.filePath("notes.bmp");
  QFile text(notAPicture);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();

  frmGenSetup& form = open();
  QAction* browse = nullptr;
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == "Browse") browse = action;
  // Triggering a null action would crash the run, so the test ends here if the menu text has
  // changed.
  ASSERT_NE(browse, nullptr);

  prompts_->expectFile(logo);
  browse->trigger();
  EXPECT_EQ(form.LogoPath(), logo);

  // An empty file name stands for a cancelled file dialog.
  prompts_->expectFile(QString());
  browse->trigger();
  EXPECT_EQ(form.LogoPath(), logo);

  prompts_->expectFile(notAPicture).expect(PromptKind::Box, "Invalid picture", basekit::AnswerOk);
  browse->trigger();
  EXPECT_EQ(form.LogoPath(), logo);
}

// A stored font name this machine lacks shows the regional texts in the installed Unicode Tamil
// font, so they still show their letters; the stored name stays for the desks that have it.
TEST_F(GenSetupScreenTest, AFontNameNotInstalledGivesWayToOneWithTheLetters) {
  // An empty name is treated like a missing font, and an installed one is used as stored. The
  // machine running the test needs both Noto Sans Tamil and DejaVu Sans.
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {{"TSC_Avarangal", "Noto Sans Tamil"}, {"", "Noto Sans Tamil"}, {"DejaVu Sans", "DejaVu Sans"}};
  for (const auto& c : cases) {
    database_.exec(QStringLiteral("UPDATE GenSetup SET FontName = '%1'").arg(QLatin1String(c.stored)));
    const clsGenSetup read = stored();
    EXPECT_EQ(read.RegionalFont(), QLatin1String(c.read)) << c.stored;
    // The replacement is worked out on reading, and the stored name itself does not change.
    EXPECT_EQ(read.FontName(), QLatin1String(c.stored));
  }
}
