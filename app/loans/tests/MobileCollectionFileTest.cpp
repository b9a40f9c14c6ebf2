// The mobile collection file: reading its bytes and loading its collections into rows.
#include <gtest/gtest.h>
#include <stdexcept>
#include <QDate>
#include <QRandomGenerator>
#include "mobile_collection_file.h"
#include "test_days.h"

using namespace receipt;
using core::Money;

namespace {

using loanstest::day;

QByteArray file(const QByteArray& collections, const QByteArray& lineEnd = "\n") {
  return "ZavCol" + lineEnd + "export" + lineEnd + "Main,col_24_001,x" + lineEnd + "Loan,Amt,Def,Less" + lineEnd + collections;
}

TEST(MobileCollectionFile, ReadsTheDatabaseNameWithLineFeedsOrCarriageReturns) {
  for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n")}) {
    // The third line ends right after the name and the fourth is empty, so a carriage return left
    // in place would show up as part of the name or of the last amount.
    const QByteArray bytes = "a" + end + "b" + end + "Main,col_24_001" + end + end + "7,100,0,0" + end;
    const MobileFileContent content = MobileCollectionFile::read(bytes);
    EXPECT_TRUE(content.hasDatabaseLine);
    EXPECT_EQ(content.databaseName, QStringLiteral("col_24_001"));
    ASSERT_EQ(content.lines.size(), 1U);
    EXPECT_EQ(content.lines[0].loanSno, 7);
    EXPECT_EQ(content.lines[0].amounts.collected, Money::fromUnits(100));
    // The line end after the last collection does not open another line, so one collection
    // announces 1 and not 2.
    EXPECT_EQ(content.announcedTotal, 1);
  }
}

TEST(MobileCollectionFile, CountsLinesFromTheFifthEmptyOnesAndALastOneWithoutLineFeedIncluded) {
  struct Case {
    QByteArray collections;
    int announced;
    size_t lines;
  } const cases[] = {
      {"", 0, 0},                      // four lines only
      {"7,1,0,0\n\n8,2,0,0\n", 3, 2},  // an empty line is skipped but counted
      {"7,1,0,0\n8,2,0,0", 2, 2},      // no line feed after the last line
  };
  for (const Case& c : cases) {
    // The two numbers may differ: with an empty line between two collections, three lines are
    // announced but two are read.
    const MobileFileContent content = MobileCollectionFile::read(file(c.collections));
    EXPECT_EQ(content.announcedTotal, c.announced) << c.collections.constData();
    EXPECT_EQ(content.lines.size(), c.lines) << c.collections.constData();
  }
}

TEST(MobileCollectionFile, MalformedLinesFailAndOthersRead) {
  // The first four lines fail: a loan number with decimals, one with letters after it, one too
  // large for an int, and a line with a field missing. The last two read, since negative amounts
  // and an empty Default are allowed.
  const MobileFileContent content = MobileCollectionFile::read(
      file("12.7,100,0,0\n12abc,100,0,0\n99999999999,100,0,0\n7,100,0\n7,-100,-5,0\n7,100.5,,-3\n"));
  ASSERT_EQ(content.lines.size(), 6U);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(content.lines[i].failure,
              i == 3 ? QStringLiteral("Invalid Line.. 3 fields, 4 needed") : MobileCollectionFile::InvalidLine)
        << i;
    EXPECT_EQ(content.lines[i].lineNumber, static_cast<int>(i) + 5);
  }
  // The loan's text is kept as written even when it does not read, so that a message can still
  // name it.
  EXPECT_EQ(content.lines[0].loanText, QStringLiteral("12.7"));
  EXPECT_TRUE(content.lines[4].readable());
  EXPECT_EQ(content.lines[4].amounts.collected, Money::fromUnits(-100));
  EXPECT_EQ(content.lines[4].amounts.defaultAmt, Money::fromUnits(-5));
  EXPECT_TRUE(content.lines[5].readable()) << "an empty Default reads 0";
  EXPECT_EQ(content.lines[5].amounts.collected, *Money::parse(QStringLiteral("100.5")));
  EXPECT_EQ(content.lines[5].amounts.defaultAmt, Money());
  EXPECT_EQ(content.lines[5].amounts.addLess, Money::fromUnits(-3));
}

