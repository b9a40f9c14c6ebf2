/*
 * Lets a plain folder act as the USB device and a settable clock as the current time. SetUp
 * directs the device code to the folder and prepares it; a test then adds lines with collect(),
 * opens the screen and looks at the work file or the archive.
 */
#include "usb_device_fixture.h"
#include <QCheckBox>
#include <QDir>
#include "DayTransactionFile.h"
#include "Fieldpad.h"
#include "agentsync_clock.h"
#include "fieldpad_device.h"
#include "frmMain.h"
#include "screen_host.h"

namespace exchangetest {

void UsbDeviceFixture::SetUp() {
  ExchangeFixture::SetUp();
  qputenv("ZAVCOL_FIELDPAD", device().toUtf8());
  fieldpad::Fieldpad::setMountRootsForTesting(QStringList());
  // The clock reads now at each call, so a test can change the day midway. It holds this fixture's
  // address, so TearDown must remove it.
  agentsync::setClockForTesting([this] { return now; });
  fieldpad_device::init(device(), QStringLiteral("FP-TEST"));
}

void UsbDeviceFixture::TearDown() {
  // Screens close first, while the device setting and clock are still in place. The QPointer is
  // null if the screen is already gone.
  if (screen_) closeScreen(screen_);
  flushClosedScreens();
  qunsetenv("ZAVCOL_FIELDPAD");
  fieldpad::Fieldpad::setMountRootsForTesting(std::nullopt);
  agentsync::setClockForTesting(nullptr);
  ExchangeFixture::TearDown();
}

QString UsbDeviceFixture::dayFileName() const { return agentsync::DayTransactionFile::nameFor(now.date()); }

QString UsbDeviceFixture::workDayFile() const {
  return agentsync::frmMain::workFolderPath() + u'/' + dayFileName();
}

QStringList UsbDeviceFixture::archived() const {
  return QDir(agentsync::frmMain::archiveFolderPath()).entryList(QDir::Files, QDir::Name);
}

QByteArray UsbDeviceFixture::line(const QString& receipt, const QString& account, const QString& amount,
                                  const QString& penalty, const QString& date, const QString& agentCode) const {
  // Only a null code means the fixture's agent; an empty but non-null text leaves the last field
  // blank.
  const QString agent = agentCode.isNull() ? QString::number(agent_) : agentCode;
  // The default date stays 03/06/2024 even when a test moves now.
  return QStringLiteral("%1,DL,%2,%3,%4,0,0,0,%5,10:15:00,C,CH,,,,,%6")
      .arg(receipt, account, amount, penalty, date, agent)
      .toLatin1();
}

void UsbDeviceFixture::collect(const QList<QByteArray>& lines) { collectOn(now.date(), lines); }

void UsbDeviceFixture::collectOn(QDate day, const QList<QByteArray>& lines) {
  for (const QByteArray& text : lines) fieldpad_device::addLine(device(), day, text);
}

frmLoanImpExpMachine2& UsbDeviceFixture::openScreen(bool exportData) {
  screen_ = &sharedScreen<frmLoanImpExpMachine2>();
  showScreen(screen_);
  // Set after showing, so nothing done on showing can override the test's choice.
  screen_->exportCheck()->setChecked(exportData);
  return *screen_;
}

}  // namespace exchangetest
