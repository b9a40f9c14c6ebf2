#pragma once
// The fixture of the dialog tests: settings and files in a scratch folder, scripted prompts.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "ScriptedPrompts.h"
#include "dialog_steps.h"

namespace thumbcaptest {

using namespace thumbcap::simulator;

// The fingers the tests enrol (their bits in the enrolled mask: 64 and 2).
constexpr int RightIndex = 7;
constexpr int LeftIndex = 2;

// Settings and files of a test land in a scratch folder; prompts are scripted.
class ReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = qgetenv("ZAVCOL_HOME");
    qputenv("ZAVCOL_HOME", home_.path().toUtf8());
  }
  void TearDown() override { qputenv("ZAVCOL_HOME", previousHome_); }

  QTemporaryDir home_;
  QByteArray previousHome_;
  testsupport::ScopedPrompts prompts_;
};

}  // namespace thumbcaptest
