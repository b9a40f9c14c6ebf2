/*
 * Gives each device test its own program folder and simulated device, and takes every global
 * override back afterwards. SetUp points the environment variables at temporary folders, replaces
 * the clock and initialises the device; the tests then push, stage or read files through the
 * helpers. The environment, the mount roots and the clock belong to the whole process, so whatever
 * SetUp changes TearDown must undo.
 */
#include "agentsync_fixture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "DayTransactionFile.h"
#include "Fieldpad.h"
#include "agentsync_clock.h"
#include "colAgents.h"
#include "colMasters.h"
#include "fieldpad_device.h"
#include "frmMain.h"

void DeviceTest::SetUp() {
  qputenv("ZAVCOL_HOME", homeDir_.path().toUtf8());
  qputenv("ZAVCOL_FIELDPAD", device().toUtf8());
  fieldpad::Fieldpad::setMountRootsForTesting(QStringList());
  // The lambda reads now at each call, so a test may change the member after SetUp. It holds this,
  // so TearDown must clear it before the fixture goes.
  agentsync::setClockForTesting([this] { return now; });
  fieldpad_device::init(device(), "FP-TEST");
}

void DeviceTest::TearDown() {
  qunsetenv("ZAVCOL_HOME");
  qunsetenv("ZAVCOL_FIELDPAD");
  fieldpad::Fieldpad::setMountRootsForTesting(std::nullopt);
  fieldpad::Fieldpad::setPullInterruptionForTesting(nullptr);
  agentsync::setClockForTesting(nullptr);
}

QString DeviceTest::work() const { return agentsync::frmMain::workFolderPath(); }

QString DeviceTest::archive() const { return agentsync::frmMain::archiveFolderPath(); }

// Unsetting the variable is enough because SetUp has already emptied the mount roots.
void DeviceTest::unplug() { qunsetenv("ZAVCOL_FIELDPAD"); }

QString DeviceTest::deviceDayFile() const { return fieldpad_device::dayFilePath(device(), now.date()); }

QString DeviceTest::workDayFile() const {
  return work() + "/" + agentsync::DayTransactionFile::nameFor(now.date());
}

bool DeviceTest::pushSmallMasters() {
  agentsync::frmMain::instance().preparedWorkFolder();
  agentsync::colAgents agents;
  agents.Add("Ravi", "A1", "pw1");
  agents.Save();
  agentsync::colMasters masters;
  const QDateTime last(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
  masters.Add("DL", "LN001", "Anil", "12 Main Road", "Kochi", "Main", core::Money::fromUnits(1500),
              core::Money::fromUnits(2000), core::Money::fromUnits(100), last, 0);
  masters.Add("WL", "LN002", "Beena", "", "", "Main", *core::Money::parse("2750.5"),
              core::Money::fromUnits(3000), {}, last, 1);
  // The prompt must be expected before Save shows it. Each call expects one more, so a test that
  // pushes twice needs nothing further.
  prompts->expect(testsupport::PromptKind::Box, "Data Uploaded to Device Succesfully", basekit::AnswerOk);
  return masters.Save();
}

QByteArray readBytes(const QString& path) {
  QFile file(path);
  // ADD_FAILURE marks the test failed and carries on, so the caller gets empty bytes; a fatal
  // ASSERT cannot stand in a function that returns a value.
  if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << path.toStdString();
  return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

QByteArray dayLine(const QByteArray& receipt, const QByteArray& account, const QByteArray& amount,
                   const QByteArray& agent) {
  // The date is fixed at the fixture's default day and does not follow a changed now.
  return receipt + ",DL," + account + "," + amount + ",0,0,0,0,10/12/2026,10:15:00,C,CH,,,,," + agent;
}
