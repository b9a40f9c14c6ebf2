/*
 * Runs one still capture as a modal window. CaptureImage calls InitCapture, which places the
 * window from the settings, makes a driver and starts its preview; exec() then blocks until the
 * window is hidden or closed. The Capture command writes the frame to TempFile and sets flags, and
 * CaptureImage loads the picture from that file afterwards. unload stores the position and
 * releases the camera. releaseCamera tolerates repeated calls, which it needs because the
 * destructor runs it again after the normal exits.
 */
#include "frmCapture.h"
#include <cmath>
#include <optional>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include "CaptureDriver.h"
#include "CaptureFormatDialog.h"
#include "CapturePreview.h"
#include "clsSettings.h"
#include "message_service.h"
#include "program_folder.h"
#include "setting_number.h"
#include "twips.h"
#include "screen_fonts.h"

namespace {
const QString AppName = QStringLiteral("Photocap");
const QSize DesignedClient(176, 144);  // 2640 x 2160 twips
constexpr int DriverSlots = 9;          // indexes 0 to 8
// About 15 frames a second (1000 / 66).
constexpr int PreviewRateMs = 66;

frmCapture* currentWindow = nullptr;

void showMessage(const QString& text, basekit::BoxIcon icon) {
  basekit::PromptService::current().box({text, AppName, basekit::Buttons::Ok, icon, 0});
}

// Half a space, rounded as the window rounds its positions.
int centredOffset(int space) { return int(std::nearbyint(space / 2.0)); }

struct SettingRead {
  std::optional<qint32> value;
  QString failure;  // set when the text does not fit a 32-bit number
};

// Text without a number reads as 0 and is no failure; only a number beyond 32 bits, such as
// 3000000000, gives the failure text.
SettingRead readSetting(const QString& section, const QString& key, const QString& defaultText) {
  const QString text = clsSettings::GetValue(AppName, section, key, defaultText);
  const std::optional<qint32> value = photocap::settingNumber(text);
  if (value) return {value, {}};
  return {std::nullopt,
          QStringLiteral("Overflow: setting %1/%2 is \"%3\"").arg(section, key, text)};
}
}  // namespace

frmCapture::frmCapture(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  currentWindow = this;
  buildUi();
}

frmCapture::~frmCapture() {
  releaseCamera();
  // A window created later may have taken the pointer over; it must then stay.
  if (currentWindow == this) currentWindow = nullptr;
}

frmCapture* frmCapture::current() { return currentWindow; }

void frmCapture::buildUi() {
  setObjectName(QStringLiteral("frmCapture"));
  setWindowTitle(QStringLiteral("Image Capture"));
  setFont(basekit::arialMetricFont(9));
  setModal(true);

  menuBar_ = new QMenuBar(this);
  // Keeps the menu bar inside the window on platforms that would otherwise move it to a shared
  // bar, as macOS does.
  menuBar_->setNativeMenuBar(false);
  mnuCapture_ = menuBar_->addAction(QStringLiteral("&Capture"));
  mnuFormat_ = menuBar_->addAction(QStringLiteral("&Format"));
  mnuExit_ = menuBar_->addAction(QStringLiteral("E&xit"));
  mnuCapture_->setObjectName(QStringLiteral("mnuCapture"));
  mnuFormat_->setObjectName(QStringLiteral("mnuFormat"));
  mnuExit_->setObjectName(QStringLiteral("mnuExit"));
  connect(mnuCapture_, &QAction::triggered, this, &frmCapture::captureCommand);
  connect(mnuFormat_, &QAction::triggered, this, &frmCapture::formatCommand);
  connect(mnuExit_, &QAction::triggered, this, &QDialog::close);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("clientArea"));
  client_->setAutoFillBackground(true);
  client_->setFixedSize(DesignedClient);

  // The window takes the size of its menu bar and client area; the frame is the platform's.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(client_);
  // The window follows the fixed size of client_ and cannot be resized by hand.
  // ResizeCaptureWindow relies on this: it changes client_ and the window adapts.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmCapture::TempFile() const {
  return basekit::programFolder() + QStringLiteral("/temp.bmp");
}