// Each field is read whole: a spelling that is not an amount with at most two decimals fails the
// line naming the field as written, never read up to its first odd character or rounded.
TEST(MobileCollectionFile, EveryAmountFieldIsReadWholeOrTheLineFailsNamingIt) {
  // Blanks around an amount are accepted, blanks within it are not. A comma for thousands splits
  // the field, so "1,000" makes five fields of the line. The raw value 901000 stands for 90.10, as
  // raw money counts ten-thousandths.
  const struct {
    const char* line;
    const char* failure;  // "" when it reads
    Money collected;
  } cases[] = {
      {"7,1 000,0,0", "Amount does not read: Amount \"1 000\"", {}},
      {"7,1'000,0,0", "Amount does not read: Amount \"1'000\"", {}},
      {"7,1\xC2\xA0" "000,0,0", "Amount does not read: Amount \"1\u00A0" "000\"", {}},
      {"7,50-20,0,0", "Amount does not read: Amount \"50-20\"", {}},
      {"7,1e2,0,0", "Amount does not read: Amount \"1e2\"", {}},
      {"7,100.50.3,0,0", "Amount does not read: Amount \"100.50.3\"", {}},
      {"7, 100.5kg,0,0", "Amount does not read: Amount \" 100.5kg\"", {}},
      {"7,99.999999,0,0", "Amount has more than 2 decimals: Amount \"99.999999\"", {}},
      {"7,0.009999999,0,0", "Amount has more than 2 decimals: Amount \"0.009999999\"", {}},
      {"7,90.125,0,0", "Amount has more than 2 decimals: Amount \"90.125\"", {}},
      {"7,90,0.005,0", "Amount has more than 2 decimals: Default \"0.005\"", {}},
      {"7,90,0,-0.0001", "Amount has more than 2 decimals: Add/Less \"-0.0001\"", {}},
      {"7,90,x,0", "Amount does not read: Default \"x\"", {}},
      {"7,,0,0", "Amount is empty: Amount \"\"", {}},
      {"7,99999999999999999,0,0", "Amount is too large: Amount \"99999999999999999\"", {}},
      {"7,1,000,0,0", "Invalid Line.. 5 fields, 4 needed", {}},
      {"7,90.1,0,0", "", Money::fromRaw(901000)},
      {"7,90.10,0,0", "", Money::fromRaw(901000)},
      {"7, 227 ,0,0", "", Money::fromUnits(227)},
  };
  for (const auto& c : cases) {
    // Names the line in any failure below; the cases share the same checks and could not be told
    // apart otherwise.
    SCOPED_TRACE(c.line);
    const MobileFileContent content = MobileCollectionFile::read(file(QByteArray(c.line) + "\n"));
    ASSERT_EQ(content.lines.size(), 1U);
    EXPECT_EQ(content.lines[0].failure, QString::fromUtf8(c.failure));
    // The amount is compared only for lines that read. The failing cases leave their expected
    // amount at its default, which says nothing about them.
    if (content.lines[0].readable()) {
      EXPECT_EQ(content.lines[0].amounts.collected, c.collected);
    }
  }
}

