#pragma once
// Steps of tests that drive the fingerprint dialogs: pressing buttons with keys as a person
// does, and touching the virtual reader.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "finger_mask.h"
#include "frmFpEnrollmentDialog.h"
#include "virtual_reader.h"

namespace thumbcap::simulator {

// The virtual reader's default number of touches for one enrolment.
constexpr int EnrollStages = 5;
constexpr int WaitMs = 5000;

// Makes the window the application's active one, so keys reach its focused button. (A dialog
// counts as active while its parent window is, which is not enough for the focus.)
inline void activate(QWidget& window) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

// Moves the focus to the button and presses Space on whatever has the focus. An activation
// still on its way to another window may have taken the dialog's turn: it is taken back first.
inline void press(QPushButton* button) {
  if (QApplication::activeWindow() != button->window()) activate(*button->window());
  button->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

// Enrols the finger with touches of the print id.
inline void enrollFinger(frmFpEnrollmentDialog& dialog, const VirtualReader& reader, int finger, const QString& id) {
  press(dialog.fingerButton(finger));
  for (int touch = 0; touch < EnrollStages; ++touch) ASSERT_TRUE(reader.send(QStringLiteral("SCAN ") + id));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.EnrolledFingersMask() & thumbcap::fingerBit(finger); }, WaitMs))
      << dialog.statusLine()->text().toStdString();
}

// Made first in a dialog's steps: whatever failed in them, no dialog is left open behind.
class ClosesAtEnd {
public:
  explicit ClosesAtEnd(QDialog& dialog) : dialog_(dialog) {}
  ~ClosesAtEnd() {
    if (!dialog_.isVisible()) return;
    ADD_FAILURE() << "the dialog was still open";
    dialog_.done(QDialog::Rejected);
  }
  ClosesAtEnd(const ClosesAtEnd&) = delete;
  ClosesAtEnd& operator=(const ClosesAtEnd&) = delete;

private:
  QDialog& dialog_;
};

}  // namespace thumbcap::simulator
