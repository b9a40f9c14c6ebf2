#pragma once
// The device link: the one place that talks to the USB collection device. One object per
// process, made on first use; a plain object, never shown.
#include <QString>
#include "Fieldpad.h"
#include "message_service.h"

namespace agentsync {

class frmMain {
public:
  static frmMain& instance();

  fieldpad::Fieldpad Pad_ocx;

  // The program folder's "Device_Data" (and its "Trn_BKP"), created on first use for each
  // path; a plain file in their place throws AgentsyncError naming it.
  QString preparedWorkFolder();
  static QString workFolderPath();
  static QString archiveFolderPath();

  // Is the device attached. Shows nothing.
  bool CheckConnection();
  // The attached device says it is busy (STATE=BUSY): a pull now could take a line it is still
  // writing. Shows nothing.
  bool DeviceBusy();
  // Brings the device's day files into the work folder. False after "Device not Found..".
  bool MacToPC();
  // Sends the work folder's masters to the device and tells it to shut down. True only when
  // the device took them; every failure is a False, with the link's own box where the device
  // is missing or an error stopped it.
  bool PcToMac();

private:
  frmMain() = default;
  bool push();

  QString workFolder_;
  QString preparedFor_;
};

// A plain box titled "Agentsync" with an OK button.
void showAgentsyncBox(const QString& text, basekit::BoxIcon icon);

}  // namespace agentsync
