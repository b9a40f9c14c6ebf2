#include <QApplication>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "desk_display.h"
#include "password_hash.h"
#include "screen_fonts.h"

int main(int argc, char** argv) {
  // Widgets need no display: tests draw offscreen unless they run on a desk (a display with a
  // window manager) or the caller chose a platform.
  if (!testsupport::startDeskWhenAsked(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int result = 0;
  {
    QApplication app(argc, argv);
    basekit::useScreenFont();
    // Passwords are hashed at the cheapest cost: a test checks what is stored, not its strength.
    basekit::setPasswordHashCost(basekit::HashCost::Minimum);
    ::testing::InitGoogleTest(&argc, argv);
    // A prompt no test scripted is answered safely and fails that test; it never blocks.
    testsupport::installFailFastPrompts();
    result = RUN_ALL_TESTS();
    testsupport::stopServer();
  }
  // The display goes after the application that drew on it.
  testsupport::stopDesk();
  return result;
}
