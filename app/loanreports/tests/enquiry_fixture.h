#pragma once
// The enquiry screens on the loan report book: a clone of the book per test, a user logged in
// to its main branch with a working year from 1 April 2023 to 31 March 2024 and the default
// entry day 31 March 2024, scripted prompts, a private program folder, and the main window
// shown, so keys reach the screens.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <vector>
#include "ScriptedPrompts.h"
#include "report_book.h"

namespace basekit {
class RecordingPrintSink;
}

namespace enquirytest {

using duestat_test::D;

class EnquiryFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The globals as the branch choice at login sets them.
  void logIn(int branch);
  // Two more daily loans of the main branch, so that March 2024 starts with a loan in each
  // state: E1 (Ravi) matured on 31 January and turns bad debt on 1 March, 300 received on
  // 10 March; E2 (Lakshmi) bad debt since 11 January, 50 received on 10 February and 100 on
  // 15 March.
  void addStateLoans();
  // Runs a menu command as the menu does.
  static void runCommand(const QString& key);
  // The open screen of this class that is shown, else null.
  template <class T>
  static T* shown();
  // Every shown window of this class.
  template <class T>
  static std::vector<T*> windows();
  // Every visible screen with this object name.
  static int countShown(const QString& objectName);
  // The texts of the first page of the only document sent to print.
  static QStringList printedTexts(const basekit::RecordingPrintSink& sink);

  QTemporaryDir home_;
  QByteArray previousHome_;
  duestat_test::ReportBook book_;
  testsupport::ScopedPrompts prompts_;
};

template <class T>
T* EnquiryFixture::shown() {
  T* found = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* screen = qobject_cast<T*>(widget); screen && screen->isVisible() && screen->testAttribute(Qt::WA_DeleteOnClose))
      found = screen;
  return found;
}

template <class T>
std::vector<T*> EnquiryFixture::windows() {
  std::vector<T*> found;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* screen = qobject_cast<T*>(widget); screen && screen->isVisible() && screen->testAttribute(Qt::WA_DeleteOnClose))
      found.push_back(screen);
  return found;
}

}  // namespace enquirytest
