// The device link on a simulated device folder: first use, finding the device, and pulling
// every collection exactly once however a pull is cut off.
#include <QDir>
#include <QFile>
#include "AgentsyncError.h"
#include "Fieldpad.h"
#include "agentsync_fixture.h"
#include "colReceipts.h"
#include "fieldpad_device.h"
#include "frmMain.h"

using agentsync::colReceipts;

// Runs the device link against folders that stand for the device and the computer, and compares
// the files on both sides after each step. A pull renames a day file in the device's OUT folder to
// .taken, merges its lines into the work file of the same day and then deletes it. A pull cut off
// anywhere can thus be repeated, since lines already merged are not added again. The later tests
// build such half-done states by hand, after CheckConnection has made the work folder. The last
// one covers the status copy that decides whether a push may go ahead.
TEST_F(DeviceTest, FirstUseCreatesTheWorkAndArchiveFolders) {
  EXPECT_TRUE(colReceipts().CheckConnection());
  EXPECT_TRUE(QDir(archive()).exists());
  EXPECT_EQ(archive(), home() + "/Device_Data/Trn_BKP");
}

TEST_F(DeviceTest, APlainFileNamedDeviceDataFailsTheFirstOperationNamingIt) {
  writeBytes(home() + "/Device_Data", "not a folder");
  try {
    colReceipts().CheckConnection();
    FAIL() << "no error";
  } catch (const agentsync::AgentsyncError& e) {
    EXPECT_NE(std::string(e.what()).find("Device_Data"), std::string::npos) << e.what();
  }
}

TEST_F(DeviceTest, ConnectionNeedsExactlyOneFolderHoldingStatusDat) {
  QTemporaryDir roots;
  // Makes a folder below a mount root, with or without the STATUS.DAT that marks it as a device.
  const auto candidate = [&](const QString& root, const QString& name, bool status) {
    QDir().mkpath(roots.filePath(root + "/" + name));
    if (status) writeBytes(roots.filePath(root + "/" + name + "/STATUS.DAT"), "STATE=READY\r\n");
  };
  // Takes away the fixture's own device, which would otherwise be found before the mount roots are
  // looked at.
  unplug();
  fieldpad::Fieldpad pad;
  EXPECT_FALSE(pad.IsConnected()) << "no device folder";

  candidate("media", "STICK", false);
  fieldpad::Fieldpad::setMountRootsForTesting(QStringList{roots.filePath("media"), roots.filePath("mnt")});
  EXPECT_FALSE(pad.IsConnected()) << "a folder without STATUS.DAT";

  candidate("mnt", "PAD1", true);
  EXPECT_TRUE(pad.IsConnected());
  // The temporary folder may be reached through a symbolic link, so the expected path is resolved
  // before comparing.
  EXPECT_EQ(pad.deviceFolder(), QFileInfo(roots.filePath("mnt/PAD1")).canonicalFilePath());

  candidate("media", "PAD2", true);
  EXPECT_FALSE(pad.IsConnected()) << "two devices: neither may get a push by chance";
  // The folder is empty as well, so a caller that skips IsConnected gets no path to either device.
  EXPECT_TRUE(pad.deviceFolder().isEmpty());

  qputenv("ZAVCOL_FIELDPAD", device().toUtf8());
  EXPECT_TRUE(pad.IsConnected()) << "the named folder wins over the mount roots";
  EXPECT_TRUE(colReceipts().CheckConnection());
  QFile::remove(device() + "/STATUS.DAT");
  EXPECT_FALSE(colReceipts().CheckConnection()) << "the named folder without STATUS.DAT";
  EXPECT_TRUE(prompts->shown().empty()) << "the connection test shows nothing";
}

