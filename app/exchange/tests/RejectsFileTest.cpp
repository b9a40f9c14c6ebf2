// The rejects files every road keeps what it did not store in: one line a record with its reason
// beside it, a record never written twice, a file cut short of its last line end mended before
// anything is added; and a collection set aside read back whole, its key with it.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "rejects_file.h"
#include "set_aside_record.h"

namespace {

using exchange::RejectsText;
using exchange::SetAsideLine;

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to a comparison; a test that needs to tell them apart asks QFile::exists.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must be there already, since opening a QFile does not make one. The bytes reach the
// disk when the local QFile closes on return, before a test reads or appends. A failed ASSERT_TRUE
// leaves this helper only; the calling test goes on.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

TEST(RejectsFile, EachRecordIsALineWithItsReasonAndALineNeverJoinsTheOneBefore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* what;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"no file yet", QByteArray(), "7,A\tDate above Today..\r\n"},
      {"a file whose last line has no end", "5,B\tInvalid Loan A/c..",
       "5,B\tInvalid Loan A/c..\r\n7,A\tDate above Today..\r\n"},
      {"a file cut between CR and LF", "5,B\r", "5,B\r\n7,A\tDate above Today..\r\n"},
      {"a file whose lines end", "5,B\r\n", "5,B\r\n7,A\tDate above Today..\r\n"},
  };
  // The same record is appended to four different starting files. A file ending "5,B\r" gains just
  // the missing "\n" before the new line, while one ending "5,B\r\n" gains nothing but the new
  // line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath(QStringLiteral("Rejects/03062024.TXT"));
    // The cases share one path. A file left by the case before would already hold 7,A, and the
    // append would then leave the record out.
    QFile::remove(path);
    // For the case with no file the Rejects folder is not made here either, so the append has to
    // make the folder as well as the file.
    if (!c.before.isEmpty()) {
      QDir().mkpath(dir.filePath(QStringLiteral("Rejects")));
      write(path, c.before);
    }
    // An empty string means the append succeeded; otherwise the comparison prints the error text.
    EXPECT_EQ(exchange::appendRejects(path, {{"7,A", QStringLiteral("Date above Today..")}}), QString());
    EXPECT_EQ(bytesOf(path), c.after);
  }
}

TEST(RejectsFile, ARecordHeldIsNotWrittenAgainWhateverItsReasonAndEqualRecordsOfOneRunAreBothKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("r.TXT"));
  const SetAsideLine locked{"1,A", QStringLiteral("Data Locked Upto 01/06/2024")};
  // Neither copy is in the file when this call starts, so both are written: equal records of one
  // run are separate collections, not repeats.
  ASSERT_EQ(exchange::appendRejects(path, {locked, locked}), QString());
  // What counts as held is decided by the record alone. 1,A comes with a new reason and again with
  // its old one, and both are left out; 2,B is the one line added, so the file ends with three
  // lines and the first reasons stand.
  ASSERT_EQ(exchange::appendRejects(path, {{"1,A", QStringLiteral("Invalid Agent Code..")}, locked,
                                           {"2,B", QStringLiteral("Invalid Amount..")}}),
            QString());
  EXPECT_EQ(exchange::readRejects(bytesOf(path)),
            (QList<SetAsideLine>{locked, locked, {"2,B", QStringLiteral("Invalid Amount..")}}));
}

TEST(RejectsFile, ReasonsAreReadFromTheLastTabAndAnOldLineHasNone) {
  // The byte E9 is not UTF-8 by itself and must stay as it is in the record. The second line has
  // no tab, so all of it is the record and its reason is empty. The third has two tabs and is
  // split at the last, which leaves "2,a\tb" as the record.
  const QByteArray bytes = "1,Caf\xE9\tInvalid Loan A/c..\r\nkept before reasons\r\n2,a\tb\tAmount has more than 2 decimals..\r\n";
  EXPECT_EQ(exchange::readRejects(bytes, RejectsText::Windows1252),
            (QList<SetAsideLine>{{"1,Caf\xE9", QStringLiteral("Invalid Loan A/c..")},
                                 {"kept before reasons", QString()},
                                 {"2,a\tb", QStringLiteral("Amount has more than 2 decimals..")}}));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("r.TXT"));
  // The tab, the CR and the LF each become one blank, hence two blanks between "lines" and "in". A
  // tab left in the reason would move the split at the last tab, and a line end would start a
  // false record.
  ASSERT_EQ(exchange::appendRejects(path, {{"x", QStringLiteral("Two\tlines\r\nin one")}}, RejectsText::Windows1252), QString());
  EXPECT_EQ(bytesOf(path), "x\tTwo lines  in one\r\n") << "a reason never breaks its line";
}

