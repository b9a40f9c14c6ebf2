#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "CmdButton.h"
#include "Txt.h"
#include "key_driver.h"
#include "test_forms.h"

namespace vorn {
namespace {

struct SaveForm {
  QWidget form;
  Txt* box = new Txt(&form);
  CmdButton* save = new CmdButton("&Save", &form);
  Txt* next = new Txt(&form);
  int clicks = 0;
  SaveForm() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(save);
    layout->addWidget(next);
    save->setactOnFocus(true);
    QObject::connect(save, &CmdButton::ButtonClick, [this](int) { ++clicks; });
  }
  bool show() {
    if (!testing::showActive(form)) return false;
    box->setFocus();
    return box->hasFocus();
  }
};

TEST(CmdButton, EachUserActionThatReachesTheButtonSavesOnce) {
  struct Case {
    const char* what;
    std::function<void(SaveForm&)> act;
  };
  const Case cases[] = {
      {"Tab", [](SaveForm& f) { QTest::keyClick(f.box, Qt::Key_Tab); }},
      {"Enter on the box before", [](SaveForm& f) { QTest::keyClick(f.box, Qt::Key_Return); }},
      {"sendTab", [](SaveForm& f) { sendTab(&f.form); }},
      {"a click from another box", [](SaveForm& f) { QTest::mouseClick(f.save, Qt::LeftButton); }},
      {"Shift+Tab from the box after", [](SaveForm& f) {
         f.next->setFocus();
         QTest::keyClick(f.next, Qt::Key_Backtab, Qt::ShiftModifier);
       }},
  };
  for (const Case& c : cases) {
    SaveForm f;
    ASSERT_TRUE(f.show());
    c.act(f);
    testsupport::letLoopRun();  // the click that comes with the focus waits for the loop
    EXPECT_TRUE(f.save->hasFocus()) << c.what;
    EXPECT_EQ(f.clicks, 1) << c.what;
  }
}

TEST(CmdButton, TheAccessKeyClicksOnceAfterTheBoxChecksAndNotWhenTheyRefuse) {
  for (const bool refuse : {false, true}) {
    SaveForm f;
    int checks = 0;
    QObject::connect(f.box, &Txt::Validate, [&](int, bool& cancel) {
      ++checks;
      cancel = refuse;
    });
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.box, "changed");
    QTest::keyClick(f.box, Qt::Key_S, Qt::AltModifier);
    // The click is queued at once, ahead of any key typed next (Qt's own waits 100 ms); a refused
    // check swallows the key.
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1) << refuse;
    EXPECT_TRUE(f.box->hasFocus()) << refuse;
    EXPECT_EQ(f.clicks, refuse ? 0 : 1) << refuse;
  }
}

TEST(CmdButton, AClickOnTheFocusedButtonRaisesOneAndCodeFocusRaisesNone) {
  SaveForm f;
  ASSERT_TRUE(f.show());
  f.save->setFocus();
  EXPECT_EQ(f.clicks, 0);
  QTest::mouseClick(f.save, Qt::LeftButton);
  EXPECT_EQ(f.clicks, 1);
  QTest::keyClick(f.save, Qt::Key_Space);
  EXPECT_EQ(f.clicks, 2);
}

TEST(CmdButton, FocusBackFromAModalDialogRaisesNothing) {
  SaveForm f;
  QObject::connect(f.save, &CmdButton::ButtonClick, [&](int) {
    QDialog dialog(&f.form);
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    dialog.exec();
  });
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.box, Qt::Key_Tab);
  QTest::qWait(100);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.form.focusWidget(), f.save);
}

