#pragma once
// Steps of tests that drive the fingerprint dialogs: pressing buttons with keys as a person
// does, and touching the virtual reader.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include "finger_mask.h"
#include "frmFpEnrollmentDialog.h"
#include "virtual_reader.h"

namespace thumbcap::simulator {

// The virtual reader's default number of touches for one enrolment.
constexpr int EnrollStages = 5;
constexpr int WaitMs = 5000;

// Brings the dialog up as the active window, so keys reach its focused button.
inline void activate(QDialog& dialog) {
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Moves the focus to the button and presses Space on whatever has the focus.
inline void press(QPushButton* button) {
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