TEST_F(DeviceTest, CollectionsTheSimulatorWroteArriveOnceAndLeaveTheDevice) {
  ASSERT_TRUE(pushSmallMasters());
  const QStringList lines = fieldpad_device::collect(device(), now.date(), 5, 7, "A1");
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  // The work file must match the simulator's lines byte for byte, in the same order and with a CR
  // LF after the last one.
  EXPECT_EQ(QString::fromLatin1(readBytes(workDayFile())), lines.join("\r\n") + "\r\n");
  EXPECT_TRUE(filesIn(device() + "/OUT").isEmpty());
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  EXPECT_EQ(QString::fromLatin1(readBytes(workDayFile())), lines.join("\r\n") + "\r\n") << "a second pull adds nothing";
}

TEST_F(DeviceTest, APullMergesIntoALeftoverWorkFileWithNoLineTwice) {
  const QByteArray a = dayLine("1", "LN001", "10"), b = dayLine("2", "LN001", "20"), c3 = dayLine("3", "LN002", "5");
  colReceipts().CheckConnection();
  writeBytes(workDayFile(), a + "\r\n" + b);  // left by a load that stopped, no final CR LF
  // Line b is already in the work file, c3 comes twice and an empty line follows. The merge has to
  // add c3 once, drop the empty line and first give the old last line its missing CR LF.
  writeBytes(deviceDayFile(), b + "\r\n" + c3 + "\r\n" + c3 + "\r\n\r\n");
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  EXPECT_EQ(readBytes(workDayFile()), a + "\r\n" + b + "\r\n" + c3 + "\r\n");
}

TEST_F(DeviceTest, APullCutBetweenCrAndLfThenPulledAgainReadsEveryLineOnce) {
  const QByteArray a = dayLine("1", "LN001", "10"), b = dayLine("2", "LN001", "20"), c3 = dayLine("3", "LN002", "5");
  colReceipts().CheckConnection();
  // The work file ends in a bare CR and the next pull starts with the LF that belongs to it. Taken
  // separately, that LF would stick to the front of c3 and make it a different line from the c3
  // offered later.
  writeBytes(workDayFile(), a + "\r\n" + b + "\r");  // the device's LF after b came after the pull
  writeBytes(deviceDayFile(), "\n" + c3 + "\r\n");
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  // The same file offered again: left as .taken by a pull cut off before its delete.
  writeBytes(deviceDayFile() + ".taken", "\n" + c3 + "\r\n");
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  QStringList read;
  // The receipts are compared by account and amount after a real Load, so a stray line end in the
  // work file would show up as a failed read.
  for (int n = 1; n <= receipts.Count(); ++n)
    read << receipts.Item(n)->AccountNumber() + " " + receipts.Item(n)->CollectedAmount().toShortText();
  EXPECT_EQ(read, (QStringList{"LN001 10", "LN001 20", "LN002 5"}));
  EXPECT_TRUE(filesIn(device() + "/OUT").isEmpty());
}

TEST_F(DeviceTest, ATakenFileLeftByAnInterruptedPullIsFinishedWithNoLineTwice) {
  const QByteArray a = dayLine("1", "LN001", "10"), b = dayLine("2", "LN001", "20"), c3 = dayLine("3", "LN002", "5");
  colReceipts().CheckConnection();
  // Cut off after the merge and before the delete: the work file already holds the lines.
  writeBytes(workDayFile(), a + "\r\n" + b + "\r\n");
  writeBytes(deviceDayFile() + ".taken", a + "\r\n" + b + "\r\n");
  // Both files are on the device now. The .taken lines are the older ones and are already merged,
  // so just c3 is new and it goes last.
  writeBytes(deviceDayFile(), c3 + "\r\n");  // written by the device since
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  EXPECT_EQ(readBytes(workDayFile()), a + "\r\n" + b + "\r\n" + c3 + "\r\n");
  EXPECT_TRUE(filesIn(device() + "/OUT").isEmpty());
}

