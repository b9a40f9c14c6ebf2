// Captures that fail: each shows its box and returns no picture, and the camera is let go.
#include <functional>
#include <QTest>
#include "capture_fixture.h"
#include "clsCam.h"
#include "frmCapture.h"
#include "WhenShown.h"

namespace phototest {
namespace {

using testsupport::WhenShown;

struct FailureCase {
  const char* name;
  std::function<void(photocap::SimulatedCamera&)> setUp;
  const char* message;
  basekit::BoxIcon icon;
  // Indexes tried, in order; an empty list means the capture gave up before any connect.
  QList<int> connectAttempts;
  bool windowShown;
};

// Each case gets its own camera and home, so settings and switches from one case cannot reach the
// next. The first five fail before a window opens; only the failed save gets as far as the Capture
// key.
TEST_F(CaptureTest, ShowsItsMessageAndReturnsNoPicture) {
  const FailureCase cases[] = {
      {"no driver", [](photocap::SimulatedCamera& cam) { cam.setDrivers({}); },
       "No capture hardware detected..", basekit::BoxIcon::Critical, {}, false},
      {"a driver only at index 9",
       [](photocap::SimulatedCamera& cam) { cam.setDrivers({9}); },
       "No capture hardware detected..", basekit::BoxIcon::Critical, {}, false},
      {"the index setting names a missing driver",
       [](photocap::SimulatedCamera& cam) {
         // Index 3 is not installed, yet the expected attempts are {3} alone: there is no falling
         // back to driver 0 or 1.
         cam.setDrivers({0, 1});
         saveSetting(QStringLiteral("driver"), QStringLiteral("index"),
                              QStringLiteral("3"));
       },
       "Could not connect to capture driver..", basekit::BoxIcon::Information, {3}, false},
      {"connect fails",
       [](photocap::SimulatedCamera& cam) { cam.setConnectFails(true); },
       "Could not connect to capture driver..", basekit::BoxIcon::Information, {0}, false},
      {"a position setting too large for a number",
       [](photocap::SimulatedCamera&) {
         // The value is above 2147483647, the largest 32-bit number, so the capture stops at the
         // setting and the list of attempts stays empty.
         saveSetting(QStringLiteral("preferences"), QStringLiteral("left"),
                              QStringLiteral("99999999999"));
       },
       "Overflow: setting preferences/left", basekit::BoxIcon::None, {}, false},
      {"the frame save fails",
       [](photocap::SimulatedCamera& cam) { cam.setSaveFails(true); },
       "Problem saving image..", basekit::BoxIcon::Information, {0}, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    photocap::SimulatedCamera simulated;  // a fresh camera for each case
    // Stands in for the fixture's home during one case; the fixture's TearDown restores the
    // variable afterwards.
    QTemporaryDir home;
    qputenv("ZAVCOL_HOME", home.path().toLocal8Bit());
    const QString tempFile = home.filePath(QStringLiteral("temp.bmp"));
    // An earlier capture's picture, which must never come back for this one.
    QImage earlier(32, 24, QImage::Format_RGB888);
    earlier.fill(Qt::red);
    ASSERT_TRUE(earlier.save(tempFile, "BMP"));
    // Must follow the change of ZAVCOL_HOME, since two cases save a setting that has to land in
    // this case's home.
    c.setUp(simulated);
    prompts->expect(testsupport::PromptKind::Box, QString::fromLatin1(c.message),
                    basekit::AnswerOk);
    // The icon log belongs to the fixture and grows from case to case, so the check below is for
    // one more icon, not for a total.
    const size_t iconsBefore = boxIcons.icons().size();

    bool shown = false;
    // Runs only if the window appears, so shown stays false when the capture fails earlier.
    const WhenShown<frmCapture> steps([&](frmCapture&) {
      shown = true;
      type(Qt::Key_C, Qt::AltModifier);
    });
    clsCam cam;
    const QImage picture = cam.CaptureImage();

    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(shown, c.windowShown);
    EXPECT_EQ(cam.FileLocation(), tempFile);
    EXPECT_EQ(simulated.connectAttempts(), c.connectAttempts);
    EXPECT_FALSE(simulated.connected());
    EXPECT_EQ(simulated.liveDrivers(), 0);
    EXPECT_EQ(frmCapture::current(), nullptr);
    ASSERT_EQ(boxIcons.icons().size(), iconsBefore + 1);
    EXPECT_EQ(boxIcons.icons().back(), c.icon);
    ASSERT_FALSE(prompts->shown().empty());
    EXPECT_EQ(prompts->shown().back().title, QStringLiteral("Photocap"));
    // The earlier picture is 32 x 24 and the camera's first format is 160 x 120, so the size alone
    // tells whether a frame was written.
    EXPECT_EQ(QImage(tempFile, "BMP").size(), earlier.size());  // nothing wrote over it
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace phototest
