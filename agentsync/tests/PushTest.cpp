// The push of the masters to the device and its answers.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <functional>
#include "agentsync_fixture.h"
#include "colMasters.h"
#include "colReceipts.h"
#include "fieldpad_device.h"
#include "frmMain.h"

using agentsync::colMasters;
using agentsync::frmMain;
using testsupport::PromptKind;

// The pointer check looks for a null override cursor: a setOverrideCursor left without its restore
// on this early way out would still be on Qt's stack and fail here.
TEST_F(DeviceTest, APushWithoutADeviceSaysSoAndPutsThePointerBack) {
  frmMain::instance().preparedWorkFolder();
  unplug();
  prompts->expect(PromptKind::Box, "Device not Found..", basekit::AnswerOk);
  EXPECT_FALSE(colMasters().Save());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(prompts->shown().at(0).title, "Agentsync");
}

// Both cases take the same way out: Save answers false, the device folder is empty again, and
// neither the master file nor a command reaches the device. The prompts are checked after the
// loop, so one shown in either case fails the test.
TEST_F(DeviceTest, ABusyDeviceOrOneHoldingCollectionsRefusesThePushSilently) {
  const struct {
    const char* what;
    std::function<void(const QString&)> stage;
  } cases[] = {
      {"busy", [](const QString& pad) { fieldpad_device::setState(pad, "BUSY"); }},
      {"a day file not pulled",
       [](const QString& pad) { fieldpad_device::addLine(pad, QDate(2026, 12, 10), "R1"); }},
  };
  frmMain::instance().preparedWorkFolder();
  for (const auto& c : cases) {
    fieldpad_device::init(device(), "FP-TEST");
    c.stage(device());
    EXPECT_FALSE(colMasters().Save()) << c.what;
    EXPECT_TRUE(frmMain::instance().Pad_ocx.deviceFolder().isEmpty()) << c.what << ": disconnected";
    EXPECT_FALSE(QFile::exists(device() + "/IN/master.mst")) << c.what;
    EXPECT_FALSE(QFile::exists(device() + "/COMMAND.DAT")) << c.what;
    // The second case's day file, named for 10 December 2026 as ddMMyyyy. The busy case does not
    // stage it, and a false from QFile::remove is ignored.
    QFile::remove(device() + "/OUT/10122026.TXT");
  }
  EXPECT_TRUE(prompts->shown().empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DeviceTest, AGoodPushLeavesBothFilesAndTheShutdownCommand) {
  ASSERT_TRUE(pushSmallMasters());
  EXPECT_EQ(readBytes(device() + "/IN/master.mst"), readBytes(work() + "/master.mst"));
  // The file puts the agent's code before the name, while colAgents::Add takes the name first.
  EXPECT_EQ(readBytes(device() + "/IN/Agent.mst"), "A1,Ravi,pw1\r\n");
  EXPECT_EQ(readBytes(device() + "/COMMAND.DAT"), "SHUTDOWN\r\n");
  // filesIn sorts by name, so the whole list can be compared and one extra file in IN/ fails the
  // test.
  EXPECT_EQ(filesIn(device() + "/IN"), (QStringList{"Agent.mst", "master.mst"})) << "no temporary left";
  EXPECT_EQ(frmMain::instance().Pad_ocx.DataPath(), work());
  EXPECT_EQ(prompts->shown().at(0).title, "Agentsync");

  // A second push writes DataPath again, with the same path.
  frmMain::instance().Pad_ocx.setDataPath("elsewhere");
  ASSERT_TRUE(pushSmallMasters());
  EXPECT_EQ(frmMain::instance().Pad_ocx.DataPath(), work());
}

TEST_F(DeviceTest, AFailingDownloadAnswersFalseWithNoMessageAndNoShutdown) {
  agentsync::colReceipts().CheckConnection();
  // IN/ cannot take the files (a plain file stands in its place; root ignores modes).
  QDir(device() + "/IN").removeRecursively();
  // writeBytes makes the parent folder only, so IN itself becomes an empty file.
  writeBytes(device() + "/IN", "");
  EXPECT_FALSE(colMasters().Save());
  EXPECT_FALSE(QFile::exists(device() + "/COMMAND.DAT"));
  EXPECT_TRUE(prompts->shown().empty());
  EXPECT_FALSE(frmMain::instance().Pad_ocx.deviceFolder().isEmpty()) << "not disconnected";
}

// Device_Data stands as a plain file in a second home, where the work folder would have to be.
// PcToMac is called without preparedWorkFolder before it, so it meets the error itself. TearDown
// unsets ZAVCOL_HOME afterwards.
TEST_F(DeviceTest, AnErrorDuringThePushIsShownAndAnsweredFalse) {
  QTemporaryDir otherHome;
  qputenv("ZAVCOL_HOME", otherHome.path().toUtf8());
  writeBytes(otherHome.filePath("Device_Data"), "a file, not a folder");
  prompts->expect(PromptKind::Box, "Device_Data", basekit::AnswerOk);
  EXPECT_FALSE(frmMain::instance().PcToMac());
  EXPECT_EQ(prompts->shown().at(0).title, "Agentsync");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