TEST_F(DeviceTest, ADeviceUnpluggedHalfwayThroughAPullLosesNoLine) {
  const QByteArray a = dayLine("1", "LN001", "10"), b = dayLine("2", "LN001", "20");
  writeBytes(deviceDayFile(), a + "\r\n" + b + "\r\n");
  const QString pulledOut = device() + "-unplugged";
  // The hook runs in the middle of the pull and renames the device folder, which makes every path
  // below it vanish as if the cable had been pulled.
  fieldpad::Fieldpad::setPullInterruptionForTesting([&] { QDir().rename(device(), pulledOut); });
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC()) << "the pull answers True whatever the transfer did";
  EXPECT_FALSE(QFile::exists(workDayFile()));
  // The lines wait under the .taken name: the rename comes before the interruption and the delete
  // after the merge, so at no point is the work file's missing copy the last one.
  EXPECT_EQ(readBytes(pulledOut + "/OUT/" + QFileInfo(deviceDayFile()).fileName() + ".taken"), a + "\r\n" + b + "\r\n");

  // Plugged in again: the next pull takes the lines up.
  fieldpad::Fieldpad::setPullInterruptionForTesting(nullptr);
  QDir().rename(pulledOut, device());
  ASSERT_TRUE(agentsync::frmMain::instance().MacToPC());
  EXPECT_EQ(readBytes(workDayFile()), a + "\r\n" + b + "\r\n");
  EXPECT_TRUE(filesIn(device() + "/OUT").isEmpty());
}

TEST_F(DeviceTest, TheStatusCopyStopsAPushWhenBusyPendingOrUnreadable) {
  colReceipts().CheckConnection();
  fieldpad::Fieldpad pad;
  const QString copy = work() + "/STATUS.DAT";
  // CheckFile answers true when the push must stop. Going ahead needs both STATE=READY in capitals
  // and PENDING=0; a missing line or an empty file counts as a stop.
  const struct {
    const char* what;
    QByteArray status;
    bool stops;
  } cases[] = {
      {"ready, nothing pending", "DEVICE=X\r\nSTATE=READY\r\nPENDING=0\r\n", false},
      {"busy", "DEVICE=X\r\nSTATE=BUSY\r\nPENDING=0\r\n", true},
      {"a day file not pulled", "STATE=READY\r\nPENDING=1\r\n", true},
      {"no PENDING line", "STATE=READY\r\n", true},
      {"lower-case state", "STATE=ready\r\nPENDING=0\r\n", true},
      {"empty", "", true},
  };
  for (const auto& c : cases) {
    writeBytes(copy, c.status);
    EXPECT_EQ(pad.CheckFile(copy), c.stops) << c.what;
  }
  QFile::remove(copy);
  EXPECT_TRUE(pad.CheckFile(copy)) << "missing";

  ASSERT_TRUE(pad.IsConnected());
  QString reply;
  fieldpad_device::addLine(device(), now.date(), dayLine("1", "LN001", "10"));
  ASSERT_TRUE(pad.Transfer("Check", work(), &reply));
  EXPECT_EQ(reply, "READY");
  // PENDING is added by the link from what it finds in the device's folder: one day file was just
  // written there, so the copy ends in PENDING=1.
  EXPECT_TRUE(readBytes(copy).endsWith("PENDING=1\r\n"));

  // A PENDING line of the device's own is not what the guard reads.
  writeBytes(device() + "/STATUS.DAT", "DEVICE=X\r\nPENDING=0\r\nSTATE=READY\r\n");
  // The device's own PENDING=0 is left out of the copy and the link's count is put at the end;
  // with the device's line the push would have gone ahead over an unpulled file.
  ASSERT_TRUE(pad.Transfer("Check", work()));
  EXPECT_EQ(readBytes(copy), "DEVICE=X\r\nSTATE=READY\r\nPENDING=1\r\n");
  EXPECT_TRUE(pad.CheckFile(copy)) << "a day file is still on the device";
  // "Upload" is the direction from the device to the computer: it empties the OUT folder, so the
  // next check counts nothing pending.
  ASSERT_TRUE(pad.Transfer("Upload", work()));
  writeBytes(device() + "/STATUS.DAT", "DEVICE=X\r\nSTATE=READY\r\nPENDING=3");
  ASSERT_TRUE(pad.Transfer("Check", work()));
  EXPECT_FALSE(pad.CheckFile(copy)) << "nothing left on the device, whatever it says";
  EXPECT_FALSE(pad.Transfer("Sideways", work())) << "an unknown command word";
}
