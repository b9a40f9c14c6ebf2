#include <QApplication>
#include <gtest/gtest.h>

#include "TestDatabase.h"

int main(int argc, char** argv) {
  // Widgets need no display: tests draw offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  testsupport::stopServer();
  return result;
}
