/*
 * Runs a camera through a capture session whose sink delivers frames to takeFrame, which keeps the
 * newest one. Preview, saving and picture size all read that frame. Connecting and changing the
 * format look synchronous to the caller: both start the camera and then sit in waitForFrame, whose
 * local event loop is ended by takeFrame, by a camera error or by a timeout.
 */
#include "QtCameraDriver.h"
#include <QCameraDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QVideoFrameFormat>

namespace photocap {
namespace {
constexpr int FirstFrameWaitMs = 5000;
}

QtCameraDriver::QtCameraDriver() {
  session_.setVideoSink(&sink_);
  // The sink may report frames from the media thread: they are taken on ours.
  connect(&sink_, &QVideoSink::videoFrameChanged, this, &QtCameraDriver::takeFrame,
          Qt::QueuedConnection);
  // The timer samples the newest frame, so frames arriving between ticks are skipped and a slow
  // camera has the same frame sent again.
  connect(&previewTimer_, &QTimer::timeout, this, [this] {
    if (newest_.isValid()) emit frameReady(newest_.toImage());
  });
}

QtCameraDriver::~QtCameraDriver() { disconnectDriver(); }

bool QtCameraDriver::driverDescription(int index, QString& name, QString& version) const {
  const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
  if (index < 0 || index >= inputs.size()) return false;
  name = inputs[index].description();
  version = QString::fromUtf8(inputs[index].id());
  return true;
}

bool QtCameraDriver::connectDriver(int index) {
  disconnectDriver();
  const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
  if (index < 0 || index >= inputs.size()) return false;
  camera_ = std::make_unique<QCamera>(inputs[index]);
  // Connected before start(), so an error raised during the start is noted too. The flag stays set
  // until disconnectDriver clears it.
  connect(camera_.get(), &QCamera::errorOccurred, this, [this] {
    cameraFailed_ = true;
    if (waiting_) waiting_->quit();
  });
  session_.setCamera(camera_.get());
  camera_->start();
  // An empty size accepts whatever the camera delivers first.
  if (!waitForFrame({})) {
    disconnectDriver();
    return false;
  }
  return true;
}

void QtCameraDriver::disconnectDriver() {
  previewTimer_.stop();
  // The camera is stopped and taken out of the session before it is destroyed, so the session
  // keeps no pointer to it.
  if (camera_) {
    camera_->stop();
    session_.setCamera(nullptr);
    camera_.reset();
  }
  newest_ = QVideoFrame();
  cameraFailed_ = false;
}

QSize QtCameraDriver::imageSize() const { return camera_ ? newest_.size() : QSize(); }

void QtCameraDriver::setPreviewRate(int milliseconds) { previewTimer_.setInterval(milliseconds); }

void QtCameraDriver::setPreview(bool on) {
  if (on && camera_)
    previewTimer_.start();
  else
    previewTimer_.stop();
}

bool QtCameraDriver::saveFrame(const QString& path) {
  if (!newest_.isValid()) return false;
  const QImage image = newest_.toImage().convertToFormat(QImage::Format_RGB888);
  return !image.isNull() && image.save(path, "BMP");
}

QList<VideoFormat> QtCameraDriver::videoFormats() const {
  QList<VideoFormat> formats;
  if (!camera_) return formats;
  for (const QCameraFormat& format : camera_->cameraDevice().videoFormats())
    formats.append({format.resolution(),
                    QVideoFrameFormat::pixelFormatToString(format.pixelFormat()),
                    format.minFrameRate(), format.maxFrameRate()});
  return formats;
}

bool QtCameraDriver::setVideoFormat(int index) {
  if (!camera_) return false;
  // The same device list that videoFormats reports, so its indexes fit here.
  const QList<QCameraFormat> formats = camera_->cameraDevice().videoFormats();
  if (index < 0 || index >= formats.size()) return false;
  const bool previewing = previewTimer_.isActive();
  // The wait below runs an event loop in which preview ticks would fire, so the preview pauses and
  // is resumed whatever the outcome.
  previewTimer_.stop();
  camera_->stop();
  newest_ = QVideoFrame();
  camera_->setCameraFormat(formats[index]);
  camera_->start();
  const bool running = waitForFrame(formats[index].resolution());
  if (previewing) previewTimer_.start();
  return running;
}

void QtCameraDriver::takeFrame(const QVideoFrame& frame) {
  // Delivery is queued, so a frame can still arrive after disconnectDriver; without a camera it is
  // dropped.
  if (!camera_ || !frame.isValid()) return;
  newest_ = frame;
  // After a change from 640 x 480 to 1280 x 720, a late 640 x 480 frame is stored but does not end
  // the wait.
  if (waiting_ && (awaitedSize_.isEmpty() || frame.size() == awaitedSize_)) waiting_->quit();
}

bool QtCameraDriver::waitForFrame(QSize size) {
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  awaitedSize_ = size;
  waiting_ = &loop;
  timeout.start(FirstFrameWaitMs);
  // The caller's windows take no input while the camera starts.
  if (!cameraFailed_ && !newest_.isValid()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The loop is a local object: the pointer must be cleared before it goes, or a later frame or
  // error would call quit() on a dead loop.
  waiting_ = nullptr;
  // A timeout can leave a valid frame of another size, so the size is checked again.
  return !cameraFailed_ && newest_.isValid() && (size.isEmpty() || newest_.size() == size);
}

}  // namespace photocap