QImage frmCapture::CaptureImage() {
  if (!InitCapture()) {
    // Start-up can fail after the driver or the preview widget was made. The position is not saved
    // on this path, as unload is not called.
    releaseCamera();
    return {};
  }
  exec();
  QImage picture;
  // After a failed save the file still holds an earlier capture: that is no picture.
  if (Captured_ && frameSaved_) picture.load(TempFile());
  // The Capture command merely hides the window, so closeEvent has not run and the position is
  // saved here. After a close, unloaded_ turns this call into a no-op.
  unload();
  return picture;
}

bool frmCapture::InitCapture() {
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window,
                   photocap::backColourFromSetting(clsSettings::GetValue(
                       AppName, QStringLiteral("preferences"), QStringLiteral("backcolor"),
                       QStringLiteral("&H404040"))));
  client_->setPalette(palette);
  if (!placeWindow()) return false;

  driver_ = photocap::makeCaptureDriver();
  // One driver in any slot is enough to go on; whether the index from the settings has one shows
  // when StartCapture connects.
  if (DriverCount() == 0) {
    showMessage(QStringLiteral("No capture hardware detected.."), basekit::BoxIcon::Critical);
    return false;
  }
  const SettingRead index =
      readSetting(QStringLiteral("driver"), QStringLiteral("index"), QStringLiteral("0"));
  if (!index.value) {
    showMessage(index.failure, basekit::BoxIcon::None);
    return false;
  }
  DriverIndex_ = *index.value;

  Capwnd_ = new photocap::CapturePreview(client_);
  // Connected before the preview starts, so no frame is missed. Deleting the preview widget also
  // drops the connection.
  connect(driver_.get(), &photocap::CaptureDriver::frameReady, Capwnd_,
          &photocap::CapturePreview::showFrame);
  if (!StartCapture(DriverIndex_)) {
    showMessage(QStringLiteral("Could not connect to capture driver.."),
                basekit::BoxIcon::Information);
    return false;
  }
  return true;
}

// Moves the window to the saved position (centred when there is none), kept on the screen.
bool frmCapture::placeWindow() {
  // The client area still has its designed size here, so centring and clamping work with that
  // size.
  adjustSize();
  winId();  // the platform window, so the frame is counted where the platform knows it
  const QSize outer = frameGeometry().size();
  const QRect area = screen()->availableGeometry();
  const QPoint centred(area.left() + (area.width() - outer.width()) / 2,
                       area.top() + (area.height() - outer.height()) / 2);
  // Settings hold positions in twips, so the centred default is converted to twips first and takes
  // the same way back to pixels as a stored value.
  const int defaultLeft = basekit::pixelsToTwips(centred.x(), basekit::Axis::Horizontal, this);
  const int defaultTop = basekit::pixelsToTwips(centred.y(), basekit::Axis::Vertical, this);
  const SettingRead left = readSetting(QStringLiteral("preferences"), QStringLiteral("left"),
                                       QString::number(defaultLeft));
  const SettingRead top = readSetting(QStringLiteral("preferences"), QStringLiteral("top"),
                                      QString::number(defaultTop));
  // Stops at the first value that does not fit, so at most one message appears.
  for (const SettingRead* read : {&left, &top}) {
    if (!read->value) {
      showMessage(read->failure, basekit::BoxIcon::None);
      return false;
    }
  }
  const int x = basekit::twipsToPixels(*left.value, basekit::Axis::Horizontal, this);
  const int y = basekit::twipsToPixels(*top.value, basekit::Axis::Vertical, this);
  // right() and bottom() name the last pixel inside the area, hence the + 1. With an area from 0
  // to 1919 and a window 200 wide, a stored x of 1900 becomes 1720 and an x of -50 becomes 0.
  move(std::min(std::max(x, area.left()), area.right() + 1 - outer.width()),
       std::min(std::max(y, area.top()), area.bottom() + 1 - outer.height()));
  return true;
}

