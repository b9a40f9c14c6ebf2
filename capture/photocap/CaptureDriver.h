#pragma once
// The camera as the capture window sees it: drivers counted and connected by index, a paced
// preview, the current frame saved as a bitmap, and the driver's video formats. The Qt
// Multimedia driver is the default; tests put the simulator in its place.
#include <functional>
#include <memory>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

namespace photocap {

// One picture size a driver offers.
struct VideoFormat {
  QSize resolution;
  QString pixelFormat;
  double minFrameRate = 0;
  double maxFrameRate = 0;
};

class CaptureDriver : public QObject {
  Q_OBJECT

public:
  // False when there is no driver at that index.
  virtual bool driverDescription(int index, QString& name, QString& version) const = 0;
  virtual bool connectDriver(int index) = 0;
  virtual void disconnectDriver() = 0;
  // The connected camera's picture size; empty when none is connected.
  virtual QSize imageSize() const = 0;
  virtual void setPreviewRate(int milliseconds) = 0;
  virtual void setPreview(bool on) = 0;
  // Writes the current frame as a 24-bit bitmap; false when there is none or it cannot be
  // written.
  virtual bool saveFrame(const QString& path) = 0;
  virtual QList<VideoFormat> videoFormats() const = 0;
  virtual bool setVideoFormat(int index) = 0;

signals:
  // Each preview frame, at the preview rate while the preview runs.
  void frameReady(const QImage& frame);
};

using CaptureDriverFactory = std::function<std::unique_ptr<CaptureDriver>()>;

// Replaces the factory every capture window asks for its driver; an empty factory puts the
// Qt Multimedia driver back.
void setCaptureDriverFactory(CaptureDriverFactory factory);
std::unique_ptr<CaptureDriver> makeCaptureDriver();

}  // namespace photocap