// Whatever ends a rejects file's lines (an editor's plain line feeds, a lone CR, a record
// appended later by another program), each record is read as it was written, on its own.
TEST(RejectsFile, LinesAreReadAsWrittenWhateverEndsThem) {
  const QList<SetAsideLine> two{{"1,A", QStringLiteral("Invalid Loan A/c..")}, {"2,B", QStringLiteral("Date above Today..")}};
  const QList<SetAsideLine> three = two + QList<SetAsideLine>{{"3,C", QStringLiteral("Invalid Amount..")}};
  const struct {
    const char* what;
    QByteArray bytes;
    QList<SetAsideLine> records;
  } cases[] = {
      {"CR LF", "1,A\tInvalid Loan A/c..\r\n2,B\tDate above Today..\r\n", two},
      {"plain line feeds", "1,A\tInvalid Loan A/c..\n2,B\tDate above Today..\n", two},
      {"lone CRs", "1,A\tInvalid Loan A/c..\r2,B\tDate above Today..\r", two},
      {"mixed", "1,A\tInvalid Loan A/c..\n2,B\tDate above Today..\r\n3,C\tInvalid Amount..\r", three},
      {"line feeds, one more record appended without an end",
       "1,A\tInvalid Loan A/c..\n2,B\tDate above Today..\n3,C\tInvalid Amount..", three},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(exchange::readRejects(c.bytes), c.records);
    // Each case has its own folder, so nothing held from the case before can hide a record.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("03062024.TXT"));
    write(path, c.bytes);
    const QList<SetAsideLine> added{{"4,D", QStringLiteral("Invalid Agent Code..")}};
    // The records already held are offered again with one new one. Had any line end been misread,
    // a held record would not be recognised and would show up twice below. In the last case the
    // file has no final line end, so 4,D would join the Invalid Amount line unless the end is
    // mended first.
    ASSERT_EQ(exchange::appendRejects(path, c.records + added), QString());
    EXPECT_EQ(exchange::readRejects(bytesOf(path)), c.records + added)
        << "a record held is not written again; the new one is its own line";
  }
}

// A record is held once among a road's files: set aside again on a later day (a file loaded
// again, a machine not erased) it is not written into that day's file.
TEST(RejectsFile, ARecordHeldInAnotherDaysFileIsNotWrittenAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString first = dir.filePath(QStringLiteral("03062024.TXT"));
  const QString next = dir.filePath(QStringLiteral("04062024.TXT"));
  exchange::IncomingReceipt r;
  r.loanKey = QStringLiteral("7");
  r.amount = core::Money::fromUnits(60);
  r.date = core::toDayNumber(QDate(2024, 6, 2));
  r.key = {QStringLiteral("HandHeld"), QString(), QStringLiteral("B1"), r.date, exchange::importDigest({"B1"})};
  exchange::IncomingReceipt sameLine = r;
  // Only the source text differs and the key is the same, so this is still the record already held
  // in the first day's file.
  sameLine.source = QStringLiteral("read again on another day");
  const SetAsideLine dayFileLine{"5,DL,S7,60", QStringLiteral("Invalid Loan A/c..")};
  ASSERT_EQ(exchange::appendRejects(first, {dayFileLine, {exchange::setAsideRecord(r), QStringLiteral("Data Locked Upto 02/06/2024")}}),
            QString());
  ASSERT_EQ(exchange::appendRejects(next, {dayFileLine, {exchange::setAsideRecord(sameLine), QStringLiteral("Ignored")}}),
            QString());
  // When every line offered is held elsewhere, the new day's file is not even created.
  EXPECT_FALSE(QFile::exists(next));
  exchange::IncomingReceipt other = r;
  // The occurrence number tells apart two collections whose other fields are all equal, so
  // changing it alone makes a new record.
  other.key.occurrence = 2;
  ASSERT_EQ(exchange::appendRejects(next, {{exchange::setAsideRecord(other), QStringLiteral("Ignored")}}), QString());
  EXPECT_EQ(exchange::readRejects(bytesOf(next)).size(), 1) << "another record of the same fields is its own";
}