int frmCapture::DriverCount() const {
  if (!driver_) return 0;
  int count = 0;
  for (int index = 0; index < DriverSlots; ++index) {
    QString name;
    QString version;
    // Slots may have gaps, so an empty one does not end the count.
    if (driver_->driverDescription(index, name, version)) ++count;
  }
  return count;
}

bool frmCapture::StartCapture(int index) {
  if (!driver_->connectDriver(index)) return false;
  driver_->setPreviewRate(PreviewRateMs);
  driver_->setPreview(true);
  // Must follow the connection: before it the driver reports an empty size and the window would
  // keep its old one.
  ResizeCaptureWindow();
  return true;
}

void frmCapture::ResizeCaptureWindow() {
  const QSize image = driver_->imageSize();
  if (image.isEmpty()) return;
  // A 160 x 120 picture keeps the 176 x 144 client area and sits at 8, 12; a 640 x 480 picture
  // enlarges the area to its own size and sits at 0, 0.
  const QSize client = image.expandedTo(DesignedClient);
  client_->setFixedSize(client);
  Capwnd_->setFixedSize(image);
  Capwnd_->move(centredOffset(client.width() - image.width()),
                centredOffset(client.height() - image.height()));
  // Applies the new size at once instead of waiting for the event loop.
  layout()->activate();
}

void frmCapture::captureCommand() {
  if (!driver_) return;
  // The preview stays stopped until the save and its possible message are over.
  driver_->setPreview(false);
  frameSaved_ = driver_->saveFrame(TempFile());
  if (!frameSaved_)
    showMessage(QStringLiteral("Problem saving image.."), basekit::BoxIcon::Information);
  driver_->setPreview(true);
  // Set even when saving failed: it says the command was used, while frameSaved_ says whether the
  // file holds this frame. CaptureImage needs both.
  Captured_ = true;
  // Ends exec() without a close event, so the camera and the position are left for CaptureImage to
  // deal with.
  hide();
}

void frmCapture::formatCommand() {
  if (!driver_) return;
  const QList<photocap::VideoFormat> formats = driver_->videoFormats();
  photocap::CaptureFormatDialog dialog(formats, driver_->imageSize(), this);
  // With no formats to list, OK leaves row -1 and the camera keeps its format.
  if (dialog.exec() == QDialog::Accepted && dialog.chosenFormat() >= 0)
    driver_->setVideoFormat(dialog.chosenFormat());
  // The size is read back from the driver rather than taken from the chosen format; after Cancel
  // it is simply the same.
  ResizeCaptureWindow();
}

// QDialog's own handler is not called: it would call reject(), which here leads back to close().
void frmCapture::closeEvent(QCloseEvent* event) {
  unload();
  event->accept();
}

// Escape leaves as Exit does.
void frmCapture::reject() { close(); }

void frmCapture::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // In these states x() and y() do not give the normal window position, so the stored one is kept.
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    clsSettings::SaveValue(AppName, QStringLiteral("preferences"), QStringLiteral("left"),
                           basekit::pixelsToTwips(x(), basekit::Axis::Horizontal, this));
    clsSettings::SaveValue(AppName, QStringLiteral("preferences"), QStringLiteral("top"),
                           basekit::pixelsToTwips(y(), basekit::Axis::Vertical, this));
  }
  releaseCamera();
}

void frmCapture::releaseCamera() {
  // The driver goes before the preview widget, so nothing emits frames once the widget is deleted.
  if (driver_) driver_->disconnectDriver();
  driver_.reset();
  delete Capwnd_;
  Capwnd_ = nullptr;
}
