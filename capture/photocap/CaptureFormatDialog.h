#pragma once
// "Video Format": the camera's formats (size, pixel format, frame rates) to choose from.
#include <QDialog>
#include <QList>
#include "CaptureDriver.h"

class QListWidget;

namespace photocap {

class CaptureFormatDialog : public QDialog {
  Q_OBJECT

public:
  // The row of the first format of currentSize is selected.
  CaptureFormatDialog(const QList<VideoFormat>& formats, QSize currentSize, QWidget* parent);
  ~CaptureFormatDialog() override;

  // The dialog being shown, if any (tests drive it through this).
  static CaptureFormatDialog* current();
  // The chosen row, -1 when there is none.
  int chosenFormat() const;
  QListWidget* list() const { return list_; }

  static QString formatText(const VideoFormat& format);

private:
  QListWidget* list_ = nullptr;
};

}  // namespace photocap
