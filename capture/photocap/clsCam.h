#pragma once
// Takes a still photo from the camera: CaptureImage shows "Image Capture" and returns the
// picture taken, or a null image when none was taken.
#include <QImage>
#include <QString>

class clsCam {
public:
  // The bitmap file of the last capture; empty before the first.
  QString FileLocation() const { return fileLocation_; }
  QImage CaptureImage();

private:
  QString fileLocation_;
};
