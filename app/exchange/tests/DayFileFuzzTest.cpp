// Mutated day files (seeded, a fixed number of cases): Agentsync and the device checks either
// take every line as written or refuse naming a line inside the file, never crash or hang;
// what is taken is stored or passed over and logged with its line; through the screen the
// refused lines are set aside once and the rest stored once.
#include <gtest/gtest.h>
#include <random>
#include <QFile>
#include <QRegularExpression>
#include "AgentsyncError.h"
#include "DayTransactionFile.h"
#include "colReceipts.h"
#include "device_lines.h"
#include "device_receipts.h"
#include "entry_date_check.h"
#include "helpers.h"
#include "frmMain.h"
#include "globals.h"
#include "clsGenCompany.h"
#include "usb_device_fixture.h"
#include "windows1252.h"

namespace {

using exchange::IncomingReceipt;
using testsupport::PromptKind;

constexpr int Cases = 240;
// The standard fixes the sequence of mt19937, and pick takes a plain remainder instead of a
// library distribution, so a seed and case number always lead to the same draws.
constexpr std::uint32_t Seed = 20241203;

// Applies one to three changes, each at a random place in what the previous one left. Of the nine
// choices 0 to 8 the last falls to the default, which appends a line of 1 MiB in cases 0, 60, 120
// and 180 and otherwise changes nothing.
QByteArray mutate(QByteArray bytes, std::mt19937& random, int caseNo) {
  // A bound of 0 or less gives 0, which keeps the remainder from dividing by zero.
  const auto pick = [&](int below) { return below <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(below)); };
  const int steps = 1 + pick(3);
  // Cutting at 0 empties the file, and then there is no byte left for another step to work on.
  for (int step = 0; step < steps && !bytes.isEmpty(); ++step) {
    const int at = pick(static_cast<int>(bytes.size()));
    switch (pick(9)) {
      case 0:
        bytes[at] = static_cast<char>(pick(256));
        break;
      case 1:
        bytes.truncate(at);
        break;
      case 2:
        // Gives the line at the chosen place one field too many; with no line end after that
        // place, the field goes at the end of the file.
        bytes.insert(bytes.indexOf("\r\n", at) < 0 ? bytes.size() : bytes.indexOf("\r\n", at), ",extra");
        break;
      case 3: {
        const qsizetype comma = bytes.indexOf(',', at);
        if (comma >= 0) bytes.remove(comma, 1);
        break;
      }
      case 4: {
        const qsizetype comma = bytes.indexOf(',', at);
        // Twenty nines, put in front of the next field's own text, are more than a 64-bit integer
        // holds.
        if (comma >= 0) bytes.insert(comma + 1, "99999999999999999999");
        break;
      }
      case 5:
        bytes.insert(at, '\r');
        break;
      case 6:
        bytes.insert(at, '\n');
        break;
      case 7:
        bytes.insert(at, "\r\n\r\n");
        break;
      default:
        if (caseNo % 60 == 0) bytes.append(QByteArray(1 << 20, 'A') + "\r\n");
        break;
    }
  }
  return bytes;
}

class DayFileFuzzTest : public exchangetest::UsbDeviceFixture {};

