/*
 * Checks LoadProgress, the object a screen's load holds for as long as it runs. A test builds a
 * LoadScreen, opens an inner block with a LoadProgress in it and calls loadUntil for the load's
 * work; the end of the block is the end of the load. Checks inside the block see a load under way,
 * those after it see what the load left: held keys, the grid's notice, footer texts and labels. A
 * stop comes from Esc, the Cancel button or the window's close, and is read through stopped() or
 * db::stopAsked().
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "CmdButton.h"
#include "Msf.h"
#include "load_progress.h"
#include "test_forms.h"
#include "wait_turn.h"

namespace vorn {
namespace {

// A screen with a box and a grid, shown and active.
struct LoadScreen {
  // Declared first because the box and the grid take it as their parent when they are made, and
  // members are made in the order they stand.
  QWidget screen;
  QLineEdit* box = new QLineEdit(&screen);
  Msf* grid = new Msf(&screen);

  LoadScreen() {
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    layout->addWidget(grid, 1);
    grid->setCols(2);
    // The one row is the heading, so the first AddItem lands in row 1.
    grid->setRows(1);
    grid->SetColumn(0, QStringLiteral("Name"), 1500);
    grid->SetColumn(1, QStringLiteral("Amount"), 1200, 7);
    // EXPECT, since a gtest ASSERT returns from its function with a value and cannot stand in a
    // constructor.
    EXPECT_TRUE(testing::showActive(screen));
    box->setFocus();
  }
};

// The work of a load: it takes its turns until `done` holds (or a long while has passed).
void loadUntil(const std::function<bool()>& done) {
  // The limit of 20 seconds lets a condition that never comes true end in a failed expectation
  // after the loop instead of a hanging test.
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 20000) {
    // Timers and posted events of the tests are served from inside this call; the sleep after it
    // runs no event loop.
    db::takeWaitTurn();
    QThread::msleep(5);
  }
}

TEST(LoadProgress, EscStopsTheLoadAndTheKeysTypedBeforeItActAfterIt) {
  LoadScreen s;
  s.grid->setVisible(false);  // hidden while rows are laid
  {
    LoadProgress load(s.screen, s.grid);
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Fires while loadUntil takes its turns, so the keys arrive in the middle of the load: three
    // letters first, then the Esc that ends the loop.
    QTimer::singleShot(200, &s.screen, [&] {
      QTest::keyClicks(s.box, QStringLiteral("abc"));
      QTest::keyClick(s.box, Qt::Key_Escape);
    });
    loadUntil([] { return db::stopAsked(); });
    EXPECT_TRUE(load.stopped());
    EXPECT_TRUE(LoadProgress::anyStopped());
  }
  // The letters kept back during the load reach the box here, after the LoadProgress is gone.
  QCoreApplication::processEvents();
  EXPECT_FALSE(LoadProgress::anyStopped());
  EXPECT_EQ(s.box->text(), QStringLiteral("abc")) << "the keys typed before Esc act after the load, Esc does not";
  // The screen answers, its grid shown with what it holds, marked.
  EXPECT_TRUE(s.grid->isVisible());
  EXPECT_EQ(s.grid->notice(), LoadProgress::stoppedNotice());
  QTest::keyClicks(s.box, QStringLiteral("d"));
  EXPECT_EQ(s.box->text(), QStringLiteral("abcd"));
  {
    // No turn is taken in this block, so the old notice has to go as the load begins.
    LoadProgress next(s.screen, s.grid);
    EXPECT_EQ(s.grid->notice(), QString()) << "a new load takes the mark away";
  }
}

TEST(LoadProgress, ALoadWhoseReadFailedShowsNoFigureAndSaysItsFailureOnce) {
  LoadScreen s;
  auto* count = new QLabel(QStringLiteral("Total : "), &s.screen);
  auto* worded = new QLabel(QStringLiteral("Total Vouchers: "), &s.screen);
  auto* title = new QLabel(QStringLiteral("Day Book"), &s.screen);
  LoadProgress::holdsFigure(*count);
  LoadProgress::holdsFigure(*worded, QStringLiteral("The Vouchers could not be read.."));
  // One call is one whole load: progress ends as the lambda returns, and the checks after load()
  // see the finished screen.
  const auto load = [&](bool fails) {
    LoadProgress progress(s.screen, s.grid);
    // Zeros as a load writes them when no rows came. After a failed read they would pass for a
    // real total, so they must not stay.
    s.grid->setFooterText(1, QStringLiteral("0.00"));
    count->setText(QStringLiteral("Total : 0"));
    worded->setText(QStringLiteral("Total Vouchers: 0"));
    if (fails) db::noteCallFailed();
    // Asked twice in both loads, failed or not: the first answer is true and the second false, and
    // the next load starts afresh.
    EXPECT_TRUE(LoadProgress::firstFailureToSay());
    EXPECT_FALSE(LoadProgress::firstFailureToSay()) << "a second failure of the same load";
  };
  load(true);
  EXPECT_EQ(s.grid->FooterText(1), QString());
  EXPECT_EQ(s.grid->notice(), LoadProgress::failedNotice());
  EXPECT_EQ(count->text(), QString());
  EXPECT_EQ(worded->text(), QStringLiteral("The Vouchers could not be read.."));
  EXPECT_EQ(title->text(), QStringLiteral("Day Book")) << "a label not marked is the screen's own";
  EXPECT_TRUE(LoadProgress::firstFailureToSay()) << "outside a load every failure is said";
  // The same labels and footer keep their figures this time, so the failure before it leaves
  // nothing behind.
  load(false);
  EXPECT_EQ(s.grid->FooterText(1), QStringLiteral("0.00"));
  EXPECT_EQ(s.grid->notice(), QString());
  EXPECT_EQ(count->text(), QStringLiteral("Total : 0"));
}

// Esc during a load: no count or total stays, neither the load's own nor the one before it.
TEST(LoadProgress, AStoppedLoadLeavesNoFigureOfItsOwnOrOfTheLoadBefore) {
  LoadScreen s;
  auto* count = new QLabel(&s.screen);
  auto* worded = new QLabel(&s.screen);
  LoadProgress::holdsFigure(*count);
  LoadProgress::holdsFigure(*worded, QStringLiteral("The Vouchers could not be read.."));
  s.grid->setFooterText(1, QStringLiteral("636442000.00"));  // the last load's total
  {
    LoadProgress load(s.screen, s.grid);
    EXPECT_EQ(s.grid->FooterText(1), QString()) << "the last load's total under the new load's rows";
    // The tab parts the cells: "Cash" goes to column 0 of row 1, "10.00" to column 1.
    s.grid->AddItem(QStringLiteral("Cash\t10.00"));
    s.grid->setFooterText(1, QStringLiteral("10.00"));
    count->setText(QStringLiteral("Total Records : 0"));
    worded->setText(QStringLiteral("Total Vouchers: 1"));
    QTimer::singleShot(200, &s.screen, [&] { QTest::keyClick(s.box, Qt::Key_Escape); });
    loadUntil([] { return db::stopAsked(); });
  }
  EXPECT_EQ(s.grid->FooterText(1), QString());
  EXPECT_EQ(count->text(), QString());
  EXPECT_EQ(worded->text(), QString()) << "a stop is no failure to read";
  EXPECT_EQ(s.grid->notice(), LoadProgress::stoppedNotice());
  EXPECT_EQ(s.grid->TextMatrix(1, 0), QStringLiteral("Cash")) << "the rows that came stay";
}

// The bar and its Cancel button lie at the foot of the grid, and never over a button of the
// screen, wherever the screen puts its buttons.
TEST(LoadProgress, TheBarCoversNoButtonOfTheScreen) {
  for (const bool buttonsOverTheGridFoot : {false, true}) {
    LoadScreen s;
    auto* refresh = new CmdButton(QStringLiteral("&Refresh"), &s.screen);
    auto* print = new CmdButton(QStringLiteral("&Print"), &s.screen);
    s.screen.layout()->addWidget(refresh);
    s.screen.layout()->addWidget(print);
    s.screen.resize(600, 400);
    // The layout must have placed the widgets before their geometry is read. Refresh is moved only
    // after this, as a later layout pass would put it back.
    QCoreApplication::processEvents();
    // Refresh now straddles the grid's lower edge: with the edge at 300 and a button 24 high its
    // top is at 300 - 12 = 288.
    if (buttonsOverTheGridFoot) refresh->move(refresh->x(), s.grid->geometry().bottom() - refresh->height() / 2);
    QWidget* strip = nullptr;
    {
      LoadProgress load(s.screen, s.grid);
      // The strip is looked for turn by turn, as it need not be there when the load begins.
      loadUntil([&] { return (strip = s.screen.findChild<QWidget*>(QStringLiteral("LoadProgress"))) != nullptr; });
      ASSERT_NE(strip, nullptr);
      for (const CmdButton* button : {refresh, print})
        EXPECT_FALSE(strip->geometry().intersects(button->geometry()))
            << button->text().toStdString() << (buttonsOverTheGridFoot ? " over the grid's foot" : "");
      // With a button on the grid's foot the strip may have to leave the grid, so lying inside it
      // is asked only of the plain layout.
      EXPECT_TRUE(s.grid->geometry().contains(strip->geometry()) || buttonsOverTheGridFoot);
      EXPECT_GT(strip->width(), 0);
      EXPECT_GE(strip->y(), 0);
    }
  }
}

TEST(LoadProgress, TheCancelButtonBesideTheBarStopsTheLoadWhileOtherClicksAreDropped) {
  LoadScreen s;
  QWidget* strip = nullptr;
  {
    LoadProgress load(s.screen, s.grid);
    loadUntil([&] { return (strip = s.screen.findChild<QWidget*>(QStringLiteral("LoadProgress"))) != nullptr; });
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    QTest::mouseClick(s.box, Qt::LeftButton);
    // stopped() is read with no further turn between, so the click itself must record the stop.
    QTest::mouseClick(strip->findChild<CmdButton*>(QStringLiteral("LoadCancel")), Qt::LeftButton);
    EXPECT_TRUE(load.stopped());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(s.screen.findChild<QWidget*>(QStringLiteral("LoadProgress")), nullptr);
}

TEST(LoadProgress, ClosingTheWindowDuringALoadStopsItAndClosesTheWindowAfterIt) {
  QMdiArea area;
  area.resize(800, 600);
  ASSERT_TRUE(testing::showActive(area));
  auto* screen = new QWidget;
  // Screen and window both delete themselves on an accepted close, and the two QPointers turn null
  // when that has happened.
  screen->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QMdiSubWindow> window = area.addSubWindow(screen);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  QPointer<QWidget> alive = screen;
  {
    LoadProgress load(*screen);
    EXPECT_FALSE(window->close());  // the close button, or the program's own close
    EXPECT_TRUE(load.stopped());
    EXPECT_TRUE(alive) << "the screen outlives its load";
  }
  // Runs the event loop for the close put off by the load. The deletions it posts are then
  // delivered by name, since a plain run of the loop may leave them waiting.
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(alive.isNull());
}

// A key typed during a load acts after it, whether the load ended before it first served the
// window (the key still waiting in the event queue) or after (the key kept by its hold).
TEST(LoadProgress, AKeyTypedDuringALoadActsAfterIt) {
  for (const bool longLoad : {false, true}) {
    LoadScreen s;
    {
      LoadProgress load(s.screen, s.grid);
      // Posted, not sent: the key waits in the queue, which owns it. The quick load ends without a
      // turn and leaves it there.
      QCoreApplication::postEvent(s.box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
      if (longLoad) {
        QElapsedTimer ran;
        ran.start();
        // Three times the delay after which a load serves events, so the key is taken out of the
        // queue while the load still runs.
        loadUntil([&] { return ran.elapsed() > 3 * LoadProgress::EventsAfterMilliseconds; });
      }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.box->text() == QStringLiteral("a"); }, 2000))
        << (longLoad ? "long load" : "quick load");
  }
}

}  // namespace
}  // namespace vorn
