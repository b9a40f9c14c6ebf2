#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "input_hold.h"
#include "test_forms.h"

namespace vorn {
namespace {

// A form with a box and a button, shown and active.
struct HeldForm {
  QWidget form;
  QLineEdit* box = new QLineEdit(&form);
  QPushButton* button = new QPushButton(QStringLiteral("Go"), &form);
  int clicks = 0;

  HeldForm() {
    box->setGeometry(0, 0, 120, 24);
    button->setGeometry(0, 30, 120, 24);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    EXPECT_TRUE(testing::showActive(form));
    box->setFocus();
  }
};

TEST(InputHold, KeysAndClicksDuringTheHoldAreDroppedNotReplayedAfterIt) {
  HeldForm held;
  {
    InputHold hold;
    QTest::keyClicks(held.box, QStringLiteral("abc"));
    QTest::mouseClick(held.button, Qt::LeftButton);
    InputHold::serveEvents();
    EXPECT_EQ(held.box->text(), QString());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(held.box->text(), QString());
  EXPECT_EQ(held.clicks, 0);
  QTest::keyClicks(held.box, QStringLiteral("d"));
  QTest::mouseClick(held.button, Qt::LeftButton);
  EXPECT_EQ(held.box->text(), QStringLiteral("d"));
  EXPECT_EQ(held.clicks, 1);
}

TEST(InputHold, EscapeGoesToTheInnermostHandlerOnly) {
  HeldForm held;
  int outer = 0, inner = 0;
  InputHold outerHold([&] { ++outer; });
  {
    InputHold innerHold([&] { ++inner; });
    QTest::keyClick(held.box, Qt::Key_Escape);
  }
  QTest::keyClick(held.box, Qt::Key_Escape);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

TEST(InputHold, TheBusyPointerShowsWhileHeldAndInputFlowsAfterTheLastHold) {
  HeldForm held;
  const int before = QApplication::overrideCursor() ? 1 : 0;
  {
    InputHold outer;
    {
      InputHold inner;
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_TRUE(InputHold::isHeld());
    QTest::keyClicks(held.box, QStringLiteral("x"));
    EXPECT_EQ(held.box->text(), QString());
  }
  EXPECT_FALSE(InputHold::isHeld());
  EXPECT_EQ(QApplication::overrideCursor() ? 1 : 0, before);
  QTest::keyClicks(held.box, QStringLiteral("y"));
  EXPECT_EQ(held.box->text(), QStringLiteral("y"));
}

TEST(InputHold, ABoxOpenedDuringTheHoldTakesItsKeys) {
  HeldForm held;
  InputHold hold;
  QDialog box(&held.form);
  auto* answer = new QLineEdit(&box);
  QTimer::singleShot(0, &box, [&] {
    QTest::keyClicks(answer, QStringLiteral("yes"));
    box.accept();
  });
  box.exec();
  EXPECT_EQ(answer->text(), QStringLiteral("yes"));
  QTest::keyClicks(held.box, QStringLiteral("no"));  // the box is gone: the hold is back
  EXPECT_EQ(held.box->text(), QString());
}

TEST(InputHold, AWidgetLetThroughTakesItsClicksWhileTheRestIsHeld) {
  HeldForm held;
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &held.form);
  cancel->setGeometry(0, 60, 120, 24);
  cancel->show();
  int cancels = 0;
  QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
  {
    InputHold hold;
    hold.letThrough(cancel);
    // Clicks travel through the window, as the windowing system sends them.
    QTest::mouseClick(held.button, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::keyClicks(held.box, QStringLiteral("abc"));
    InputHold::serveEvents();
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(held.clicks, 0);
  EXPECT_EQ(held.box->text(), QString());
}

TEST(InputHold, ABoxOpenedDuringTheHoldTakesItsClicks) {
  HeldForm held;
  InputHold hold;
  QDialog box(&held.form);
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  QTimer::singleShot(0, &box, [&] {
    QTest::mouseClick(ok, Qt::LeftButton);
    if (box.isVisible()) box.reject();  // the click was held
  });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace vorn