// Over generated spellings: an amount that reads is the amount written, to the paisa; any other
// fails its line with a reason.
TEST(MobileCollectionFile, AnAmountReadIsTheAmountWrittenOrItsLineFails) {
  // Zeros, points and minus signs are repeated so that they are drawn more often, as they make the
  // tricky spellings. There is no comma, because it would split the field and fail the line for
  // its field count instead.
  const QString alphabet = QStringLiteral("0123456789000..--+ 'e/\u00A0x");
  // The fixed seed gives the same 5000 spellings on each run, so a failure can be repeated.
  QRandomGenerator random(8404);
  for (int i = 0; i < 5000; ++i) {
    QString written;
    // bounded(9) gives 0 to 8, so a spelling has one to nine characters and is never empty.
    for (int n = 1 + static_cast<int>(random.bounded(9)); n > 0; --n) written += alphabet[random.bounded(alphabet.size())];
    const MobileFileContent content = MobileCollectionFile::read(file(("7," + written + ",0,0\n").toUtf8()));
    ASSERT_EQ(content.lines.size(), 1U);
    const MobileLine& line = content.lines[0];
    if (!line.readable()) {
      // The reason must quote the text as generated, blanks included, so that the user can find it
      // in the file.
      EXPECT_TRUE(line.failure.contains(QStringLiteral("\"") + written + u'"')) << line.failure.toStdString();
      continue;
    }
    // The written number, plainly: its sign, its digits without leading zeros, its decimals
    // without trailing zeros.
    QString plain = written.trimmed();
    // For "-007.50" the sign is noted and cut, the whole part becomes "7" and the decimals "5",
    // and the expected text is "-7.5".
    const bool negative = plain.startsWith(u'-');
    if (plain.startsWith(u'-') || plain.startsWith(u'+')) plain.remove(0, 1);
    QString whole = plain.section(u'.', 0, 0), decimals = plain.section(u'.', 1);
    while (whole.startsWith(u'0')) whole.remove(0, 1);
    while (decimals.endsWith(u'0')) decimals.chop(1);
    // A whole part made only of zeros is empty by now and gets its single 0 back: ".50" is
    // expected as "0.5".
    QString expected = (whole.isEmpty() ? QStringLiteral("0") : whole) + (decimals.isEmpty() ? QString() : u'.' + decimals);
    // Zero carries no sign, so "-0.00" is expected as "0".
    if (negative && expected != u"0") expected.prepend(u'-');
    EXPECT_EQ(line.amounts.collected.toShortText(), expected) << written.toStdString();
    // The decimals are counted after their trailing zeros are cut. A third one that is still there
    // would mean that an amount was rounded to make it read.
    EXPECT_LE(decimals.size(), 2) << written.toStdString();
  }
}

// A line's key is the line itself with the receipt's agent and date: the same line keeps its key
// whatever file it comes in (a file that grew, the same file sent again); two equal lines of one
// file differ by occurrence; another agent, date or amount is another key.
TEST(MobileCollectionFile, LineKeysAreTheLineItselfWhateverTheFileBecomes) {
  // Reading leaves the keys unset; keyLines then fills them in the same content, since they need
  // the receipt's date and agent, which the file does not hold.
  const auto keyed = [](const QByteArray& collections, core::DayNumber date, int agent) {
    MobileFileContent content = MobileCollectionFile::read(file(collections));
    keyLines(content, date, agent);
    return content;
  };
  // Compares every part that makes up a key, so two keys count as the same only when source,
  // origin, number, date, digest and occurrence all agree.
  const auto same = [](const exchange::ImportKey& a, const exchange::ImportKey& b) {
    return a.source == b.source && a.origin == b.origin && a.number == b.number && a.date == b.date &&
           a.digest == b.digest && a.occurrence == b.occurrence;
  };
  const core::DayNumber may1 = day(2024, 5, 1);
  // The first and third lines are equal, and the fourth differs from them only in its Add/Less of
  // 1. The grown file repeats these four and adds one at the end.
  const MobileFileContent first = keyed("7,100,0,0\n8,100,0,0\n7,100,0,0\n7,100,0,1\n", may1, 3);
  const MobileFileContent grown = keyed("7,100,0,0\n8,100,0,0\n7,100,0,0\n7,100,0,1\n9,50,0,0\n", may1, 3);
  const MobileFileContent written = keyed("007,100.00,0,0\n", may1, 3);
  ASSERT_EQ(first.lines.size(), 4U);
  for (size_t i = 0; i < first.lines.size(); ++i) {
    EXPECT_TRUE(first.lines[i].key.tracked()) << i;
    EXPECT_TRUE(same(first.lines[i].key, grown.lines[i].key)) << "the file grew: line " << i << " is the same line";
    EXPECT_FALSE(first.lines[i].earlierKey.origin == grown.lines[i].earlierKey.origin)
        << "the earlier form named the whole file";
  }
  EXPECT_TRUE(same(first.lines[0].key, written.lines[0].key)) << "the loan and amounts as numbers, however written";
  EXPECT_EQ(first.lines[0].key.number, QStringLiteral("7"));
  // The origin is the agent's number as text and not anything of the file, which is why a grown
  // file gives the same keys.
  EXPECT_EQ(first.lines[0].key.origin, QStringLiteral("3"));
  EXPECT_EQ(first.lines[0].key.date, may1);
  EXPECT_EQ(first.lines[2].key.occurrence, 2) << "a second equal line is a second collection";
  // Occurrences start at 1 and count equal lines only. The fourth line is for loan 7 as well, but
  // with another amount, so its count begins afresh.
  EXPECT_EQ(first.lines[3].key.occurrence, 1);
  // Number, date and origin agree for these two lines, so the digest has to carry the amounts.
  EXPECT_NE(first.lines[3].key.digest, first.lines[0].key.digest);
  // The content built within the expression lives until the whole expression ends, so taking a
  // reference to its key is valid for the comparison.
  EXPECT_FALSE(same(first.lines[0].key, keyed("7,100,0,0\n", may1, 4).lines[0].key)) << "another agent";
  EXPECT_FALSE(same(first.lines[0].key, keyed("7,100,0,0\n", day(2024, 5, 2), 3).lines[0].key)) << "another date";
  const MobileFileContent unread = keyed("7,abc,0,0\n7,abc,0,0\n", may1, 3);
  EXPECT_TRUE(unread.lines[0].key.tracked()) << "a line that does not read is keyed as written, to be loaded once corrected";
  EXPECT_EQ(unread.lines[1].key.occurrence, 2);
  EXPECT_NE(unread.lines[0].key.digest, first.lines[0].key.digest);
}

