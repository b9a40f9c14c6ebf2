// clsBatchDevice over the simulator folder: connection, the masters each export step leaves
// on the machine, the receipts it hands over, erase and reset, and scripted failures.
#include <gtest/gtest.h>
#include "clsBatchDevice.h"
#include "sim_fields.h"
#include "sim_folder.h"

namespace batchlink {
namespace {

using testing::SimFolder;

// With the variable unset there is no folder to talk to, and every operation tried must fail with
// the same text as a machine that is not connected.
TEST(BatchDeviceTest, WithoutASimulatorFolderNothingAnswers) {
  qunsetenv("ZAVCOL_BATCHLINK_SIM");
  clsBatchDevice device;
  EXPECT_FALSE(device.Connect());
  EXPECT_EQ(device.StatusText(), QStringLiteral("Machine Not Connected.."));
  clsBatchReceipts receipts;
  // Starts as true, so the check below also fails if ReadReceipts leaves ok untouched.
  bool ok = true;
  device.ReadReceipts(receipts, ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(device.EraseTransactions());
  EXPECT_FALSE(device.ShutDown());
  device.EndOperation();
  // EndOperation must not wipe the text of the failure before it, so a caller can end the
  // operation first and show the text afterwards.
  EXPECT_EQ(device.StatusText(), QStringLiteral("Machine Not Connected.."));
}

TEST(BatchDeviceTest, AFolderThatIsGoneOrSwitchedOffDoesNotAnswer) {
  {
    SimFolder sim;
    // Connecting once before the switch-off shows that the folder does answer, so the refusal
    // below can only come from the "off" file.
    EXPECT_TRUE(clsBatchDevice().Connect());
    sim.switchOff();
    clsBatchDevice device;
    EXPECT_FALSE(device.Connect());
    EXPECT_EQ(device.StatusText(), QStringLiteral("Machine Not Connected.."));
  }
  // The block above has ended, so sim has already put the variable back and cannot overwrite the
  // value set here.
  qputenv("ZAVCOL_BATCHLINK_SIM", "/nonexistent/batchlink-sim");
  EXPECT_FALSE(clsBatchDevice().Connect());
  qunsetenv("ZAVCOL_BATCHLINK_SIM");
}

// One failure is scripted with a text and one without, to cover both the given text and the
// standard one.
TEST(BatchDeviceTest, ScriptedFailuresGiveTheMachineTextAndTheNextCallStartsClean) {
  SimFolder sim;
  sim.failOn(QStringLiteral("SendUsers"), QStringLiteral("User table full.."));
  sim.failOn(QStringLiteral("ShutDown"));
  clsBatchDevice device;
  clsBatchUsers users;
  users.Add(1, 12, QStringLiteral("836"), QStringLiteral("Ravi"), QString());
  bool ok = true;
  device.SendUsers(users, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(device.StatusText(), QStringLiteral("User table full.."));
  // A scripted failure is answered before any work, so the refused users must leave no file
  // behind.
  EXPECT_FALSE(sim.hasMaster(QStringLiteral("users.txt")));
  EXPECT_FALSE(device.ShutDown());
  // ShutDown was scripted without a text, which gives this standard one.
  EXPECT_EQ(device.StatusText(), QStringLiteral("Machine Not Responding.."));
  EXPECT_TRUE(device.SendSplash(QStringLiteral("ACME"), QString()));
  // A call that succeeds clears the text left by the failed ShutDown.
  EXPECT_TRUE(device.StatusText().isEmpty());
  // Refused operations are logged too, once each and in the order they were asked for.
  EXPECT_EQ(sim.operations(), (QStringList{"SendUsers", "ShutDown", "SendSplash"}));
}

TEST(BatchDeviceTest, MastersReachTheMachineWithEveryValueAndText) {
  SimFolder sim;
  clsBatchDevice device;
  // Holds each character that escapeField rewrites, plus quotes, markup characters and letters
  // that take several bytes in UTF-8. The expected rows below can use it unchanged because
  // sim.master unescapes what it reads.
  const QString hostile = QStringLiteral("Nagar \"1\" & <2>\tend\\\r\nசென்னை");
  const QDateTime now = basekit::dateValue(QDate(2026, 6, 1), QTime(9, 15, 7));
  ASSERT_TRUE(device.SetDateTime(now));
  clsBatchSettings settings;
  settings.ReceiptCaption = QStringLiteral("Receipt");
  settings.SettingValue = 1.0;
  ASSERT_TRUE(device.SendSettings(settings));
  clsBatchCompany company;
  company.CompanyName = hostile;
  company.NameCode = 3;
  company.Line1Text = QStringLiteral("Main Road");
  company.Line1Code = 1;
  ASSERT_TRUE(device.SendCompany(company));

  auto area = std::make_shared<clsBatchParty>();
  area->SetParty(QStringLiteral("col_26_001"), QStringLiteral("MN"), QString(), hostile,
                 QStringLiteral("98"), 70000, QString());
  clsBatchParties parties;
  parties.Add(area, QStringLiteral("North"), QString());
  // A party without any details set: its area row is still expected, but no "P" row follows it.
  parties.Add(std::make_shared<clsBatchParty>(), QStringLiteral("North"), QString());
  bool ok = false;
  device.SendParties(parties, ok);
  ASSERT_TRUE(ok);

  // Raw amounts count ten-thousandths, so 10000005 must arrive as 1000.0005 and 333 as 0.0333.
  // Midnight on day zero must arrive as 30/12/1899 00:00:00.
  clsBatchLoans loans;
  loans.Add(QStringLiteral("P1"), 40000, QStringLiteral("L-7"),
            basekit::dateValue(QDate(2026, 12, 31)), basekit::dateValue(QDate(2026, 1, 1)), 40000,
            50000, core::Money::fromRaw(10000005), core::Money::fromUnits(500),
            core::Money::fromRaw(333), 0, core::Money(), basekit::timeOnDayZero(QTime(0, 0)), 0,
            QString());
  device.SendLoans(loans, ok);
  ASSERT_TRUE(ok);

  EXPECT_EQ(sim.master("clock.txt"), (QList<QStringList>{{"01/06/2026 09:15:07"}}));
  EXPECT_EQ(sim.master("settings.txt"), (QList<QStringList>{{"Receipt", "1"}}));
  EXPECT_EQ(sim.master("company.txt"),
            (QList<QStringList>{{hostile, "3", "Main Road", "1", "", "0", "", "0"}}));
  // Each Add gives an "A" row with the area, repeated even when the area is the same, and then a
  // "P" row if the party has details.
  EXPECT_EQ(sim.master("parties.txt"),
            (QList<QStringList>{{"A", "North", ""},
                                {"P", "col_26_001", "MN", "", hostile, "98", "70000", ""},
                                {"A", "North", ""}}));
  EXPECT_EQ(sim.master("loans.txt"),
            (QList<QStringList>{{"P1", "40000", "L-7", "31/12/2026 00:00:00", "01/01/2026 00:00:00",
                                 "40000", "50000", "1000.0005", "500", "0.0333", "0", "0",
                                 "30/12/1899 00:00:00", "0", ""}}));
}

TEST(BatchDeviceTest, ReceiptsComeInMachineOrderAllOrNone) {
  SimFolder sim;
  const clsBatchReceipt first = testing::receipt(QStringLiteral("1"), QStringLiteral("12"), 100, 4);
  const clsBatchReceipt second = testing::receipt(QStringLiteral("2"), QStringLiteral("13"), 50, 5);
  // Mixes a CR LF ending, a blank line and a plain LF ending: both endings must be accepted and
  // the blank line must not become a receipt.
  sim.writeRaw(QStringLiteral("receipts.txt"),
               receiptLine(first).toUtf8() + "\r\n\n" + receiptLine(second).toUtf8() + "\n");
  clsBatchReceipts receipts;
  // The list starts with one receipt, so that appending can be told from replacing.
  receipts.AddCopy(testing::receipt(QStringLiteral("0"), QStringLiteral("1"), 1, 1));
  bool ok = false;
  clsBatchDevice device;
  device.ReadReceipts(receipts, ok);
  ASSERT_TRUE(ok) << device.StatusText().toStdString();
  ASSERT_EQ(receipts.Count(), 3);  // appended to what the list held
  // Item counts from 1: the receipt added beforehand is item 1, and the two from the store follow
  // it.
  EXPECT_EQ(*receipts.Item(2), first);
  EXPECT_EQ(*receipts.Item(3), second);

  sim.writeRaw(
      QStringLiteral("receipts.txt"),
      receiptLine(first).toUtf8() + "\n\n" + "R\t3\t14\t5\t0\t0\tseven\t01/06/2026 10:00:00\n");
  clsBatchReceipts none;
  device.ReadReceipts(none, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(device.StatusText(), QStringLiteral("Receipt line 3: Invalid Agent Number.."));
}

// No receipts.txt is written here: a missing store means no receipts and is not a failure.
TEST(BatchDeviceTest, AMachineWithoutReceiptsHandsOverAnEmptyList) {
  SimFolder sim;
  clsBatchReceipts receipts;
  bool ok = false;
  clsBatchDevice().ReadReceipts(receipts, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(receipts.Count(), 0);
}

// Each step uses a new device, so what the checks see must have been kept in the folder and not in
// the object.
TEST(BatchDeviceTest, EraseClearsReceiptsOnlyAndResetClearsMastersOnly) {
  SimFolder sim;
  sim.writeReceipts({testing::receipt(QStringLiteral("1"), QStringLiteral("12"), 100, 4)});
  ASSERT_TRUE(clsBatchDevice().SendSplash(QStringLiteral("ACME"), QString()));

  ASSERT_TRUE(clsBatchDevice().ResetMaster());
  EXPECT_FALSE(sim.hasMaster(QStringLiteral("splash.txt")));
  clsBatchReceipts receipts;
  bool ok = false;
  clsBatchDevice().ReadReceipts(receipts, ok);
  EXPECT_EQ(receipts.Count(), 1);

  // Sent again because ResetMaster removed the first splash; without it the check after the erase
  // would have nothing to find.
  ASSERT_TRUE(clsBatchDevice().SendSplash(QStringLiteral("ACME"), QString()));
  ASSERT_TRUE(clsBatchDevice().EraseTransactions());
  EXPECT_TRUE(sim.hasMaster(QStringLiteral("splash.txt")));
  clsBatchReceipts after;
  clsBatchDevice().ReadReceipts(after, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(after.Count(), 0);
}

}  // namespace
}  // namespace batchlink
