// Reading the day transaction file: the boxes, the lines, archiving after the caller's save,
// and malformed files.
#include <QDir>
#include <QFile>
#include <random>
#include "AgentsyncError.h"
#include "DayTransactionFile.h"
#include "agentsync_fixture.h"
#include "cents.h"
#include "colReceipts.h"
#include "fieldpad_device.h"

using agentsync::AgentsyncError;
using agentsync::colReceipts;
using testsupport::PromptKind;

namespace {

// Writes day files to a simulated device, loads them through colReceipts and checks the records,
// the boxes shown, the errors and the archive folder. Load first pulls the device's file into the
// work folder and then reads it there; ArchiveDayFile is a separate call, made once the caller has
// saved, and moves the file that was read. Until then the file stays and the next pull merges into
// it, so tests that load repeatedly must archive or delete it in between. The fixture's clock
// decides today's file name and the archive name. The last test calls the reader directly, with no
// device.
QDateTime dateValue(int y, int m, int d, QTime time = QTime(0, 0)) { return QDateTime(QDate(y, m, d), time, Qt::UTC); }

// Gives the error text, or "no error" whether Load answered true or false. The collection is the
// caller's, so the receipts read before the error can still be counted afterwards.
std::string errorOfLoad(colReceipts& receipts) {
  try {
    receipts.Load();
  } catch (const AgentsyncError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST_F(DeviceTest, LoadWithoutADeviceShowsDeviceNotFound) {
  unplug();
  // The box opens inside Load, so its answer has to be scripted before the call.
  prompts->expect(PromptKind::Box, "Device not Found..", basekit::AnswerOk);
  EXPECT_FALSE(colReceipts().Load());
  EXPECT_EQ(prompts->shown().at(0).title, "Agentsync");
}

TEST_F(DeviceTest, LoadWithNoDayFileOrAnEmptyOneSaysSoAndKeepsTheFile) {
  prompts->expect(PromptKind::Box, "Transaction file not found..", basekit::AnswerOk);
  EXPECT_FALSE(colReceipts().Load());

  // An empty day file is still pulled: it reaches the work folder and stays there, unlike the case
  // above where no file existed at all.
  writeBytes(deviceDayFile(), "");
  prompts->expect(PromptKind::Box, "No Transaction found in the file..", basekit::AnswerOk);
  EXPECT_FALSE(colReceipts().Load());
  EXPECT_TRUE(QFile::exists(workDayFile()));
  EXPECT_TRUE(filesIn(archive()).isEmpty());
}

TEST_F(DeviceTest, ThreeGoodLinesAreReadInOrderAndArchivedOnlyWhenAsked) {
  writeBytes(deviceDayFile(),
             "R1,DL,LN001,1500,5.25,1,2,3,10/12/2026,10:15:00,C,CH,CHQ9,11/12/2026,SBI,first, A1 \r\n"
             "R2,WL,LN002,0.5,0,0,0,0,10/12/26 14:30,2:30 PM,Y,CQ,,,,,A2\r\n"
             "R3,DL,LN001,-12.25,0,0,0,0,1/2/2026,9:05,C,DD,,,,,A1\r\n");
  colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  ASSERT_EQ(receipts.Count(), 3);
  const auto first = receipts.Item(1);
  EXPECT_EQ(first->ReceiptNumber(), "R1");
  EXPECT_EQ(first->AccountType(), "DL");
  EXPECT_EQ(first->AccountNumber(), "LN001");
  EXPECT_EQ(first->CollectedAmount(), core::Money::fromUnits(1500));
  EXPECT_EQ(first->PenaltyAmt(), *core::Money::parse("5.25"));
  EXPECT_EQ(first->DocumentCharge(), core::Money::fromUnits(1));
  EXPECT_EQ(first->PSAmt(), core::Money::fromUnits(2));
  EXPECT_EQ(first->EntranceFee(), core::Money::fromUnits(3));
  EXPECT_EQ(first->CollectionDate(), dateValue(2026, 12, 10));
  EXPECT_EQ(first->CollectionTime(), dateValue(1899, 12, 30, QTime(10, 15)));
  EXPECT_EQ(first->Status(), agentsync::c);
  EXPECT_EQ(first->ModeOfPay(), agentsync::CH);
  EXPECT_EQ(first->ChequeNumber(), "CHQ9");
  EXPECT_EQ(first->ChequeDate(), "11/12/2026");
  EXPECT_EQ(first->BankName(), "SBI");
  EXPECT_EQ(first->RemarkValue(), "first");
  // The line holds " A1 "; the blanks around the agent code are dropped.
  EXPECT_EQ(first->AgentCode(), "A1");
  const auto second = receipts.Item(2);
  EXPECT_EQ(second->CollectionDate(), dateValue(2026, 12, 10, QTime(14, 30)));
  // The time field "2:30 PM" and the time within the date field are read separately; here both
  // give 14:30, one on 30/12/1899 and the other on the collection date.
  EXPECT_EQ(second->CollectionTime(), dateValue(1899, 12, 30, QTime(14, 30)));
  EXPECT_EQ(second->Status(), agentsync::y);
  EXPECT_EQ(second->ModeOfPay(), agentsync::CQ);
  EXPECT_EQ(receipts.Item(3)->CollectedAmount(), -*core::Money::parse("12.25"));
  EXPECT_EQ(receipts.Item(3)->ModeOfPay(), agentsync::DD);
  EXPECT_TRUE(QFile::exists(workDayFile())) << "the file waits for the caller's save";

  ASSERT_TRUE(receipts.ArchiveDayFile());
  EXPECT_FALSE(QFile::exists(workDayFile()));
  // The name is the day and the minute of archiving, here 10/12/2026 at 09:05, followed by .TXT.
  EXPECT_EQ(filesIn(archive()), QStringList{"10122026_0905.TXT"});
  EXPECT_FALSE(receipts.ArchiveDayFile()) << "archived once";

  // A second load and archive in the same minute keeps both copies.
  writeBytes(deviceDayFile(), dayLine("R4", "LN001", "1") + "\r\n");
  colReceipts again;
  ASSERT_TRUE(again.Load());
  ASSERT_TRUE(again.ArchiveDayFile());
  // The first name is taken, so the second copy gets _2 instead of replacing the earlier one.
  EXPECT_EQ(filesIn(archive()), (QStringList{"10122026_0905.TXT", "10122026_0905_2.TXT"}));
}

TEST_F(DeviceTest, DatesOnBothSidesOf2030ComeBackAsTheDeviceWroteThem) {
  // Read on 10/12/2026, the fixture's day.
  for (const int year : {1999, 2029, 2030, 2045}) {
    const QByteArray full = QByteArray::number(year), twoDigits = full.right(2);
    // Each year is written twice, in four digits and in two, the second time with a time of day:
    // for 1999 the fields are 31/03/1999 and 31/3/99 14:30.
    writeBytes(deviceDayFile(), "R1,DL,LN001,10,0,0,0,0,31/03/" + full + ",9:05,C,CH,,,,,A1\r\n"
                                "R2,DL,LN001,10,0,0,0,0,31/3/" + twoDigits + " 14:30,2:30 PM,C,CH,,,,,A1\r\n");
    colReceipts receipts;
    ASSERT_TRUE(receipts.Load()) << year;
    ASSERT_EQ(receipts.Count(), 2);
    EXPECT_EQ(receipts.Item(1)->CollectionDate(), dateValue(year, 3, 31)) << year;
    EXPECT_EQ(receipts.Item(2)->CollectionDate(), dateValue(year, 3, 31, QTime(14, 30))) << year;
    // Without this the next year's lines would be merged into this year's file, and the count
    // would be 4 instead of 2.
    ASSERT_TRUE(receipts.ArchiveDayFile());
  }
}

TEST_F(DeviceTest, ArchivingAfterLoadingNothingMovesNothing) {
  colReceipts receipts;
  EXPECT_FALSE(receipts.ArchiveDayFile());
  writeBytes(deviceDayFile(), "");
  prompts->expect(PromptKind::Box, "No Transaction found", basekit::AnswerOk);
  EXPECT_FALSE(receipts.Load());
  // A Load that answered false leaves nothing to archive, even though the empty file it found is
  // in the work folder.
  EXPECT_FALSE(receipts.ArchiveDayFile());
  EXPECT_TRUE(QFile::exists(workDayFile()));
}

TEST_F(DeviceTest, ALoadNotArchivedIsReadAgainWithNewlyPulledLines) {
  writeBytes(deviceDayFile(), dayLine("R1", "LN001", "10") + "\r\n");
  colReceipts first;
  ASSERT_TRUE(first.Load());  // the caller's save fails: no archive
  fieldpad_device::addLine(device(), now.date(), dayLine("R2", "LN002", "20"));
  colReceipts second;
  // The second pull appends R2 to the work file that still holds R1, so this Load gives both, the
  // older line first.
  ASSERT_TRUE(second.Load());
  ASSERT_EQ(second.Count(), 2);
  EXPECT_EQ(second.Item(1)->ReceiptNumber(), "R1");
  EXPECT_EQ(second.Item(2)->ReceiptNumber(), "R2");
}

TEST_F(DeviceTest, DayFileLinesAsTheDeviceWritesThem) {
  const QByteArray good = dayLine("R1", "LN001", "10");
  // The count is checked for failing rows too: a bad second line leaves the first receipt in the
  // collection. In the row "1,5 splits the line" the amount becomes 1 and the penalty 5, which
  // pushes every later field one place along, so the ninth field, the date, is "0".
  const struct {
    const char* what;
    QByteArray bytes;
    int count;             // receipts read
    const char* error;     // "" when the load succeeds
    QString lastAgent;     // AgentCode of the last receipt read
  } cases[] = {
      {"18 fields", good + ",extra\r\n", 1, "", "A1"},
      {"agent code with blanks", dayLine("R1", "LN001", "10", " 12 ") + "\r\n", 1, "", "12"},
      {"a last line without CR LF", good + "\r\n" + dayLine("R2", "LN001", "1", "A2"), 2, "", "A2"},
      {"one trailing CR LF", good + "\r\n", 1, "", "A1"},
      {"two trailing CR LF pairs", good + "\r\n\r\n", 1, "Line 2 of 10122026.TXT: 0 fields, 17 needed", "A1"},
      {"only CR LF", "\r\n", 0, "Line 1 of 10122026.TXT: 0 fields, 17 needed", ""},
      {"a lone CR ends a line", good + "\r" + dayLine("R2", "LN001", "1", "A2"), 2, "", "A2"},
      {"a lone LF stays in the line", good + "\n", 1, "", "A1\n"},
      {"an empty amount", "R1,DL,LN001,,0,0,0,0,10/12/2026,10:15,C,CH,,,,,A1\r\n", 0,
       "Line 1 of 10122026.TXT: Amount is empty: CollectedAmount \"\"", ""},
      {"1,5 splits the line", "R1,DL,LN001,1,5,0,0,0,0,10/12/2026,10:15,C,CH,,,,,A1\r\n", 0,
       "Line 1 of 10122026.TXT: CollectionDate \"0\" is not a date", ""},
      {"16 fields", good + "\r\nR2,DL,LN001,1,0,0,0,0,10/12/2026,10:15,C,CH,,,,\r\n", 1,
       "Line 2 of 10122026.TXT: 16 fields, 17 needed", "A1"},
      {"a Windows-1252 name", dayLine("R1", "LN001", "10", "Jos\xE9") + "\r\n", 1, "", QString::fromUtf8("José")},
  };
  for (const auto& c : cases) {
    // The row before left its file unarchived; the pull would merge this row's bytes into it and
    // the line numbers and counts would be off.
    QFile::remove(workDayFile());
    writeBytes(deviceDayFile(), c.bytes);
    colReceipts receipts;
    EXPECT_EQ(errorOfLoad(receipts), *c.error ? c.error : "no error") << c.what;
    ASSERT_EQ(receipts.Count(), c.count) << c.what;
    if (c.count > 0) {
      EXPECT_EQ(receipts.Item(c.count)->AgentCode(), c.lastAgent) << c.what;
    }
    EXPECT_TRUE(QFile::exists(workDayFile())) << c.what << ": the file stays where it was";
  }
}

TEST_F(DeviceTest, CodesAreComparedExactlyAndAnUnknownOneGivesZeroOnItsOwnLine) {
  writeBytes(deviceDayFile(),
             "R1,DL,LN001,1,0,0,0,0,10/12/2026,10:15,Y,CD,,,,,A1\r\n"
             "R2,DL,LN001,1,0,0,0,0,10/12/2026,10:15,c,XX,,,,,A1\r\n"
             "R3,DL,LN001,1,0,0,0,0,10/12/2026,10:15, Y,cq,,,,,A1\r\n");
  colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  EXPECT_EQ(receipts.Item(1)->Status(), agentsync::y);
  EXPECT_EQ(receipts.Item(1)->ModeOfPay(), agentsync::CD);
  for (int line : {2, 3}) {
    // Zero is also the value of a proper code: c for the status and CH for the mode. An unknown
    // code can therefore not be told from those two afterwards.
    EXPECT_EQ(receipts.Item(line)->Status(), agentsync::c) << line;
    EXPECT_EQ(receipts.Item(line)->ModeOfPay(), agentsync::CH) << line;
  }
}

TEST_F(DeviceTest, AClockMovedAcrossMidnightArchivesTheFileThatWasRead) {
  now = QDateTime(QDate(2026, 12, 9), QTime(23, 59), Qt::UTC);
  writeBytes(deviceDayFile(), dayLine("R1", "LN001", "10") + "\r\n");
  colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  // workDayFile() follows the clock, so the path of the file that was read is kept before the
  // clock moves on.
  const QString read = workDayFile();
  now = QDateTime(QDate(2026, 12, 10), QTime(0, 1), Qt::UTC);
  writeBytes(workDayFile(), dayLine("R9", "LN001", "10") + "\r\n");  // the next day's, unread
  ASSERT_TRUE(receipts.ArchiveDayFile());
  EXPECT_FALSE(QFile::exists(read));
  EXPECT_TRUE(QFile::exists(workDayFile())) << "the next day's file is left alone";
  // The archive name comes from the moment of archiving, not from the file's own day: lines read
  // on 9 December and archived at 00:01 are filed under 10122026_0001.
  EXPECT_EQ(filesIn(archive()), QStringList{"10122026_0001.TXT"});
  EXPECT_TRUE(readBytes(archive() + "/10122026_0001.TXT").startsWith("R1,"));
}

TEST_F(DeviceTest, WithoutTodaysFileTheOldestDayFileIsRead) {
  // The connection test makes the work folder, which has to exist before files are put into it by
  // hand.
  colReceipts().CheckConnection();
  writeBytes(work() + "/05122026.txt", dayLine("OLD5", "LN001", "1") + "\r\n");
  // By name 05122026 sorts before 30112026, but 30 November is the earlier day, so the choice must
  // go by date. The extension counts in either case, and notaday.TXT is passed over because its
  // name is no date.
  writeBytes(work() + "/30112026.TXT", dayLine("OLD30", "LN001", "1") + "\r\n");
  writeBytes(work() + "/notaday.TXT", "x\r\n");
  colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  EXPECT_EQ(receipts.Item(1)->ReceiptNumber(), "OLD30");
  ASSERT_TRUE(receipts.ArchiveDayFile());

  // 05122026.txt is still in the work folder at this point, so the load has an older file to
  // choose from.
  writeBytes(deviceDayFile(), dayLine("TODAY", "LN001", "1") + "\r\n");
  colReceipts today;
  ASSERT_TRUE(today.Load());
  EXPECT_EQ(today.Item(1)->ReceiptNumber(), "TODAY") << "today's file comes before older ones";
}

TEST_F(DeviceTest, MalformedDayFilesGiveReceiptsABoxOrOneNamedError) {
  // A fixed seed, so that a failing input number can be run again with the same library.
  std::mt19937 random(20261210);
  const QByteArray good = dayLine("R1", "LN001", "10");
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Empty inputs bring up a box, and which inputs are empty is left to chance, so the answers
  // can't be scripted one by one.
  prompts->answerUnscriptedWith(basekit::AnswerOk);
  for (int input = 0; input < 300; ++input) {
    QByteArray bytes;
    const int lines = pick(6);
    for (int l = 0; l < lines; ++l) {
      switch (pick(5)) {
        case 0:  // random bytes
          for (int b = pick(200); b > 0; --b) bytes += static_cast<char>(pick(256));
          break;
        case 1:  // a very long line
          // Adds 20000 to 39999 copies of one character: an x, a comma, a CR or an LF. That gives
          // a huge last field, thousands of extra fields or thousands of empty lines.
          bytes += good + QByteArray(20000 + pick(20000), "x,\r\n"[pick(4)]);
          break;
        case 2:  // fields missing
          bytes += good.left(pick(good.size()));
          break;
        case 3:  // lone ends
          bytes += pick(2) ? "\r" : "\n";
          break;
        default:
          bytes += good;
      }
      // One time in three no line end is written, so the next piece runs on in the same line.
      bytes += pick(3) ? "\r\n" : "";
    }
    QFile::remove(workDayFile());
    writeBytes(deviceDayFile(), bytes);
    colReceipts receipts;
    try {
      if (!receipts.Load()) {
        // False is allowed for an empty file alone; content of any kind must end in receipts or in
        // an error that names its line.
        EXPECT_TRUE(bytes.isEmpty()) << input;
      }
    } catch (const AgentsyncError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Line ")) << input << ": " << e.what();
    }
  }
  prompts->reset();
}

// Over generated spellings (the day file's commas cut fields, so none is written): an amount read
// from a line is the amount written, to the paisa; any other spelling leaves the line unread,
// named with its field as written, never read in part.
TEST(DayFileAmounts, AnAmountReadIsTheAmountWrittenOrItsLineIsNotRead) {
  const QByteArray alphabet = "0123456789000..--+ 'ex/";
  std::mt19937 random(8401);
  for (int i = 0; i < 5000; ++i) {
    QByteArray written;
    // Spellings of 1 to 9 characters. The remainder of the raw generator is used because its
    // numbers are fixed by the standard, while those of uniform_int_distribution differ between
    // libraries.
    for (int n = 1 + static_cast<int>(random() % 9); n > 0; --n) written += alphabet[static_cast<int>(random() % alphabet.size())];
    agentsync::colReceipts receipts;
    agentsync::DayFileLines lines;
    // With a place given for the lines, a bad one is listed there with its reason and the reader
    // doesn't throw.
    agentsync::DayTransactionFile::read(QStringLiteral("10122026.TXT"), dayLine("R1", "LN001", written) + "\r\n", receipts,
                                        &lines);
    if (receipts.Count() == 0) {
      ASSERT_EQ(lines.unreadable.size(), 1U);
      EXPECT_TRUE(lines.unreadable[0].reason.endsWith(QStringLiteral("CollectedAmount \"") + QString::fromLatin1(written) + u'"'))
          << lines.unreadable[0].reason.toStdString();
      continue;
    }
    const core::Money read = receipts.Item(1)->CollectedAmount();
    // An amount finer than a hundredth must have been refused, so one that was read is a whole
    // number of paise.
    EXPECT_TRUE(core::isWholeCents(read)) << written.constData();
    // The text, its zeros after the decimals dropped, read by the exact reader of four places.
    QString plain = QString::fromLatin1(written).trimmed();
    // Extra zeros would go past the four places: 5.2500 is cut to 5.250 and then 5.25, while 5.00
    // stops at 5.0 so that a digit stays after the point.
    if (plain.contains(u'.'))
      while (plain.endsWith(u"00") || (plain.endsWith(u'0') && !plain.endsWith(u".0"))) plain.chop(1);
    EXPECT_EQ(core::Money::parse(plain), read) << written.constData();
  }
}
