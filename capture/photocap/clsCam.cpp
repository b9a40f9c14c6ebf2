#include "clsCam.h"
#include <QApplication>
#include "frmCapture.h"

QImage clsCam::CaptureImage() {
  // A fresh window object per capture, over the caller's window.
  frmCapture window(QApplication::activeWindow());
  const QImage picture = window.CaptureImage();
  fileLocation_ = window.TempFile();
  return picture;
}
