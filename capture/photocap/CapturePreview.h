#pragma once
// The capture window inside "Image Capture": shows the newest preview frame at the camera's
// picture size.
#include <QImage>
#include <QWidget>

namespace photocap {

class CapturePreview : public QWidget {
  Q_OBJECT

public:
  explicit CapturePreview(QWidget* parent);
  void showFrame(const QImage& frame);
  const QImage& frame() const { return frame_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage frame_;
};

}  // namespace photocap