TEST_F(DayFileFuzzTest, MutatedDayFilesAreTakenLineForLineOrRefusedNamingALineInside) {
  const int loanA = loanOf(units(500));
  const int loanB = loanOf(units(700));
  QByteArray base;
  const QList<QByteArray> good = {line("1", serialOf(loanA), "100"), line("2", serialOf(loanB), "250.5", "5"),
                                  line("3", serialOf(loanA), "600"), line("4", "x", "10"),
                                  line("5", serialOf(loanB), "0", "0", "03/06/2024", "x")};
  for (const QByteArray& text : good) base += text + "\r\n";
  const QString name = dayFileName();
  // The file name is escaped because a dot in it would otherwise match any character.
  const QRegularExpression named(QStringLiteral("^Line (\\d+) of ") + QRegularExpression::escape(name) + u':');
  const auto checks = exchange::deviceReceiptChecks({agent()});
  std::mt19937 random(Seed);
  QList<QByteArray> refusedSample;
  QList<QByteArray> takenSample;
  for (int caseNo = 0; caseNo < Cases; ++caseNo) {
    const QByteArray bytes = mutate(base, random, caseNo);
    SCOPED_TRACE(caseNo);
    // The views point into bytes, which must stay alive and unchanged while they are in use.
    const QList<QByteArrayView> lines = fieldpad::deviceLines(bytes);
    agentsync::colReceipts receipts;
    try {
      agentsync::DayTransactionFile::read(name, bytes, receipts);
    } catch (const agentsync::AgentsyncError& error) {
      const auto match = named.match(QString::fromStdString(error.what()));
      // A refusal has to carry a line number, and that number must lie between 1 and the count of
      // lines split from the same bytes.
      ASSERT_TRUE(match.hasMatch()) << error.what();
      const int at = match.captured(1).toInt();
      EXPECT_GE(at, 1);
      EXPECT_LE(at, lines.size());
      if (refusedSample.size() < 2) refusedSample << bytes;
      continue;
    }
    ASSERT_EQ(receipts.Count(), lines.size());
    const std::vector<IncomingReceipt> records = exchange::deviceReceipts(receipts, name);
    for (size_t i = 0; i < records.size(); ++i) {
      const QStringList f = basekit::fromWindows1252(lines[static_cast<qsizetype>(i)]).split(u',');
      const IncomingReceipt& r = records[i];
      EXPECT_EQ(r.refNo, f[0]);
      EXPECT_EQ(r.loanKey, f[2].trimmed());
      // Text that is no amount becomes -999 here, so a line taken with an unreadable amount cannot
      // pass as, say, zero.
      EXPECT_EQ(r.amount, core::Money::parse(f[3]).value_or(core::Money::fromUnits(-999)));
      EXPECT_EQ(r.penalty, core::Money::parse(f[4]).value_or(core::Money::fromUnits(-999)));
      EXPECT_EQ(r.source, QStringLiteral("Line %1 of %2").arg(i + 1).arg(name));
      // The checks are run to show that they come to an end; what they answer is not compared
      // here.
      for (const auto& check : checks) check(r);
    }
    if (takenSample.size() < 3 && !records.empty()) takenSample << bytes;
  }
  // Without samples the loops below would run zero times and pass without testing anything.
  ASSERT_FALSE(refusedSample.isEmpty());
  ASSERT_FALSE(takenSample.isEmpty());

  prompts_->answerUnscriptedWith(basekit::AnswerOk);
  for (const QByteArray& bytes : takenSample) {
    agentsync::colReceipts receipts;
    agentsync::DayTransactionFile::read(name, bytes, receipts);
    exchange::ReceiptImport import(exchange::deviceImportOptions(QStringLiteral("frmFuzz"), checks, currentEntryDateLimits()));
    for (IncomingReceipt& record : exchange::deviceReceipts(receipts, name)) import.add(std::move(record));
    const int before = lineCount();
    const QStringList logBefore = errorLog();
    ASSERT_EQ(import.resolve(), exchange::ReceiptImport::Outcome::Ready);
    ASSERT_EQ(import.store(), exchange::ReceiptImport::Outcome::Stored) << import.errorText().toStdString();
    EXPECT_EQ(lineCount() - before, import.linesTaken());
    const QStringList logged = errorLog().mid(logBefore.size());
    ASSERT_EQ(logged.size(), static_cast<qsizetype>(import.passedOver().size()));
    for (size_t i = 0; i < import.passedOver().size(); ++i)
      EXPECT_TRUE(logged[static_cast<qsizetype>(i)].contains(
          QStringLiteral("Line %1 of %2,").arg(import.passedOver()[i].index + 1).arg(name)))
          << logged[static_cast<qsizetype>(i)].toStdString();
  }

  // Through the screen, the lines that do not read are set aside once and the rest stored once:
  // a second start finds nothing left to refuse and stores nothing more.
  agentsync::frmMain::instance().preparedWorkFolder();
  // Scripts the start question alone; further prompts get the OK set above for unscripted ones.
  const auto startOnce = [this] {
    prompts_->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes);
    openScreen(false).StartProcess();
    flushClosedScreens();
  };
  for (const QByteArray& bytes : refusedSample) {
    QFile day(workDayFile());
    ASSERT_TRUE(day.open(QIODevice::WriteOnly | QIODevice::Truncate));
    day.write(bytes);
    // Closed before the start, so that the bytes are written out when the screen comes to read the
    // file.
    day.close();
    startOnce();
    EXPECT_FALSE(QFile::exists(workDayFile())) << "archived, or nothing readable was left";
    const int stored = lineCount();
    // Marks where the prompts of the second start begin, since the list also holds those of the
    // first, which may well speak of lines set aside.
    const size_t shown = prompts_->shown().size();
    startOnce();
    EXPECT_EQ(lineCount(), stored);
    for (size_t i = shown; i < prompts_->shown().size(); ++i)
      EXPECT_FALSE(prompts_->shown()[i].text.contains(QStringLiteral("set aside"))) << prompts_->shown()[i].text.toStdString();
  }
}

}  // namespace