// Content without a third line, or with no comma in it, gives no database name but no exception
// either, so the caller can refuse it by the flag.
TEST(MobileCollectionFile, AnyBytesReadWithoutFailing) {
  EXPECT_FALSE(MobileCollectionFile::read(QByteArray()).hasDatabaseLine);
  EXPECT_FALSE(MobileCollectionFile::read("a\nb\nno comma here\n").hasDatabaseLine);
  // The byte E9 alone is not valid UTF-8, so the name is read as Latin-1, where that byte is "é".
  const MobileFileContent latin = MobileCollectionFile::read("a\nb\nM,caf\xe9\n");
  EXPECT_EQ(latin.databaseName, QStringLiteral("caf\u00e9"));
  QByteArray garbage(4096, '\0');
  for (char& byte : garbage) byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
  // The proper header is put in front of the random bytes. They differ on each run, so only the
  // header can be checked: whatever follows must not disturb it.
  garbage.insert(0, file(""));
  const MobileFileContent content = MobileCollectionFile::read(garbage);
  EXPECT_EQ(content.databaseName, QStringLiteral("col_24_001"));
}

// A loan list of three loans of balance 1000; loan 9 is dated after the receipt date.
std::optional<LoanFigures> listed(int sno) {
  // No value stands for a loan that the list does not hold, which the import reports as an invalid
  // loan number.
  if (sno != 7 && sno != 8 && sno != 9) return std::nullopt;
  LoanFigures loan;
  loan.loanSno = sno;
  loan.serial = QStringLiteral("S%1").arg(sno);
  // 1200 due less 200 received leaves the balance of 1000 that the load tests measure their
  // amounts against.
  loan.total = Money::fromUnits(1200);
  loan.received = Money::fromUnits(200);
  loan.loanDate = sno == 9 ? day(2024, 6, 1) : day(2024, 4, 1);
  loan.loanType = 1;
  return loan;
}

