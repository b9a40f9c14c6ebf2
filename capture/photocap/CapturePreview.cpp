/*
 * Keeps the last frame it was handed and paints it stretched over the whole widget, or black while
 * there is none.
 */
#include "CapturePreview.h"
#include <QPainter>

namespace photocap {

CapturePreview::CapturePreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Capwnd"));
  // paintEvent covers the whole rectangle, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CapturePreview::showFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void CapturePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frame_.isNull())
    painter.fillRect(rect(), Qt::black);
  else
    painter.drawImage(rect(), frame_);
}

}  // namespace photocap
