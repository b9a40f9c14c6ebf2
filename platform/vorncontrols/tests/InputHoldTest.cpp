/*
 * Checks that input arriving while an InputHold exists does not act at once: keys are kept and
 * handed back later, while clicks are dropped. The tests drive a HeldForm with synthesised QTest
 * events and mostly open the hold in an inner block, so that the closing brace ends the wait. Kept
 * keys come back through the event loop, not inside the destructor, so checks made after a hold
 * have to wait for the text. Dialogs opened during a hold, widgets let through and nested holds
 * are the exceptions and combinations covered.
 */
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "input_hold.h"
#include "test_forms.h"

namespace vorn {
namespace {

// The keys a widget takes, as their texts (Esc as "Esc").
class KeyLog : public QObject {
public:
  QString keys;

  // Returning false passes the event on, so the log watches the box without changing what it
  // receives. It sees the keys that reach the box, which is how a test can tell a key that was
  // withheld from one that merely left no text.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      keys += key->key() == Qt::Key_Escape ? QStringLiteral("Esc") : key->text();
    }
    return false;
  }
};

// A form with two boxes and a button, shown and active.
struct HeldForm {
  QWidget form;
  // The form owns these three as their parent, so they must not be deleted here; `form` is
  // declared first because they need it when built.
  QLineEdit* box = new QLineEdit(&form);
  QLineEdit* other = new QLineEdit(&form);
  QPushButton* button = new QPushButton(QStringLiteral("Go"), &form);
  KeyLog log;
  int clicks = 0;

  HeldForm() {
    box->setGeometry(0, 0, 120, 24);
    other->setGeometry(130, 0, 120, 24);
    button->setGeometry(0, 30, 120, 24);
    box->installEventFilter(&log);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    // EXPECT rather than ASSERT, since the ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(testing::showActive(form));
    box->setFocus();
  }
  // Waits until the keys kept are all given back and the box holds `text`.
  bool boxReads(const QString& text) const {
    // Waiting runs the event loop, which is what lets the kept keys arrive. It returns true as
    // soon as the text matches and false after two seconds.
    return QTest::qWaitFor([&] { return box->text() == text; }, 2000);
  }
};

TEST(InputHold, KeysDuringTheHoldAreGivenBackInOrderAfterItAndClicksAreDropped) {
  HeldForm held;
  {
    InputHold hold;
    QTest::keyClicks(held.box, QStringLiteral("abc"));
    QTest::mouseClick(held.button, Qt::LeftButton);
    QTest::keyClicks(held.box, QStringLiteral("de"));
    InputHold::serveEvents();
    EXPECT_EQ(held.box->text(), QString()) << "nothing acts during the hold";
  }
  EXPECT_TRUE(held.boxReads(QStringLiteral("abcde")));
  EXPECT_EQ(held.clicks, 0) << "a click never acts after the wait";
  // No waiting is needed now: with no hold and no kept keys left, input acts at once.
  QTest::keyClicks(held.box, QStringLiteral("f"));
  QTest::mouseClick(held.button, Qt::LeftButton);
  EXPECT_EQ(held.box->text(), QStringLiteral("abcdef"));
  EXPECT_EQ(held.clicks, 1);
}

TEST(InputHold, KeysGoBackToWhateverHasTheFocusWhenTheWaitEnds) {
  HeldForm held;
  {
    InputHold hold;
    QTest::keyClicks(held.box, QStringLiteral("xy"));
    // The keys were typed at `box`, but their target is chosen when they are given back, so they
    // must land in `other`.
    held.other->setFocus();  // the wait's work moved the focus
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return held.other->text() == QStringLiteral("xy"); }, 2000));
  EXPECT_EQ(held.box->text(), QString());
}

TEST(InputHold, EscGoesToTheWaitAndIsNeverGivenBack) {
  HeldForm held;
  int escapes = 0;
  {
    InputHold hold([&] { ++escapes; });
    QTest::keyClicks(held.box, QStringLiteral("a"));
    QTest::keyClick(held.box, Qt::Key_Escape);
    QTest::keyClicks(held.box, QStringLiteral("b"));
  }
  EXPECT_TRUE(held.boxReads(QStringLiteral("ab")));
  EXPECT_EQ(escapes, 1);
  // The text alone could not show this, as Esc puts no character into a line edit; the log proves
  // the box never saw the key.
  EXPECT_EQ(held.log.keys, QStringLiteral("ab"));
}

TEST(InputHold, KeysTypedBeforeTheKeptOnesAreAllBackComeAfterThem) {
  HeldForm held;
  {
    InputHold hold;
    QTest::keyClicks(held.box, QStringLiteral("ab"));
  }
  // If this key went straight in, the box would read "cab"; it has to queue behind the two still
  // kept.
  QTest::keyClicks(held.box, QStringLiteral("c"));  // before the event loop gave any back
  EXPECT_TRUE(held.boxReads(QStringLiteral("abc")));
}