class MobileLoadTest : public ::testing::Test {
protected:
  // The content stays in a member because tests need its announcedTotal after the load to build
  // the message.
  MobileImport load(const QByteArray& collections) {
    content_ = MobileCollectionFile::read(file(collections));
    return loadCollections(rows_, cells_, content_, day(2024, 5, 1), listed);
  }
  QString at(int row, int col) const { return cells_.TextMatrix(row, col); }
  // The cells must be declared before the rows: members are built in the order of their
  // declaration, and rows_ is built on cells_. The table starts with the heading and one blank
  // row.
  TableCells cells_{2};
  ReceiptRows rows_{cells_};
  MobileFileContent content_;
};

TEST_F(MobileLoadTest, AmountsOverTheBalanceGoToAddLess) {
  // With a balance of 1000, a collection of 1200 puts 1000 in Amount and 200 in Add/Less. With -50
  // already in Add/Less, the excess gives 200 - 50 = 150.
  const MobileImport import = load("7,1200,0,0\n8,1200,0,-50\n7,800,0,0\n8,300,25,0\n");
  EXPECT_EQ(import.loaded, 4);
  EXPECT_TRUE(import.failures.empty());
  // Four collections and the heading make five rows, so the first collection is in row 1.
  ASSERT_EQ(cells_.Rows(), 5);
  // Amounts of zero are shown as empty cells and not as "0.00".
  const char* const expected[][3] = {{"1000.00", "", "200.00"}, {"1000.00", "", "150.00"}, {"800.00", "", ""}, {"300.00", "25.00", ""}};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(at(row, Amount), QString::fromLatin1(expected[row - 1][0])) << row;
    EXPECT_EQ(at(row, Default), QString::fromLatin1(expected[row - 1][1])) << row;
    EXPECT_EQ(at(row, AddLess), QString::fromLatin1(expected[row - 1][2])) << row;
  }
  EXPECT_EQ(at(1, LastAddLess), QStringLiteral("200"));
  EXPECT_EQ(at(3, LoanSno), QStringLiteral("7"));  // the same loan on two lines gives two rows
}

TEST_F(MobileLoadTest, AFailedLookUpFailsItsLineWithTheFailureAndTheImportGoesOn) {
  content_ = MobileCollectionFile::read(file("7,10,0,0\n8,10,0,0\n7,20,0,0\n"));
  // Stands in for the loan list and throws for loan 7, as a lost connection would, so two of the
  // three lines fail and the one between them must still load.
  const MobileImport import = loadCollections(rows_, cells_, content_, day(2024, 5, 1), [](int sno) {
    if (sno == 7) throw std::runtime_error("server closed the connection");
    return listed(sno);
  });
  EXPECT_EQ(import.loaded, 1);
  EXPECT_EQ(at(1, LoanSno), QStringLiteral("8"));
  // Both failing lines carry the error in their own detail, but the list of look-up errors holds
  // it once, so the user is not told twice.
  EXPECT_EQ(import.lookUpErrors, std::vector<QString>{QStringLiteral("server closed the connection")}) << "told once";
  const QString message = import.message(content_.announcedTotal);
  EXPECT_TRUE(message.contains(QStringLiteral("Line 5: 7\tserver closed the connection")));
  // A look-up that failed says nothing about the loan, so it must not be reported as an unknown
  // number.
  EXPECT_FALSE(message.contains(QStringLiteral("Invalid Loan Sno..")));
}

