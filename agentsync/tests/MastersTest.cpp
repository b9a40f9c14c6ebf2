// The agent and master files, byte for byte.
#include <QFile>
#include "AgentsyncError.h"
#include "agentsync_fixture.h"
#include "colAgents.h"
#include "colMasters.h"
#include "colReceipts.h"

using agentsync::colAgents;
using agentsync::colMasters;
using testsupport::PromptKind;

namespace {

// Saves agents and masters on the simulated device and compares Agent.mst and master.mst byte for
// byte. Names and addresses are bent to fit the line format: letters are converted to Windows-1252
// or a near match, and commas and line ends are dropped. Codes and account numbers are never
// altered; one that can't be written as it stands stops the save, and the old file remains. Saving
// masters also pushes to the device and ends in a box, so those tests script its answer first. The
// work folder must already exist, which is why they use the link beforehand.
core::Money money(const char* text) { return *core::Money::parse(text); }

}  // namespace

TEST_F(DeviceTest, AgentLinesAreCodeNamePasswordWithCommasDroppedFromTheName) {
  agentsync::colReceipts().CheckConnection();  // the link makes the work folder
  colAgents agents;
  agents.Add("Ravi, Kumar", "A1", "pw1");
  agents.Add("", "A2", "");
  // Windows-1252 has é, written as the single byte E9, but no Ω, which becomes the Latin letter O.
  agents.Add(QString::fromUtf8("José Ω"), "A3", "x");
  EXPECT_TRUE(agents.Save());
  EXPECT_EQ(readBytes(work() + "/Agent.mst"), "A1,Ravi Kumar,pw1\r\nA2,,\r\nA3,Jos\xE9 O,x\r\n");
}

