/*
 * Runs the exchange with the device through Pad_ocx and prepares the folders it uses. A transfer
 * starts only after the work folder is ready and the device has answered as connected: "Upload"
 * brings files to the computer, "Download" sends them to the device. Boxes for the user go through
 * showAgentsyncBox.
 */
#include "frmMain.h"
#include <QDir>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include "AgentsyncError.h"
#include "message_service.h"
#include "program_folder.h"

namespace agentsync {
namespace {

// The busy pointer for the length of a push, put back on every way out.
class BusyPointer {
public:
  // Override cursors need a QGuiApplication; without one the cast gives null and both calls are
  // skipped, so set and restore stay paired.
  BusyPointer() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyPointer() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  bool shown_;
};

void makeFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return;
  // An existing entry that is not a folder, such as a file of that name, is refused without
  // trying.
  if (info.exists() || !QDir().mkpath(path))
    throw AgentsyncError(QString("Cannot create the folder %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace

namespace {

bool deviceNotFound() {
  showAgentsyncBox("Device not Found..", basekit::BoxIcon::Information);
  return false;
}

}  // namespace

void showAgentsyncBox(const QString& text, basekit::BoxIcon icon) {
  basekit::BoxRequest box;
  box.text = text;
  box.title = "Agentsync";
  box.buttons = basekit::Buttons::Ok;
  box.icon = icon;
  basekit::PromptService::current().box(box);
}

frmMain& frmMain::instance() {
  static frmMain link;
  return link;
}

QString frmMain::workFolderPath() { return basekit::programFolder() + "/Device_Data"; }

QString frmMain::archiveFolderPath() { return workFolderPath() + "/Trn_BKP"; }

QString frmMain::preparedWorkFolder() {
  const QString work = workFolderPath();
  // Remembers the path, not just that it ran, so a changed program folder is prepared too; as it
  // is set after both folders exist, a failure is tried again on the next call.
  if (preparedFor_ != work) {
    makeFolder(work);
    makeFolder(archiveFolderPath());
    preparedFor_ = work;
  }
  return work;
}

bool frmMain::CheckConnection() {
  preparedWorkFolder();
  return Pad_ocx.IsConnected();
}

bool frmMain::DeviceBusy() {
  const QString work = preparedWorkFolder();
  if (!Pad_ocx.IsConnected()) return false;
  QString state;
  // A missing device or a failed Check also gives false, so false does not prove the device idle.
  return Pad_ocx.Transfer("Check", work, &state) && state == "BUSY";
}

bool frmMain::MacToPC() {
  workFolder_ = preparedWorkFolder();
  if (!Pad_ocx.IsConnected()) {
    return deviceNotFound();
  }
  Pad_ocx.Transfer("Upload", workFolder_);  // whatever came, the reader looks for the day file
  return true;
}

bool frmMain::PcToMac() {
  QString error;
  bool pushed = false;
  {
    // The block ends before the error box, so the pointer is put back before the user reads it.
    BusyPointer busy;
    try {
      pushed = push();
    } catch (const std::exception& e) {
      error = QString::fromStdString(e.what());
    }
  }
  if (!error.isEmpty()) showAgentsyncBox(error, basekit::BoxIcon::None);
  return pushed;
}

bool frmMain::push() {
  workFolder_ = preparedWorkFolder();
  Pad_ocx.setDataPath(workFolder_);
  if (!Pad_ocx.IsConnected()) {
    return deviceNotFound();
  }
  QString reply;
  // Either a failed Check or CheckFile answering true ends the push before Download, and without a
  // box.
  if (!Pad_ocx.Transfer("Check", workFolder_, &reply) || Pad_ocx.CheckFile(workFolder_ + "/STATUS.DAT")) {
    Pad_ocx.Disconnect();
    return false;
  }
  if (!Pad_ocx.Transfer("Download", workFolder_)) return false;
  Pad_ocx.SendCommand("SHUTDOWN");
  showAgentsyncBox("Data Uploaded to Device Succesfully", basekit::BoxIcon::None);
  return true;
}

}  // namespace agentsync
