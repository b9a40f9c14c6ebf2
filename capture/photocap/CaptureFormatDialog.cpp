/*
 * Lets the user pick one entry from a list of video formats. Rows are added in the order of the
 * list passed in, so the chosen row is also the index into that list. The constructor records the
 * dialog in a file-level pointer, which current() returns until the destructor clears it.
 */
#include "CaptureFormatDialog.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace photocap {
namespace {
CaptureFormatDialog* shownDialog = nullptr;

QString rateText(double rate) { return QString::number(rate, 'g', 4); }
}  // namespace

CaptureFormatDialog::CaptureFormatDialog(const QList<VideoFormat>& formats, QSize currentSize,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  shownDialog = this;
  setObjectName(QStringLiteral("CaptureFormatDialog"));
  setWindowTitle(QStringLiteral("Video Format"));

  list_ = new QListWidget(this);
  for (const VideoFormat& format : formats) list_->addItem(formatText(format));
  for (int row = 0; row < formats.size(); ++row) {
    if (formats[row].resolution == currentSize) {
      list_->setCurrentRow(row);
      break;
    }
  }
  // No format had the current size: the first row is selected so that OK still yields a format. An
  // empty list keeps row -1.
  if (list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  list_->setFocus();
}

CaptureFormatDialog::~CaptureFormatDialog() {
  if (shownDialog == this) shownDialog = nullptr;
}

CaptureFormatDialog* CaptureFormatDialog::current() { return shownDialog; }

int CaptureFormatDialog::chosenFormat() const { return list_->currentRow(); }

// Equal limits give one number: 30 and 30 read "30 fps", 15 and 30 read "15-30 fps".
QString CaptureFormatDialog::formatText(const VideoFormat& format) {
  const QString rates = format.minFrameRate == format.maxFrameRate
                            ? rateText(format.maxFrameRate)
                            : rateText(format.minFrameRate) + QLatin1Char('-') +
                                  rateText(format.maxFrameRate);
  // The last arg() call fills both places at once, so a percent sign in the first text cannot be
  // taken for a place marker.
  return QStringLiteral("%1 x %2   %3   %4 fps")
      .arg(format.resolution.width())
      .arg(format.resolution.height())
      .arg(format.pixelFormat, rates);
}

}  // namespace photocap
