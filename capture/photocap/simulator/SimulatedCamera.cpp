/*
 * Puts a camera made of drawn frames behind the CaptureDriver interface. Creating a
 * SimulatedCamera installs a factory whose drivers all share its State, and destroying it empties
 * the factory again. Tests set up failures, sizes and driver indexes through the camera object,
 * the driver obeys them at its next call, and what the driver did can be read back from the same
 * State. Frames come from drawFrame, which depends only on size and number.
 */
#include "SimulatedCamera.h"
#include <algorithm>
#include <iterator>
#include <QPainter>
#include <QTimer>
#include "CaptureDriver.h"

namespace photocap {

// Held by shared pointer from the camera, the factory and each driver, so it outlives whichever of
// them goes first and can be read after a driver was released.
struct SimulatedCamera::State {
  QSet<int> drivers{0};
  QList<QSize> sizes{{160, 120}, {320, 240}, {640, 480}};
  int format = 0;
  bool connectFails = false;
  bool saveFails = false;
  QList<int> connectAttempts;
  bool connected = false;
  bool preview = false;
  int previewRate = 0;
  int liveDrivers = 0;
  int frameNumber = 0;

  // A format index outside the list gives an invalid, empty size instead of failing.
  QSize size() const { return sizes.value(format); }
};

namespace {

class SimulatedDriver : public CaptureDriver {
public:
  explicit SimulatedDriver(std::shared_ptr<SimulatedCamera::State> state)
      : state_(std::move(state)) {
    // Raised here and lowered in the destructor, so a count of 0 shows that every driver was
    // released.
    ++state_->liveDrivers;
    connect(&timer_, &QTimer::timeout, this, [this] {
      ++state_->frameNumber;
      emit frameReady(SimulatedCamera::drawFrame(state_->size(), state_->frameNumber));
    });
  }
  ~SimulatedDriver() override {
    disconnectDriver();
    --state_->liveDrivers;
  }

  bool driverDescription(int index, QString& name, QString& version) const override {
    if (!state_->drivers.contains(index)) return false;
    name = QStringLiteral("Simulated camera %1").arg(index);
    version = QStringLiteral("1.0");
    return true;
  }
  bool connectDriver(int index) override {
    // Recorded before the checks, so failed attempts are listed as well.
    state_->connectAttempts.append(index);
    if (state_->connectFails || !state_->drivers.contains(index)) return false;
    state_->connected = true;
    // The first timer tick makes it 1; a frame saved before that tick carries number 0.
    state_->frameNumber = 0;
    return true;
  }
  void disconnectDriver() override {
    setPreview(false);
    state_->connected = false;
  }
  QSize imageSize() const override { return state_->connected ? state_->size() : QSize(); }
  void setPreviewRate(int milliseconds) override {
    state_->previewRate = milliseconds;
    timer_.setInterval(milliseconds);
  }
  void setPreview(bool on) override {
    // Asking for a preview without a connection leaves it off, and the recorded state says so.
    state_->preview = on && state_->connected;
    if (state_->preview)
      timer_.start();
    else
      timer_.stop();
  }
  bool saveFrame(const QString& path) override {
    if (!state_->connected || state_->saveFails) return false;
    // Draws the frame last previewed once more, since size and number alone determine it;
    // currentFrame gives the same picture for comparison.
    return SimulatedCamera::drawFrame(state_->size(), state_->frameNumber)
        .convertToFormat(QImage::Format_RGB888)
        .save(path, "BMP");
  }
  QList<VideoFormat> videoFormats() const override {
    QList<VideoFormat> formats;
    for (const QSize& size : state_->sizes) formats.append({size, QStringLiteral("RGB24"), 15, 30});
    return formats;
  }
  bool setVideoFormat(int index) override {
    if (index < 0 || index >= state_->sizes.size()) return false;
    // Takes effect without a reconnect: imageSize and the next frame use the new size at once.
    state_->format = index;
    return true;
  }

private:
  std::shared_ptr<SimulatedCamera::State> state_;
  QTimer timer_;
};

}  // namespace

SimulatedCamera::SimulatedCamera() : state_(std::make_shared<State>()) {
  // The factory keeps its own reference to the State and not to this object.
  setCaptureDriverFactory([state = state_] { return std::make_unique<SimulatedDriver>(state); });
}

// Drivers already made keep running on their State; new ones come from the default again.
SimulatedCamera::~SimulatedCamera() { setCaptureDriverFactory({}); }

void SimulatedCamera::setDrivers(const QSet<int>& indexes) { state_->drivers = indexes; }
void SimulatedCamera::setSizes(const QList<QSize>& sizes) { state_->sizes = sizes; }
void SimulatedCamera::setFormat(int index) { state_->format = index; }
void SimulatedCamera::setConnectFails(bool fails) { state_->connectFails = fails; }
void SimulatedCamera::setSaveFails(bool fails) { state_->saveFails = fails; }

QList<int> SimulatedCamera::connectAttempts() const { return state_->connectAttempts; }
bool SimulatedCamera::connected() const { return state_->connected; }
bool SimulatedCamera::previewRunning() const { return state_->preview; }
int SimulatedCamera::previewRate() const { return state_->previewRate; }
int SimulatedCamera::liveDrivers() const { return state_->liveDrivers; }

QImage SimulatedCamera::currentFrame() const {
  // Without a connection the result is a null image, in step with saveFrame, which then fails.
  if (!state_->connected) return {};
  return drawFrame(state_->size(), state_->frameNumber);
}

// Colour bars shifted by the frame number, with the size and number written on them.
QImage SimulatedCamera::drawFrame(QSize size, int number) {
  QImage image(size, QImage::Format_RGB888);
  static const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                Qt::magenta, Qt::red, Qt::blue, Qt::black};
  constexpr int barCount = int(std::size(bars));
  QPainter painter(&image);
  // At least 1, because widths below 8 would otherwise make the division below divide by zero.
  const int barWidth = std::max(1, size.width() / barCount);
  // Width 160 gives bars of 20: column 150 is in bar 7 (black) for frame 0, and in frame 15 it is
  // 165 / 20 = 8, which wraps to bar 0 (white). The bars so move left by one pixel a frame.
  for (int x = 0; x < size.width(); ++x)
    painter.fillRect(x, 0, 1, size.height(), bars[((x + number) / barWidth) % barCount]);
  // The lower third carries the text: for a height of 120 it starts at 80 and is 40 high.
  painter.fillRect(0, size.height() * 2 / 3, size.width(), size.height() / 3, Qt::darkGray);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3),
                   Qt::AlignCenter,
                   QStringLiteral("%1 x %2  #%3").arg(size.width()).arg(size.height()).arg(number));
  return image;
}

}  // namespace photocap