TEST(InputHold, AKeyGivenBackThatBeginsAnotherWaitLeavesTheRestForAfterItInOrder) {
  HeldForm held;
  QObject::connect(held.box, &QLineEdit::textChanged, [&](const QString& text) {
    // Only the first key given back starts the nested wait; without this test "ab" and "abc" would
    // start one too. The "z" typed during that wait must queue behind the "b" and "c" still kept,
    // giving "abcz".
    if (text != QStringLiteral("a")) return;
    // The key starts work that waits; the person types on meanwhile.
    InputHold wait;
    InputHold::serveEvents();
    QTest::keyClicks(held.box, QStringLiteral("z"));
    InputHold::serveEvents();
  });
  {
    InputHold hold;
    QTest::keyClicks(held.box, QStringLiteral("abc"));
  }
  EXPECT_TRUE(held.boxReads(QStringLiteral("abcz")));
}

TEST(InputHold, EscapeGoesToTheInnermostHandlerOnly) {
  HeldForm held;
  int outer = 0, inner = 0;
  InputHold outerHold([&] { ++outer; });
  {
    InputHold innerHold([&] { ++inner; });
    QTest::keyClick(held.box, Qt::Key_Escape);
  }
  // The inner hold has ended, so this Esc reaches the outer handler, which is still in force until
  // the test ends.
  QTest::keyClick(held.box, Qt::Key_Escape);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

TEST(InputHold, TheBusyPointerShowsWhileHeldAndInputFlowsAfterTheLastHold) {
  HeldForm held;
  // Compared with the state at the end, so the test does not assume that no override cursor was
  // set beforehand.
  const int before = QApplication::overrideCursor() ? 1 : 0;
  {
    InputHold outer;
    {
      InputHold inner;
      // ASSERT, because the next line dereferences the pointer.
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_TRUE(InputHold::isHeld());
    QTest::keyClicks(held.box, QStringLiteral("x"));
    EXPECT_EQ(held.box->text(), QString());
  }
  EXPECT_FALSE(InputHold::isHeld());
  EXPECT_EQ(QApplication::overrideCursor() ? 1 : 0, before);
  EXPECT_TRUE(held.boxReads(QStringLiteral("x")));
  QTest::keyClicks(held.box, QStringLiteral("y"));
  EXPECT_EQ(held.box->text(), QStringLiteral("xy"));
}

TEST(InputHold, ABoxOpenedDuringTheHoldTakesItsKeys) {
  HeldForm held;
  {
    InputHold hold;
    QDialog box(&held.form);
    auto* answer = new QLineEdit(&box);
    // exec() blocks in its own event loop, so the typing is queued beforehand and runs once that
    // loop starts.
    QTimer::singleShot(0, &box, [&] {
      QTest::keyClicks(answer, QStringLiteral("yes"));
      box.accept();
    });
    box.exec();
    EXPECT_EQ(answer->text(), QStringLiteral("yes"));
    QTest::keyClicks(held.box, QStringLiteral("no"));  // the box is gone: the hold is back
    EXPECT_EQ(held.box->text(), QString());
  }
  // The keys kept go to whatever has the focus after the box (offscreen nothing gives the
  // activation back) now, not to a later test's window.
  QCoreApplication::processEvents();
}

TEST(InputHold, AWidgetLetThroughTakesItsClicksWhileTheRestIsHeld) {
  HeldForm held;
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &held.form);
  cancel->setGeometry(0, 60, 120, 24);
  cancel->setFocusPolicy(Qt::NoFocus);  // as a load's Cancel: the box keeps the focus
  cancel->show();
  int cancels = 0;
  QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
  {
    InputHold hold;
    hold.letThrough(cancel);
    // Clicks travel through the window, as the windowing system sends them.
    QTest::mouseClick(held.button, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Letting the button through opens nothing else: keys for the box are still kept.
    QTest::keyClicks(held.box, QStringLiteral("abc"));
    InputHold::serveEvents();
    EXPECT_EQ(held.box->text(), QString());
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(held.clicks, 0);
  EXPECT_TRUE(held.boxReads(QStringLiteral("abc")));
}

TEST(InputHold, ABoxOpenedDuringTheHoldTakesItsClicks) {
  HeldForm held;
  InputHold hold;
  QDialog box(&held.form);
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  QTimer::singleShot(0, &box, [&] {
    QTest::mouseClick(ok, Qt::LeftButton);
    // Without this, a held click would leave exec() running for ever; rejecting makes the test
    // fail instead.
    if (box.isVisible()) box.reject();  // the click was held
  });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace vorn
