#pragma once
// A camera for tests: while a SimulatedCamera lives, every capture window gets a simulated
// driver. Drivers sit at chosen indexes, each format is one picture size, frames are drawn
// from their size and number (so a test can redraw the frame that was current), and switches
// make the connect or the frame save fail.
#include <memory>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>

namespace photocap {

class SimulatedCamera {
public:
  SimulatedCamera();
  ~SimulatedCamera();
  SimulatedCamera(const SimulatedCamera&) = delete;
  SimulatedCamera& operator=(const SimulatedCamera&) = delete;

  // Indexes that answer as installed drivers (0 only by default; none when empty).
  void setDrivers(const QSet<int>& indexes);
  // One format per size, the first current (160 x 120, 320 x 240, 640 x 480 by default).
  void setSizes(const QList<QSize>& sizes);
  void setFormat(int index);
  void setConnectFails(bool fails);
  void setSaveFails(bool fails);

  // What the window did with the camera.
  QList<int> connectAttempts() const;
  bool connected() const;
  bool previewRunning() const;
  int previewRate() const;
  int liveDrivers() const;  // driver objects not yet released
  // The frame the camera shows now; null when not connected.
  QImage currentFrame() const;

  static QImage drawFrame(QSize size, int number);

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace photocap
