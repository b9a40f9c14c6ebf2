#pragma once
// "Image Capture": the modal window with the live camera preview. Capture saves the current
// frame to TempFile and hands it back, Format changes the camera's picture size, Exit (or the
// close box) leaves without a picture.
#include <memory>
#include <QDialog>
#include <QImage>

class QAction;
class QMenuBar;

namespace photocap {
class CaptureDriver;
class CapturePreview;
}  // namespace photocap

class frmCapture : public QDialog {
  Q_OBJECT

public:
  explicit frmCapture(QWidget* parent = nullptr);
  ~frmCapture() override;

  // The window object that exists now, if any (tests drive it through this).
  static frmCapture* current();

  // Runs one capture: start-up, the modal window, the picture. A null image when none was
  // taken; the camera is disconnected and released on every way out.
  QImage CaptureImage();
  QString TempFile() const;
  // The preview widget inside the window; null before start-up and after close.
  photocap::CapturePreview* Capwnd() const { return Capwnd_; }
  int DriverIndex() const { return DriverIndex_; }
  bool Captured() const { return Captured_; }
  // The area under the menu bar, where the preview sits.
  QWidget* clientArea() const { return client_; }

  QAction* mnuCapture() const { return mnuCapture_; }
  QAction* mnuFormat() const { return mnuFormat_; }
  QAction* mnuExit() const { return mnuExit_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void buildUi();
  // Places the window, connects the camera of the "driver"/"index" setting and starts the
  // preview; false (after its message) when the camera does not run.
  bool InitCapture();
  bool placeWindow();
  int DriverCount() const;
  bool StartCapture(int index);
  // Fits the client area to the camera's picture (never below the designed area), the preview
  // centred in it.
  void ResizeCaptureWindow();
  void captureCommand();
  void formatCommand();
  // Saves the position and lets the camera go; runs once, whichever way the window closes.
  void unload();
  void releaseCamera();

  std::unique_ptr<photocap::CaptureDriver> driver_;
  photocap::CapturePreview* Capwnd_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  QAction* mnuCapture_ = nullptr;
  QAction* mnuFormat_ = nullptr;
  QAction* mnuExit_ = nullptr;
  int DriverIndex_ = 0;
  bool Captured_ = false;
  bool frameSaved_ = false;
  bool unloaded_ = false;
};