// A line whose amount or date did not read keeps what did, and reads back with those fields
// named: corrected before it can be loaded, never taken as 0.
TEST(SetAsideRecord, ACollectionWithFieldsThatDidNotReadKeepsTheRest) {
  exchange::IncomingReceipt r;
  r.loanKey = QStringLiteral("12");
  r.agentSno = 3;
  r.billText = QStringLiteral("Bill No: B2");
  // The amount and the date are never set on the receipt, and the key's date is 0. A date of 0 is
  // reported below as a field that did not read.
  r.key = {QStringLiteral("HandHeld"), QString(), QStringLiteral("B2"), 0, exchange::importDigest({"bytes"})};
  const auto back = exchange::readSetAsideRecord(
      exchange::setAsideRecord(r, exchange::WrittenAmounts{QStringLiteral("00022A00"), QStringLiteral("0"), QString()}));
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->complete());
  EXPECT_EQ(back->unread.keys(), (QStringList{QStringLiteral("Amount"), QStringLiteral("Date")}));
  // The text as written is kept with the reason, so a person can retype the amount from it.
  EXPECT_EQ(back->unread.value(QStringLiteral("Amount")), QStringLiteral("Amount does not read: Amount \"00022A00\""));
  EXPECT_EQ(back->receipt.loanKey, QStringLiteral("12"));
  EXPECT_EQ(back->receipt.agentSno, 3);
  EXPECT_EQ(back->receipt.billText, QStringLiteral("Bill No: B2"));
  EXPECT_EQ(back->receipt.less, core::Money()) << "an empty Add/Less is 0";
}

TEST(SetAsideRecord, ACollectionSetAsideIsReadBackWithEveryValueAndItsKey) {
  exchange::IncomingReceipt r;
  r.loanKey = QStringLiteral("12");
  r.amount = core::Money::fromRaw(801200);
  r.penalty = core::Money::fromUnits(5);
  // Add/Less is signed and is added to the total: 80.12 + 5 - 2 = 83.12, which is 831200 raw at
  // 10000 raw to the unit. The shown amount of 78 takes no part in it.
  r.less = -core::Money::fromUnits(2);
  r.shownAmount = core::Money::fromUnits(78);
  r.date = core::toDayNumber(QDate(2024, 5, 20));
  r.agentSno = 3;
  r.refNo = QStringLiteral("B2");
  r.billText = QStringLiteral("Bill No: B2, \"quoted\"");
  r.source = QStringLiteral("Bill B2 of agent 3");
  r.logNote = QStringLiteral("Agent Code 3");
  r.key = {QStringLiteral("HandHeld"), QString(), QStringLiteral("B2"), r.date, exchange::importDigest({"a", "b"}), 2};
  const QByteArray line = exchange::setAsideRecord(r);
  // A line feed would cut the record into two lines, and a tab in a line without a reason would
  // make the end of the record read as its reason.
  EXPECT_FALSE(line.contains('\t'));
  EXPECT_FALSE(line.contains('\n'));
  const auto back = exchange::readSetAsideRecord(line);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->complete());
  // Writing the collection read back must give the same bytes, which covers every field the record
  // holds at once. A field the writer left out would not show here, so the key's occurrence and
  // date and the total are also checked directly.
  EXPECT_EQ(exchange::setAsideRecord(back->receipt), line);
  EXPECT_EQ(back->receipt.key.occurrence, 2);
  EXPECT_EQ(back->receipt.key.date, r.date);
  EXPECT_EQ(back->receipt.total(), core::Money::fromRaw(831200));
  // A plain day-file line, a free text and an object holding just a loan all give no value, rather
  // than a collection with gaps.
  for (const QByteArray& other : {QByteArray("7,DL,12,100,0"), QByteArray("Unreadable Receipt, its bytes: 5e54"),
                                  QByteArray("{\"loan\":\"12\"}")})
    EXPECT_FALSE(exchange::readSetAsideRecord(other).has_value()) << other.toStdString();
}

}  // namespace
