// The exchange screens' selection frame, typed on the USB device screen: the type box and the
// collection day, the week-day and area lists and the keys that open them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFrame>
#include "Sel.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "exchange_helpers.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "usb_device_fixture.h"

namespace {

using testsupport::typeKeys;
using Screen = frmLoanImpExpMachine2;

class SelectionFrameTest : public exchangetest::UsbDeviceFixture {
protected:
  // Opens the screen by running its menu command, then lets the event loop run before taking the
  // screen from its shared slot. The tests type keys to whatever has the focus, so the main window
  // is made active first.
  Screen& fromMenu() {
    activateMainWindow();
    commandRows().at(QStringLiteral("mRep_ImportExport_Machine"))();
    testsupport::letLoopRun();
    screen_ = sharedScreenSlot<Screen>();
    EXPECT_FALSE(screen_.isNull());
    return *screen_;
  }
};

TEST_F(SelectionFrameTest, WeeklyTypeOpensTheDayAndAnyOtherTypeClearsIt) {
  Screen& screen = fromMenu();
  // This local hides the day(year, month, date) helper that the last test calls.
  vorn::Txt& day = *screen.box(Screen::DayBox);
  ASSERT_EQ(QApplication::focusWidget(), screen.box(Screen::DateBox));
  EXPECT_FALSE(screen.colnDayFrame()->isEnabled());
  // Each Space in the type box steps the type on: blank 0, Daily 1, Weekly 2, Monthly 3, then
  // blank again.
  typeKeys(QStringLiteral("{Tab}{Space}"));
  EXPECT_EQ(screen.box(Screen::TypeBox)->text(), "Daily");
  EXPECT_EQ(screen.LoanType(), 1);
  EXPECT_FALSE(screen.colnDayFrame()->isEnabled());
  typeKeys(QStringLiteral("{Space}{Tab}"));
  EXPECT_EQ(screen.LoanType(), 2);
  ASSERT_EQ(QApplication::focusWidget(), &day) << "the day box is open for a weekly type";
  typeKeys(QStringLiteral("{Ctrl+D}"));
  EXPECT_FALSE(screen.list()->isVisible()) << "a key with Ctrl never opens a list";
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_TRUE(screen.list()->isVisible()) << "Enter on a blank day box opens the week days";
  // The test fixes no day number for the third step down; it checks that some day was chosen and
  // that the box shows that day's name.
  typeKeys(QStringLiteral("{Down*3}{Enter}"));
  EXPECT_GT(screen.GathDay(), 0);
  EXPECT_EQ(day.text(), exchange::ColnDayName(screen.GathDay()));
  const int chosen = screen.GathDay();
  ASSERT_EQ(QApplication::focusWidget(), screen.box(Screen::AreaBox)) << "the choice completes the day box";
  // The day box is still open here, so it takes two steps back from Area to reach Type.
  typeKeys(QStringLiteral("{Shift+Tab*2}{Space}"));
  EXPECT_EQ(screen.LoanType(), 3);
  EXPECT_EQ(screen.GathDay(), 0) << "Monthly clears the day";
  EXPECT_TRUE(day.text().isEmpty());
  EXPECT_FALSE(screen.colnDayFrame()->isEnabled());
  typeKeys(QStringLiteral("{Space}"));
  EXPECT_EQ(screen.LoanType(), 0) << "the empty type is every type";
  // From blank, two steps lead to Weekly again. The day chosen earlier was cleared by Monthly and
  // must not come back.
  typeKeys(QStringLiteral("{Space}{Space}"));
  EXPECT_EQ(screen.LoanType(), 2);
  EXPECT_TRUE(day.text().isEmpty()) << "Weekly again shows no day: " << chosen;
}

TEST_F(SelectionFrameTest, AreaListOpensOnAKeyAndKeepsTheChoiceWhenLeftUnchanged) {
  Screen& screen = fromMenu();
  typeKeys(QStringLiteral("{Tab*2}"));
  ASSERT_EQ(QApplication::focusWidget(), screen.box(Screen::AreaBox)) << "the day box is closed, so Type leads to Area";
  // Unlike the day box, a blank area box lets Enter pass on to the next box, since an area may be
  // left out.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_FALSE(screen.list()->isVisible()) << "Enter on a blank area box opens no list";
  ASSERT_NE(QApplication::focusWidget(), screen.box(Screen::AreaBox)) << "Enter moved on";
  // Goes back to the area box, where typing a letter opens the list.
  typeKeys(QStringLiteral("{Shift+Tab}M"));
  ASSERT_TRUE(screen.list()->isVisible());
  typeKeys(QStringLiteral("{Down}{Enter}"));
  const int area = screen.AreaSno();
  EXPECT_GT(area, 0);
  EXPECT_FALSE(screen.box(Screen::AreaBox)->text().isEmpty());
  // Enters the area box and leaves it without typing; passing through must not clear or change the
  // area chosen.
  typeKeys(QStringLiteral("{Shift+Tab}{Tab}{Enter}"));
  EXPECT_EQ(screen.AreaSno(), area) << "an unchanged box keeps its area";
}

TEST_F(SelectionFrameTest, DateBoxShowsTheLastEntryDateKeptInsideThePeriod) {
  const struct {
    core::DayNumber lastEntry;
    const char* shown;
  } cases[] = {{day(2024, 6, 3), "03/06/2024"}, {day(2025, 6, 3), "31/03/2025"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Set before the screen opens, because the date box is filled from it on opening.
    gCompany->setlEntry(c.lastEntry);
    Screen& screen = fromMenu();
    EXPECT_EQ(screen.box(Screen::DateBox)->text(), QString::fromLatin1(c.shown));
    // The screen is closed and flushed so that the next case opens a new one, rather than finding
    // this one with its date already filled.
    closeScreen(&screen);
    flushClosedScreens();
  }
}

}  // namespace
