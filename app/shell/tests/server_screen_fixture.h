#pragma once
// The server settings screen's tests: a program folder of their own (nothing stored yet) and
// the screen opened in the active main window, its first box taking the keys.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>
#include "Mdi.h"
#include "Txt.h"
#include "data_folder.h"
#include "globals.h"
#include "frmServerName.h"
#include "key_driver.h"
#include "screen_host.h"

class ServerScreenTest : public ::testing::Test {
protected:
  void SetUp() override { qputenv("ZAVCOL_HOME", home_.path().toUtf8()); }
  void TearDown() override {
    if (auto* screen = openSharedScreen<frmServerName>()) closeScreen(screen);
    qunsetenv("ZAVCOL_HOME");
    // A main window first made in this test took its data folder in this test's home, which goes
    // with the test: later tests of the process get the process's own, as the program has.
    if (gDataPath.startsWith(home_.path())) takeProgramDataFolder();
  }
  static frmServerName& openScreen() {
    Mdi::instance().show();
    Mdi::instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance()));
    auto& screen = sharedScreen<frmServerName>();
    showScreen(&screen);
    screen.box(frmServerName::ServerKind)->setFocus();
    testsupport::letLoopRun();
    return screen;
  }

  QTemporaryDir home_;
};
