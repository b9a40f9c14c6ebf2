// The capture window's own settings and the ways out of it without a picture.
#include <functional>
#include <QScreen>
#include <QTest>
#include "capture_fixture.h"
#include "clsCam.h"
#include "frmCapture.h"
#include "WhenShown.h"
#include "twips.h"

namespace phototest {
namespace {

using testsupport::WhenShown;

struct LeaveCase {
  const char* name;
  std::function<void(frmCapture&)> leave;
};

// Leaving by key, by close box or by Escape must act alike: no picture, no file, the camera
// released and the dragged position saved.
TEST_F(CaptureTest, LeavingWithoutCaptureReturnsNothingAndKeepsThePosition) {
  const LeaveCase cases[] = {
      {"Exit", [](frmCapture&) { type(Qt::Key_X, Qt::AltModifier); }},
      {"close box", [](frmCapture& window) { window.close(); }},
      {"Escape", [](frmCapture&) { type(Qt::Key_Escape); }},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case because leaving the window stores its new position, which would
    // otherwise be the next case's start.
    saveSetting(QStringLiteral("preferences"), QStringLiteral("left"), QStringLiteral("1500"));
    saveSetting(QStringLiteral("preferences"), QStringLiteral("top"), QStringLiteral("750"));
    QPoint shownAt;
    const WhenShown<frmCapture> steps([&](frmCapture& window) {
      shownAt = window.pos();
      // At 15 twips to the pixel, 1500 and 750 open the window at (100, 50); the move takes it to
      // (120, 60), to be saved as 1800 and 900.
      window.move(window.pos() + QPoint(20, 10));  // the user drags it
      c.leave(window);
      EXPECT_FALSE(window.isVisible());
      EXPECT_FALSE(window.Captured());
    });
    clsCam cam;
    EXPECT_TRUE(cam.CaptureImage().isNull());
    EXPECT_EQ(shownAt, QPoint(basekit::twipsToPixels(1500),
                              basekit::twipsToPixels(750, basekit::Axis::Vertical)));
    EXPECT_EQ(setting(QStringLiteral("preferences"), QStringLiteral("left")),
              QString::number(basekit::pixelsToTwips(shownAt.x() + 20)));
    EXPECT_EQ(setting(QStringLiteral("preferences"), QStringLiteral("top")),
              QString::number(basekit::pixelsToTwips(shownAt.y() + 10, basekit::Axis::Vertical)));
    // The location is filled in even though no file was written there.
    EXPECT_EQ(cam.FileLocation(), tempFile());
    EXPECT_FALSE(QFile::exists(tempFile()));
    EXPECT_FALSE(camera.connected());
    EXPECT_EQ(camera.liveDrivers(), 0);
  }
}

struct PositionCase {
  const char* left;  // twips; nullptr: no setting
  const char* top;
  // Expected edges: a pixel position, or one of the markers below.
  int x;
  int y;
};
// Both markers lie far outside real screen coordinates, so they cannot be mistaken for an expected
// pixel position.
constexpr int Centred = -1000000;
constexpr int FarEdge = -2000000;

// Where the window opens for saved positions, kept on the screen.
TEST_F(CaptureTest, SavedPositionIsKeptOnTheScreen) {
  // Negative positions are pulled back to 0, and 999999 twips, about 66666 pixels, to the last
  // place where the whole window still fits.
  const PositionCase cases[] = {
      {"-500", "-500", 0, 0},
      {"1500", "-30", 100, 0},
      {"999999", "750", FarEdge, 50},
      {"750", "999999", 50, FarEdge},
      {nullptr, nullptr, Centred, Centred},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(std::string(c.left ? c.left : "none") + "," + (c.top ? c.top : "none"));
    // The previous window saved its position on leaving; without this the row with no settings
    // would find that one instead of centring.
    clearSettings();
    const QString preferences = QStringLiteral("preferences");
    if (c.left) saveSetting(preferences, QStringLiteral("left"), QString::fromLatin1(c.left));
    if (c.top) saveSetting(preferences, QStringLiteral("top"), QString::fromLatin1(c.top));
    const WhenShown<frmCapture> steps([&](frmCapture& window) {
      const QRect area = window.screen()->availableGeometry();
      const QSize outer = window.frameGeometry().size();
      // For an area starting at 0 and 800 long and a window of 320, Centred gives 240 and FarEdge
      // 480. Other values are compared as they are, so the rows expecting 0 need an available area
      // that starts at 0.
      const auto expected = [](int wanted, int start, int length, int size) {
        if (wanted == Centred) return start + (length - size) / 2;
        if (wanted == FarEdge) return start + length - size;
        return wanted;
      };
      EXPECT_EQ(window.pos().x(), expected(c.x, area.left(), area.width(), outer.width()));
      EXPECT_EQ(window.pos().y(), expected(c.y, area.top(), area.height(), outer.height()));
      type(Qt::Key_X, Qt::AltModifier);
    });
    clsCam().CaptureImage();
  }
}

struct BackColourCase {
  const char* setting;  // nullptr: no setting
  QColor colour;
};

TEST_F(CaptureTest, BackColourComesFromTheSettings) {
  // Red is the low byte, so 123 is a dark red. Text without a number reads as 0, which is black,
  // while &H1000000 is one above the largest plain colour and gives the default grey, as does a
  // missing setting.
  const BackColourCase cases[] = {
      {"&H00FF00", QColor(0, 255, 0)},
      {"123", QColor(123, 0, 0)},
      {"abc", QColor(0, 0, 0)},
      {"&H1000000", QColor(0x40, 0x40, 0x40)},
      {nullptr, QColor(0x40, 0x40, 0x40)},
  };
  for (const BackColourCase& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "none");
    clearSettings();
    if (c.setting)
      saveSetting(QStringLiteral("preferences"), QStringLiteral("backcolor"),
                  QString::fromLatin1(c.setting));
    // The default 160 x 120 picture sits at (8, 12) in a 176 x 144 client area, so the corner
    // pixel read below is background and not preview.
    const WhenShown<frmCapture> steps([&](frmCapture& window) {
      EXPECT_EQ(window.clientArea()->palette().color(QPalette::Window), c.colour);
      // The colour shows around the preview of a picture smaller than the window.
      EXPECT_EQ(window.clientArea()->grab().toImage().pixelColor(0, 0), c.colour);
      type(Qt::Key_X, Qt::AltModifier);
    });
    clsCam().CaptureImage();
  }
}

TEST_F(CaptureTest, WithoutAnIndexSettingDriverZeroIsConnected) {
  // Several drivers are installed so that 0 is a choice and not the only possibility.
  camera.setDrivers({0, 1, 2});
  const WhenShown<frmCapture> steps([](frmCapture& window) {
    EXPECT_EQ(window.DriverIndex(), 0);
    type(Qt::Key_X, Qt::AltModifier);
  });
  clsCam().CaptureImage();
  EXPECT_EQ(camera.connectAttempts(), QList<int>{0});
}

// The attempts must be {2} alone, which shows that the setting is used directly and driver 0 is
// not tried first.
TEST_F(CaptureTest, IndexSettingChoosesTheDriver) {
  camera.setDrivers({0, 1, 2});
  saveSetting(QStringLiteral("driver"), QStringLiteral("index"), QStringLiteral("2"));
  const WhenShown<frmCapture> steps([](frmCapture&) { type(Qt::Key_X, Qt::AltModifier); });
  clsCam().CaptureImage();
  EXPECT_EQ(camera.connectAttempts(), QList<int>{2});
}

}  // namespace
}  // namespace phototest
