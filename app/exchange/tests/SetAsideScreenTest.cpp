// The set-aside screen over the USB device's rejects: a day's lines listed with their reasons,
// a line whose cause is not mended staying aside, and a line whose date was unlocked loaded once,
// by keys.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include "Msf.h"
#include "Txt.h"
#include "command_dispatcher.h"
#include "frmSetAside.h"
#include "globals.h"
#include "key_driver.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "usb_device_fixture.h"

namespace {

using exchangetest::UsbDeviceFixture;
using testsupport::PromptKind;
using testsupport::typeKeys;

class SetAsideScreenTest : public UsbDeviceFixture {
protected:
  void TearDown() override {
    gGenSetup->setLockedUpto(0);
    closeScreenNamed(QStringLiteral("frmSetAside"));
    UsbDeviceFixture::TearDown();
  }
  // The device's day file imported through its screen, the summary closed.
  void importDayFile() {
    prompts_->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes);
    prompts_->expect(PromptKind::Box, QStringLiteral("Day file "), basekit::AnswerOk);
    openScreen(false).StartProcess();
    flushClosedScreens();
  }
  static frmSetAside* openSetAside() {
    commandRows().at(QStringLiteral("mRep_ImportExport_SetAside"))();
    testsupport::letLoopRun();
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* screen = qobject_cast<frmSetAside*>(widget); screen && screen->isVisible()) return screen;
    return nullptr;
  }
  static QString state(frmSetAside& screen, int row) { return screen.grid()->TextMatrix(row, 7); }
};

TEST_F(SetAsideScreenTest, ALineWhoseDateIsUnlockedIsLoadedAgainOnceAndOneStillRefusedStaysAside) {
  gGenSetup->setLockedUpto(day(2024, 6, 2));
  const int loan = loanOf(units(1000));
  const int other = loanOf(units(1000));
  collect({line("41", serialOf(loan), "100"), line("42", serialOf(loan), "60", "0", "02/06/2024"),
           line("43", serialOf(other), "25", "0", "01/06/2024")});
  importDayFile();
  ASSERT_EQ(lineCount(), 1);
  gGenSetup->setLockedUpto(day(2024, 6, 1));  // the 2nd unlocked, the 1st still locked

  const QPointer<frmSetAside> screen = openSetAside();
  ASSERT_FALSE(screen.isNull());
  ASSERT_EQ(QApplication::focusWidget(), screen->dateBox());
  typeKeys(QStringLiteral("{Home}{Shift+End}03/06/2024{Enter}"));
  ASSERT_EQ(screen->entries().size(), 2U) << screen->statusText().toStdString();
  EXPECT_EQ(screen->grid()->TextMatrix(1, 6), QStringLiteral("Data Locked Upto 02/06/2024"));
  EXPECT_EQ(screen->grid()->TextMatrix(1, 4), QStringLiteral("60.00"));
  EXPECT_EQ(screen->grid()->TextMatrix(2, 6), QStringLiteral("Data Locked Upto 02/06/2024"));
  EXPECT_EQ(state(*screen, 1), QString());

  // The line of the 1st: its date is still locked, so it stays aside and nothing is stored.
  typeKeys(QStringLiteral("{Down}{Alt+L}"));
  EXPECT_EQ(screen->statusText(), QStringLiteral("Not Stored: Data Locked Upto 01/06/2024"));
  EXPECT_EQ(lineCount(), 1);
  // The line of the 2nd is loaded, once: the second try, by Enter on the row, stores nothing.
  typeKeys(QStringLiteral("{Up}{Alt+L}"));
  EXPECT_EQ(screen->statusText(), QStringLiteral("1 Receipts Stored.."));
  EXPECT_EQ(state(*screen, 1), QStringLiteral("Stored"));
  EXPECT_EQ(state(*screen, 2), QString());
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(screen->statusText(), QStringLiteral("Already Stored.."));
  EXPECT_EQ(lineCount(), 2);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1"),
                  {db::Value::integer(loan)}),
            units(160));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master WHERE Rcpt_Date = $1"),
                  {db::Value::integer(day(2024, 6, 2))}),
            1)
      << "stored under the date it was collected";
  typeKeys(QStringLiteral("{Esc}"));
  EXPECT_TRUE(!screen || !screen->isVisible());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A day file's line whose amount does not read is set aside with what reads; the person types
// the amount in the screen, loads it once, and the line is known as stored.
TEST_F(SetAsideScreenTest, ALineWhoseAmountDoesNotReadIsCorrectedInTheScreenAndLoadedOnce) {
  const int loan = loanOf(units(5000));
  collect({line("41", serialOf(loan), "100"), line("42", serialOf(loan), "1'000")});
  importDayFile();
  ASSERT_EQ(lineCount(), 1);

  const QPointer<frmSetAside> screen = openSetAside();
  ASSERT_FALSE(screen.isNull());
  typeKeys(QStringLiteral("{Home}{Shift+End}03/06/2024{Enter}"));
  ASSERT_EQ(screen->entries().size(), 1U) << screen->statusText().toStdString();
  EXPECT_EQ(screen->grid()->TextMatrix(1, 6), QStringLiteral("Amount does not read: CollectedAmount \"1'000\""));
  EXPECT_EQ(screen->grid()->TextMatrix(1, 3), serialOf(loan)) << "what reads is shown";
  EXPECT_EQ(screen->grid()->TextMatrix(1, 4), QStringLiteral("1'000")) << "the amount as written, to retype from";
  EXPECT_EQ(screen->grid()->TextMatrix(1, 5), QStringLiteral("03/06/2024"));
  EXPECT_EQ(screen->grid()->TextMatrix(1, 9), QStringLiteral("Bill No: 42"));

  // Loaded as it is, it says why and the amount's box takes the focus.
  typeKeys(QStringLiteral("{Alt+L}"));
  EXPECT_EQ(screen->statusText().toStdString(),
            "Not Stored: Amount does not read: Amount \"1'000\": correct it, then Load Again..");
  EXPECT_EQ(QApplication::focusWidget(), screen->amountBox());
  typeKeys(QStringLiteral("1,000{Alt+L}"));
  EXPECT_EQ(screen->statusText(), QStringLiteral("1 Receipts Stored.."));
  EXPECT_EQ(lineCount(), 2);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1"),
                  {db::Value::integer(loan)}),
            units(1100));
  EXPECT_EQ(state(*screen, 1), QStringLiteral("Stored"));
  EXPECT_EQ(screen->amountBox()->text(), QString()) << "the correction went with the line";
  // Once more, corrected or not: stored once.
  typeKeys(QStringLiteral("{Alt+A}999{Alt+L}"));
  EXPECT_EQ(screen->statusText(), QStringLiteral("Already Stored.."));
  EXPECT_EQ(lineCount(), 2);
  typeKeys(QStringLiteral("{Esc}"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

}  // namespace