TEST_F(MobileLoadTest, FailedLinesAreCountedWithTheirDetails) {
  const MobileImport import = load("7,10,0,0\n1,10,0,0\n8,10,0,0\n2,10,0,0\n7,10,0,0\n9,10,0,0\n8,10,0,0\nabc,1,1,1\n7,10,0,0\n0,10,0,0\n");
  EXPECT_EQ(import.loaded, 5);
  ASSERT_EQ(import.failures.size(), 5U);
  const QString message = import.message(content_.announcedTotal);
  EXPECT_TRUE(message.startsWith(QStringLiteral("Some records are failed to update \r\n5 / 10\r\n"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Line 6: 1\tInvalid Loan Sno..")));
  // Loan 9 was found, so it is named by its serial S9. Loans that were not found are named by the
  // number in the file.
  EXPECT_TRUE(message.contains(QStringLiteral("Line 10: S9\tReceipt Date is below than LoanDate..")));
  EXPECT_TRUE(message.contains(QStringLiteral("Line 12: abc\tInvalid Line..")));
  EXPECT_TRUE(message.contains(QStringLiteral("Line 14: 0\tInvalid Loan Sno..")));
  // An import without failures gives no message, whatever total it is told.
  EXPECT_EQ(MobileImport().message(10), QString());
}

TEST_F(MobileLoadTest, ALineOfFiveFieldsIsRefusedWithItsLineAndTheOthersLoad) {
  // The second line was meant as 1,000 but has the fields 7, 1, 000, 0 and 0. Taken by position,
  // it would quietly load a collection of 1.
  const MobileImport import = load("7,10,0,0\n7,1,000,0,0\n8,20,0,0\n");
  EXPECT_EQ(import.loaded, 2);
  EXPECT_EQ(import.failures, std::vector<QString>{QStringLiteral("Line 6: 7\tInvalid Line.. 5 fields, 4 needed")});
  EXPECT_EQ(at(1, Amount), QStringLiteral("10.00"));
  // The refused line leaves no gap: the collection of the third line goes into row 2.
  EXPECT_EQ(at(2, Amount), QStringLiteral("20.00"));
  EXPECT_EQ(at(2, LoanSno), QStringLiteral("8"));
}

TEST_F(MobileLoadTest, ASecondFileReplacesTheRowsOfTheFirstWithNothingLeftOver) {
  load("7,10,5,1\n8,10,5,1\n");
  // A cell filled in by hand, not by the import, must go as well when another file is loaded.
  cells_.setTextMatrix(1, RefNo, QStringLiteral("typed"));
  load("8,10,0,0\n");
  ASSERT_EQ(cells_.Rows(), 2);
  EXPECT_EQ(at(1, LoanSno), QStringLiteral("8"));
  for (int col : {RefNo, Default, LastDefault, AddLess, LastAddLess}) EXPECT_EQ(at(1, col), QString()) << col;
  // An empty load still leaves the heading and one blank row, and that row must not keep the loan
  // it had.
  load("");
  EXPECT_EQ(cells_.Rows(), 2);
  EXPECT_FALSE(rows_.holdsLoan(1));
}

TEST_F(MobileLoadTest, LinesAlreadyStoredAreLeftOutAndCountedAndTheOthersLoad) {
  content_ = MobileCollectionFile::read(file("7,10,0,0\n8,20,0,0\n7,30,0,0\n"));
  content_.lines[0].alreadyStored = true;
  content_.lines[2].alreadyStored = true;
  const MobileImport import = loadCollections(rows_, cells_, content_, day(2024, 5, 1), listed);
  EXPECT_EQ(import.alreadyStored, 2);
  EXPECT_EQ(import.loaded, 1);
  EXPECT_TRUE(import.failures.empty()) << "a line stored already is no failure";
  ASSERT_EQ(import.loadedLines.size(), 1U);
  // The loaded line keeps its number in the file, 6, although it is in the first row of the table.
  EXPECT_EQ(import.loadedLines[0].lineNumber, 6);
  ASSERT_EQ(cells_.Rows(), 2);
  EXPECT_EQ(at(1, Amount), QStringLiteral("20.00"));
}

TEST_F(MobileLoadTest, ANegativeCollectionLoadsAndTheSaveChecksStopOnIt) {
  // The loader accepts a Less of 150 against a collection of 100 as written. It is checkForSave
  // that stops on it, naming the column so that the screen can go there.
  load("7,100,0,-150\n");
  EXPECT_EQ(at(1, AddLess), QStringLiteral("-150.00"));
  const SaveCheck check = rows_.checkForSave(day(2024, 5, 1));
  EXPECT_EQ(check.message, QStringLiteral("Less Amount Exceed.."));
  EXPECT_EQ(check.col, AddLess);
}

}  // namespace