TEST(CmdButton, AfterCodeMovedTheFocusWhileTheWindowWasInactiveTheNextArrivalActs) {
  SaveForm f;
  QStringList seen;
  QObject::connect(f.save, &CmdButton::LostFocus, [&](int) { seen << "save LostFocus"; });
  QObject::connect(f.box, &Txt::GotFocus, [&](int) { seen << "box GotFocus"; });
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.box, Qt::Key_Return);
  testsupport::letLoopRun();
  ASSERT_EQ(f.clicks, 1);
  seen.clear();
  // A message box takes the activation; the save moves the focus back to the box before the
  // window manager gives the activation back, so Qt raises no focus events for that move.
  QApplication::setActiveWindow(nullptr);
  f.box->setFocus();
  QApplication::setActiveWindow(&f.form);
  EXPECT_TRUE(f.box->hasFocus());
  EXPECT_EQ(seen, QStringList({"save LostFocus", "box GotFocus"}));
  QTest::keyClick(f.box, Qt::Key_Return);
  testsupport::letLoopRun();
  EXPECT_EQ(f.clicks, 2) << "one Enter saves again";
}

TEST(CmdButton, AClickAfterAMessageBoxTookTheReleaseIsNotLost) {
  SaveForm f;
  QObject::connect(f.save, &CmdButton::ButtonClick, [&](int) {
    if (f.clicks > 1) return;
    // The user lets go of the mouse while the box is open: the release never reaches the button.
    QDialog dialog(&f.form);
    QTimer::singleShot(20, &dialog, [&] { QTest::mouseRelease(f.save, Qt::LeftButton); });
    QTimer::singleShot(60, &dialog, &QDialog::accept);
    dialog.exec();
  });
  ASSERT_TRUE(f.show());
  QTest::mousePress(f.save, Qt::LeftButton);
  QTest::qWait(100);
  ASSERT_EQ(f.clicks, 1);
  ASSERT_EQ(f.form.focusWidget(), f.save);
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  QTest::mouseClick(f.save, Qt::LeftButton);
  EXPECT_EQ(f.clicks, 2);
}

TEST(CmdButton, BackspaceStepsBackAndNoValidationTargetsSkipChecks) {
  SaveForm f;
  f.save->setactOnFocus(false);
  f.save->setCausesValidation(false);
  bool checked = false;
  QObject::connect(f.box, &Txt::Validate, [&](int, bool& cancel) {
    checked = true;
    cancel = true;
  });
  ASSERT_TRUE(f.show());
  QTest::mouseClick(f.save, Qt::LeftButton);
  EXPECT_FALSE(checked);
  EXPECT_EQ(f.clicks, 1);
  QTest::keyClick(f.save, Qt::Key_Backspace);
  EXPECT_TRUE(f.box->hasFocus());
}

TEST(CmdButton, EnterInABoxNeverPressesTheButton) {
  SaveForm f;
  f.save->setactOnFocus(false);
  ASSERT_TRUE(f.show());
  f.next->setFocus();
  QTest::keyClick(f.next, Qt::Key_Return);
  EXPECT_EQ(f.clicks, 0);
}

// The save that comes with the focus closes the form's child window and lets the loop run, as
// the login after a company's creation does: the form goes while the focus was still arriving,
// and the Enter pressed once more finds nothing of it.
TEST(CmdButton, AFormClosedByTheClickThatCameWithTheFocusIsGoneSafely) {
  QMdiArea area;
  ASSERT_TRUE(testing::showActive(area));
  auto* form = new QWidget;
  auto* layout = new QVBoxLayout(form);
  auto* box = new Txt(form);
  auto* save = new CmdButton("&Save", form);
  layout->addWidget(box);
  layout->addWidget(save);
  save->setactOnFocus(true);
  form->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = area.addSubWindow(form);
  sub->show();
  area.setActiveSubWindow(sub);
  box->setFocus();
  QPointer<QWidget> alive(form);
  int clicks = 0;
  QObject::connect(save, &CmdButton::ButtonClick, [&](int) {
    ++clicks;
    sub->close();
    QCoreApplication::processEvents();
  });
  testsupport::typeKeys("{Enter}{Enter}");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(alive.isNull());
}

}  // namespace
}  // namespace vorn
