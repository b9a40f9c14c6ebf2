// Captures on the simulated camera: the window fitted to the picture, the picture handed back
// and kept in TempFile, and Format changing the picture size.
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include "CaptureFormatDialog.h"
#include "CapturePreview.h"
#include "capture_fixture.h"
#include "clsCam.h"
#include "frmCapture.h"
#include "WhenShown.h"

namespace phototest {
namespace {

using testsupport::WhenShown;

// The same picture, pixel for pixel, whatever format each was read in.
void expectSamePicture(const QImage& actual, const QImage& expected) {
  ASSERT_FALSE(actual.isNull());
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(actual.convertToFormat(QImage::Format_RGB888),
            expected.convertToFormat(QImage::Format_RGB888));
}

struct SizeCase {
  int format;
  QSize image;
  QSize client;
  QPoint preview;
};

TEST_F(CaptureTest, WindowFitsThePictureAndCaptureReturnsTheCurrentFrame) {
  const SizeCase cases[] = {
      {0, {160, 120}, {176, 144}, {8, 12}},  // enlarged to the designed area, preview centred
      {1, {320, 240}, {320, 240}, {0, 0}},
      {2, {640, 480}, {640, 480}, {0, 0}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.format);
    camera.setFormat(c.format);
    clsCam cam;
    EXPECT_EQ(cam.FileLocation(), QString());  // before the first capture
    QImage current;
    const WhenShown<frmCapture> steps([&](frmCapture& window) {
      EXPECT_EQ(window.windowTitle(), QStringLiteral("Image Capture"));
      EXPECT_TRUE(window.isModal());
      ASSERT_NE(window.Capwnd(), nullptr);
      EXPECT_EQ(window.clientArea()->size(), c.client);
      EXPECT_EQ(window.Capwnd()->size(), c.image);
      EXPECT_EQ(window.Capwnd()->pos(), c.preview);
      EXPECT_EQ(window.size(),
                QSize(c.client.width(), c.client.height() + window.clientArea()->y()));
      EXPECT_EQ(camera.previewRate(), 66);
      // The preview shows the camera's frames as they come.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Capwnd()->frame().isNull(); }, 2000));
      EXPECT_EQ(window.Capwnd()->frame().size(), c.image);
      current = camera.currentFrame();
      type(Qt::Key_C, Qt::AltModifier);
      EXPECT_TRUE(window.Captured());
      EXPECT_FALSE(window.isVisible());
      QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);  // once too often, on the hidden window
    });
    const QImage picture = cam.CaptureImage();
    ASSERT_EQ(picture.size(), c.image);
    expectSamePicture(picture, current);
    EXPECT_EQ(cam.FileLocation(), tempFile());
    const QImage saved(tempFile(), "BMP");
    EXPECT_EQ(saved.size(), c.image);
    expectSamePicture(saved, current);
    EXPECT_FALSE(camera.connected());
    EXPECT_EQ(camera.liveDrivers(), 0);
    EXPECT_EQ(frmCapture::current(), nullptr);
  }
}

TEST_F(CaptureTest, FormatRefitsTheWindowAndTheNextCaptureHasTheNewSize) {
  camera.setFormat(1);
  clsCam cam;
  QStringList formatRows;
  const WhenShown<frmCapture> steps([&](frmCapture& window) {
    EXPECT_EQ(window.clientArea()->size(), QSize(320, 240));
    const WhenShown<photocap::CaptureFormatDialog> choose(
        [&](photocap::CaptureFormatDialog& dialog) {
          for (int row = 0; row < dialog.list()->count(); ++row)
            formatRows << dialog.list()->item(row)->text();
          EXPECT_EQ(dialog.list()->currentRow(), 1);  // the size in use
          type(Qt::Key_Down);
          type(Qt::Key_Down);  // once too often: stays on the last row
          EXPECT_EQ(dialog.list()->currentRow(), 2);
          type(Qt::Key_Return);
        });
    type(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(window.clientArea()->size(), QSize(640, 480));
    EXPECT_EQ(window.Capwnd()->size(), QSize(640, 480));
    EXPECT_EQ(window.Capwnd()->pos(), QPoint(0, 0));
    type(Qt::Key_C, Qt::AltModifier);
  });
  const QImage picture = cam.CaptureImage();
  EXPECT_EQ(formatRows, QStringList({QStringLiteral("160 x 120   RGB24   15-30 fps"),
                                     QStringLiteral("320 x 240   RGB24   15-30 fps"),
                                     QStringLiteral("640 x 480   RGB24   15-30 fps")}));
  EXPECT_EQ(picture.size(), QSize(640, 480));
}

TEST_F(CaptureTest, FormatLeftWithEscapeKeepsTheSize) {
  camera.setFormat(1);
  clsCam cam;
  const WhenShown<frmCapture> steps([&](frmCapture& window) {
    const WhenShown<photocap::CaptureFormatDialog> leave([&](photocap::CaptureFormatDialog&) {
      type(Qt::Key_Down);
      type(Qt::Key_Escape);
    });
    type(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(window.isVisible());  // Escape closed only the format dialog
    EXPECT_EQ(window.clientArea()->size(), QSize(320, 240));
    type(Qt::Key_C, Qt::AltModifier);
  });
  EXPECT_EQ(cam.CaptureImage().size(), QSize(320, 240));
}

}  // namespace
}  // namespace phototest
