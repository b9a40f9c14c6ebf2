// The Qt Multimedia camera on a machine without one.
#include <QCameraDevice>
#include <QMediaDevices>
#include "capture_fixture.h"
#include "clsCam.h"

namespace phototest {
namespace {

using QtCameraDriverTest = PhotocapTest;

// This fixture has no simulated camera, so the capture goes to the real Qt driver. With a camera
// present a modal window could open and nothing here would close it, hence the skip.
TEST_F(QtCameraDriverTest, WithoutACameraNoHardwareIsReported) {
  if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
  prompts->expect(testsupport::PromptKind::Box, QStringLiteral("No capture hardware detected.."),
                  basekit::AnswerOk);
  clsCam cam;
  EXPECT_TRUE(cam.CaptureImage().isNull());
  ASSERT_EQ(boxIcons.icons().size(), 1u);
  EXPECT_EQ(boxIcons.icons().front(), basekit::BoxIcon::Critical);
  EXPECT_EQ(cam.FileLocation(), tempFile());
}

}  // namespace
}  // namespace phototest