TEST_F(DeviceTest, MasterLinesCarryExactAmountsDatesAndFlags) {
  agentsync::colReceipts().CheckConnection();
  const QDateTime day(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
  const QDateTime dayAndTime(QDate(2026, 12, 1), QTime(14, 30, 5), Qt::UTC);
  // The rows pair a value with its written form: a date at midnight is written without a time,
  // 2750.5 keeps just the decimals it needs, and the flag runs up to 255. The line break in
  // "a\r\nb" disappears, as it would otherwise cut the record in two, and a character with no near
  // match becomes a question mark.
  const struct {
    const char* what;
    core::Money paid, opening, last;
    QDateTime date;
    quint8 flag;
    QString name, address1, address2;
    QByteArray line;
  } cases[] = {
      {"whole and half", money("1500"), money("2750.5"), money("0.5"), day, 0, "Anil", "12, Main Road", "Kochi",
       "DL,LN1,Anil,12 Main Road,Kochi,Main,1500,2750.5,0.5,01/12/2026,0\r\n"},
      {"zero and negative", money("0"), money("-12.25"), money("250.75"), dayAndTime, 255, "Beena, K", "a\r\nb", "",
       "DL,LN1,Beena K,ab,,Main,0,-12.25,250.75,01/12/2026 14:30:05,255\r\n"},
      {"Windows-1252 and a character it lacks", money("0.0001"), {}, {}, day, 7, QString::fromUtf8("Zoë ☺"), "", "",
       "DL,LN1,Zo\xEB ?,,,Main,0.0001,0,0,01/12/2026,7\r\n"},
      // Transliterated first: the full-width comma and the ideographic one are commas then, and
      // go as the ASCII comma does, without adding a field.
      {"separators of other scripts", money("1"), {}, {}, day, 0, QString::fromUtf8("Ravi，Kumar"),
       QString::fromUtf8("1207、4"), QString::fromUtf8("முருகன், தெரு"),
       "DL,LN1,RaviKumar,12074,murukan teru,Main,1,0,0,01/12/2026,0\r\n"},
  };
  for (const auto& c : cases) {
    colMasters masters;
    masters.Add("DL", "LN1", c.name, c.address1, c.address2, "Main", c.paid, c.opening, c.last, c.date, c.flag);
    // Each Save pushes as well, so the box comes once per row and is scripted anew each time.
    prompts->expect(PromptKind::Box, "Data Uploaded", basekit::AnswerOk);
    EXPECT_TRUE(masters.Save()) << c.what;
    EXPECT_EQ(readBytes(work() + "/master.mst"), c.line) << c.what;
  }
}

TEST_F(DeviceTest, AnIdentityTextWithACommaRefusesTheSaveAndKeepsTheOldFile) {
  // A good save first, so that there is an old file whose bytes can be compared after the refused
  // one.
  ASSERT_TRUE(pushSmallMasters());
  const QByteArray before = readBytes(work() + "/master.mst");
  colMasters masters;
  masters.Add("DL", "LN,9", "Anil", "", "", "Main", {}, {}, {}, {}, 0);
  try {
    masters.Save();
    FAIL() << "no error";
  } catch (const agentsync::AgentsyncError& e) {
    // The message has to name the account, so that the user can find the record among many.
    EXPECT_NE(std::string(e.what()).find("account LN,9"), std::string::npos) << e.what();
  }
  EXPECT_EQ(readBytes(work() + "/master.mst"), before);

  colAgents agents;
  // A line break in an agent code is refused just as the comma is, whereas in a name it would have
  // been dropped.
  agents.Add("Ravi", "A\n1", "pw");
  EXPECT_THROW(agents.Save(), agentsync::AgentsyncError);
}

// The day file names the loan by its account number, so it must come back as it went.
TEST_F(DeviceTest, AnIdentityTextTheDeviceCannotHoldAsItIsRefusesTheSaveNamingItsLetters) {
  ASSERT_TRUE(pushSmallMasters());
  const QByteArray before = readBytes(work() + "/master.mst");
  // The second column is the part of the message that quotes the letters at fault. In "Ω7,Ω" the Ω
  // occurs twice but is quoted once, followed by the comma, in the order they first appear.
  const struct {
    QString number;
    const char* named;
  } cases[] = {{QString::fromUtf8("1207、4"), "\"、\""},                 // a comma once transliterated
               {QString::fromUtf8("க12"), "\"க\""},                     // Latin letters only on the device
               {QString::fromUtf8("Ω7,Ω"), "\"Ω\" \",\""}};           // each letter named once
  for (const auto& c : cases) {
    colMasters masters;
    masters.Add("DL", c.number, "Anil", "", "", "Main", {}, {}, {}, {}, 0);
    try {
      masters.Save();
      ADD_FAILURE() << "no error for " << c.number.toStdString();
    } catch (const agentsync::AgentsyncError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    // The check runs in each round, so a refusal that had already emptied or partly written the
    // file would be caught at its own row.
    EXPECT_EQ(readBytes(work() + "/master.mst"), before);
  }
}

TEST_F(DeviceTest, AnEmptyMasterListWritesAnEmptyFileAndStillPushes) {
  agentsync::colReceipts().CheckConnection();
  prompts->expect(PromptKind::Box, "Data Uploaded", basekit::AnswerOk);
  EXPECT_TRUE(colMasters().Save());
  EXPECT_EQ(QFile(work() + "/master.mst").size(), 0);
  // An empty list is a valid one: the device must receive the empty file, or it would go on
  // working with the masters of the last push.
  EXPECT_TRUE(QFile::exists(device() + "/IN/master.mst"));
}

TEST_F(DeviceTest, SavingBeforeTheLinkWasUsedFailsNamingThePath) {
  try {
    // Save doesn't make the work folder itself. No call has used the link in this test, so opening
    // the file fails and the error carries its path.
    colAgents().Save();
    FAIL() << "no error";
  } catch (const agentsync::AgentsyncError& e) {
    EXPECT_NE(std::string(e.what()).find("Device_Data/Agent.mst"), std::string::npos) << e.what();
  }
}
