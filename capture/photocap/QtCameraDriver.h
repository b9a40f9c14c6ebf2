#pragma once
// The camera through Qt Multimedia: driver index n is the n-th video input. Frames go to a
// video sink (a preview widget of our own, no QVideoWidget); only the newest is kept and turned
// into an image when it is shown or saved.
#include <memory>
#include <QCamera>
#include <QMediaCaptureSession>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include "CaptureDriver.h"

class QEventLoop;

namespace photocap {

class QtCameraDriver : public CaptureDriver {
  Q_OBJECT

public:
  QtCameraDriver();
  ~QtCameraDriver() override;

  bool driverDescription(int index, QString& name, QString& version) const override;
  bool connectDriver(int index) override;
  void disconnectDriver() override;
  QSize imageSize() const override;
  void setPreviewRate(int milliseconds) override;
  void setPreview(bool on) override;
  bool saveFrame(const QString& path) override;
  QList<VideoFormat> videoFormats() const override;
  bool setVideoFormat(int index) override;

private:
  void takeFrame(const QVideoFrame& frame);
  // Runs a local event loop until a frame of that size (any size when empty) comes, the
  // camera fails or the wait runs out.
  bool waitForFrame(QSize size);

  QMediaCaptureSession session_;
  QVideoSink sink_;
  std::unique_ptr<QCamera> camera_;
  QVideoFrame newest_;
  QTimer previewTimer_;
  QEventLoop* waiting_ = nullptr;
  QSize awaitedSize_;
  bool cameraFailed_ = false;
};

}  // namespace photocap
