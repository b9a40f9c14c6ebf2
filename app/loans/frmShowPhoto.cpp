/*
 * Shows a party's photo in a modal window and keeps the window's place in the settings under the
 * calling screen's name. ShowPhoto finds and decodes the file first, and creates, places and runs
 * the window only when there is a picture. Closing it by Esc or the title bar goes through done(),
 * which stores the place that placeWindow reads the next time. One file-level pointer holds the
 * open window, and current() finds it there while exec() blocks.
 */
#include "frmShowPhoto.h"
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <exception>
#include "clsLoanSetup.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "message_service.h"
#include "party_photo.h"
#include "product.h"
#include "twips.h"

namespace {
// A QPointer turns null by itself when its window is deleted, so current() does not hand out a
// dangling pointer and deleting through it again does nothing.
QPointer<frmShowPhoto> openWindow;
constexpr int PhotoWidthTwips = 2130;
constexpr int PhotoHeightTwips = 2085;

QString placeStore() { return product::name() + QStringLiteral("\\ShowPhoto"); }

int toTwips(int pixels, basekit::Axis axis) { return basekit::pixelsToTwips(pixels, axis); }
int toPixels(double twips, basekit::Axis axis) {
  return basekit::twipsToPixels(static_cast<int>(std::lround(twips)), axis);
}
}  // namespace

frmShowPhoto* frmShowPhoto::current() { return openWindow.data(); }

frmShowPhoto::frmShowPhoto(const QString& callFrom) : imgPhoto_(new QLabel(this)), callFrom_(callFrom) {
  setObjectName(QStringLiteral("frmShowPhoto"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);
  const QSize photo(basekit::twipsToPixels(PhotoWidthTwips, basekit::Axis::Horizontal),
                    basekit::twipsToPixels(PhotoHeightTwips, basekit::Axis::Vertical));
  imgPhoto_->setFrameShape(QFrame::Box);
  imgPhoto_->setScaledContents(true);
  imgPhoto_->setGeometry(QRect(QPoint(0, 0), photo));
  setFixedSize(photo);
  vorn::setKeyPreview(this, {[this](int& code, int) {
                               // Other keys pass on untouched. Esc is cleared to 0 before the
                               // window closes, and reject() ends in done(), so this way out
                               // stores the place too.
                               if (code != vorn::KeyCode::Esc) return;
                               code = 0;
                               reject();
                             },
                             {}});
}

void frmShowPhoto::placeWindow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize();
  const int centredLeft = (toTwips(screenSize.width(), basekit::Axis::Horizontal) -
                           toTwips(width(), basekit::Axis::Horizontal)) / 2;
  const int centredTop = (toTwips(screenSize.height(), basekit::Axis::Vertical) -
                          toTwips(height(), basekit::Axis::Vertical)) / 2;
  const double storedH = clsSettings::GetValue(placeStore(), callFrom_, QStringLiteral("ScrH"), 0).toDouble();
  const double storedW = clsSettings::GetValue(placeStore(), callFrom_, QStringLiteral("ScrW"), 0).toDouble();
  // A missing or unreadable ratio reads as 0. The window is then centred, which also keeps the
  // divisions below from dividing by zero.
  if (storedH == 0 || storedW == 0) {
    move(toPixels(centredLeft, basekit::Axis::Horizontal), toPixels(centredTop, basekit::Axis::Vertical));
    return;
  }
  const double top = clsSettings::GetValue(placeStore(), callFrom_, QStringLiteral("Top"), centredTop).toInt();
  const double left = clsSettings::GetValue(placeStore(), callFrom_, QStringLiteral("Left"), centredLeft).toInt();
  // The stored place is scaled by the change in screen ratio: a Left of 3000 saved at ratio 2 and
  // restored at ratio 1 gives 3000 / 2 * 1 = 1500 twips.
  move(toPixels(left / storedW * ScreenRatioX(), basekit::Axis::Horizontal),
       toPixels(top / storedH * ScreenRatioY(), basekit::Axis::Vertical));
}

void frmShowPhoto::savePlace() {
  clsSettings::SaveValue(placeStore(), callFrom_, QStringLiteral("ScrH"), QString::number(ScreenRatioY()));
  clsSettings::SaveValue(placeStore(), callFrom_, QStringLiteral("ScrW"), QString::number(ScreenRatioX()));
  // x() and y() give the corner of the window frame, which is also what move() sets, so reopening
  // does not shift the window by the height of its title bar.
  clsSettings::SaveValue(placeStore(), callFrom_, QStringLiteral("Top"),
                         QString::number(toTwips(y(), basekit::Axis::Vertical)));
  clsSettings::SaveValue(placeStore(), callFrom_, QStringLiteral("Left"),
                         QString::number(toTwips(x(), basekit::Axis::Horizontal)));
}

void frmShowPhoto::done(int result) {
  // The place is read while the window is still up, before QDialog::done hides it.
  savePlace();
  QDialog::done(result);
}

bool frmShowPhoto::ShowPhoto(const QString& ImgFile, const QString& CallFrom) {
  try {
    const QString path = PartyPhotoPath(gLoanSetup->ImagePath(), ImgFile);
    if (path.isEmpty() || !clsUtility::FileExists(path)) return false;
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
      basekit::PromptService::current().box({reader.errorString(), QString(), basekit::Buttons::Ok,
                                             basekit::BoxIcon::None});
      return false;
    }
    // The window has no parent that would delete it, so this method owns it and deletes it on both
    // the normal and the exception path.
    openWindow = new frmShowPhoto(CallFrom);
    openWindow->imgPhoto_->setPixmap(QPixmap::fromImage(picture));
    // A name without "." keeps the whole name as its caption.
    openWindow->setWindowTitle(ImgFile.section(u'.', 0, 0));
    openWindow->placeWindow();
    openWindow->exec();
    delete openWindow;
    return true;
  } catch (const std::exception& error) {
    delete openWindow;
    LogError(QString::fromUtf8(error.what()), QStringLiteral("frmShowPhoto"), QStringLiteral("ShowPhoto"), true);
    return false;
  }
}
