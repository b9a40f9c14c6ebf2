#include <QApplication>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "password_hash.h"
#include "screen_fonts.h"

int main(int argc, char** argv) {
  // Widgets need no display: tests draw offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  basekit::useScreenFont();
  // Passwords are hashed at the cheapest cost: a test checks what is stored, not its strength.
  basekit::setPasswordHashCost(basekit::HashCost::Minimum);
  ::testing::InitGoogleTest(&argc, argv);
  // A prompt no test scripted is answered safely and fails that test; it never blocks.
  testsupport::installFailFastPrompts();
  const int result = RUN_ALL_TESTS();
  testsupport::stopServer();
  return result;
}
