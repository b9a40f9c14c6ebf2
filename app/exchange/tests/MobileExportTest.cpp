/*
 * Checks the text and dues helpers of the XML export with tables of cases, then exports a small
 * stored book and reads the file back. The fixture's exportFile() sets the as-on date, branch and
 * header values itself, so a result depends only on the choice passed in and the rows stored.
 * Sections are compared as lists of keys in file order, which tests both what was chosen and how
 * it was sorted. The failure cases break one database function or row, expect a message and no
 * file, and mend it before the next case.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "export_book.h"
#include "mobile_export.h"
#include "xml_elements.h"

namespace exchangetest {
namespace {

using core::Money;
using exchange::MobileExportChoice;
using exchange::MobileLoanOrder;
using testsupport::PromptKind;

// A file that can't be opened gives the same empty bytes as an empty file, so a caller comparing
// two files must first check that one of them has content.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without text mode, so line ends reach the disk as given. A short or failed write counts
// as failure, since write() returns the bytes taken or -1.
bool putFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Tab, CR and LF become numeric references because an XML reader would otherwise normalise a raw
// CR LF to a single LF. Other controls below 0x20, a lone surrogate and U+FFFE are not XML
// characters and go, while 0x7F and a proper surrogate pair such as the emoji stay.
TEST(MobileExportText, XmlEscapeReplacesTheFiveAndDropsWhatXmlForbids) {
  // The control character literals are split in pieces, "A\x01" "B", because a hex escape takes
  // every hex digit that follows and would swallow the B.
  const struct {
    QString text;
    QString escaped;
  } cases[] = {
      {QStringLiteral("Bala & Sons"), QStringLiteral("Bala &amp; Sons")},
      {QStringLiteral("<a href='x'>\"q\"</a>"),
       QStringLiteral("&lt;a href=&apos;x&apos;&gt;&quot;q&quot;&lt;/a&gt;")},
      // An entity already in the text is escaped again: the application reads back what was typed.
      {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;")},
      {QStringLiteral("A\x01" "B\x1f" "C\x7f"), QStringLiteral("ABC\x7f")},
      {QStringLiteral("tab\there\r\nline"), QStringLiteral("tab&#9;here&#13;&#10;line")},
      {QString::fromUtf16(u"முருகன் \U0001F600"), QString::fromUtf16(u"முருகன் \U0001F600")},
      {QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xFFFE), QStringLiteral("x")},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(exchange::XmlEscape(c.text), c.escaped) << c.text.toStdString();
}

// Blanks are trimmed before the comma is looked for, so "  1500,200.5,  " loses its comma too.
// Only one comma goes: "a,," keeps the one that marks an empty last item.
TEST(MobileExportText, DropTrailingCommaTrimsAndRemovesOneFinalComma) {
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {
      {"01/05/2024,08/05/2024,", "01/05/2024,08/05/2024"},
      {"  1500,200.5,  ", "1500,200.5"},
      {"a,,", "a,"},
      {",", ""},
      {"", ""},
      {"no comma", "no comma"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exchange::DropTrailingComma(QString::fromLatin1(c.text)), QString::fromLatin1(c.kept)) << c.text;
}

// Paid dues are the whole dues covered by the amount received, and pending dues are those fallen
// less those paid, below zero when paid ahead. The pending amount is fallen times due less
// received, never below zero: 2 x 1200 - 1700 = 700, although one whole due is pending. With no
// due amount everything is 0, which also avoids a division by zero.
TEST(MobileExportText, LoanDuesOnTheOneDefinition) {
  const struct {
    const char* name;
    int fallen;
    Money received;
    Money dueAmount;
    int paid;
    int pending;
    Money pendingAmount;
  } cases[] = {
      {"part paid", 10, Money::fromUnits(3600), Money::fromUnits(1200), 3, 7, Money::fromUnits(8400)},
      {"part of a due counts as none", 2, Money::fromUnits(1700), Money::fromUnits(1200), 1, 1, Money::fromUnits(700)},
      {"paid ahead", 1, Money::fromUnits(3600), Money::fromUnits(1200), 3, -2, Money()},
      {"nothing fallen yet", 0, Money(), Money::fromUnits(1200), 0, 0, Money()},
      // A due amount below one: the whole dues its exact amount covers, no rounding to 0.
      {"due of 0.4", 5, Money::fromRaw(12000), Money::fromRaw(4000), 3, 2, Money::fromRaw(8000)},
      {"no due amount", 6, Money::fromUnits(500), Money(), 0, 0, Money()},
  };
  for (const auto& c : cases) {
    // The last two arguments are the loan's 10 dues and what is left of 12000. In the first case
    // all 10 have fallen, so the 8400 left equals the pending amount.
    const auto dues = exchange::mobileLoanDues(c.fallen, c.received, c.dueAmount, 10, Money::fromUnits(12000) - c.received);
    EXPECT_EQ(dues.paidDue, c.paid) << c.name;
    EXPECT_EQ(dues.pendDue, c.pending) << c.name;
    EXPECT_EQ(dues.pendAmt, c.pendingAmount) << c.name;
  }
}

class MobileExport : public ExportBook {
protected:
  QString path() const { return programFile(QStringLiteral("ZavCol.xml")); }
  // The choice is taken by value so that the dates can be set on the copy. A date given by a case
  // is overwritten, and an empty target means the usual path.
  bool exportFile(MobileExportChoice choice = {}, const QString& target = {}) {
    choice.asOn = day(2024, 6, 30);
    choice.asOnText = QStringLiteral("30/06/2024");
    exchange::MobileExport writer(cnn(), loanstest::MainBranch, QStringLiteral("col_24_007"), QDate(2024, 7, 1));
    return writer.ExportMobileXml(target.isEmpty() ? path() : target, choice);
  }
  QString serialOf(int loan) {
    return database_.value(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"),
                           {db::Value::integer(loan)});
  }
  // Breaks a section by renaming the function it calls, and builds the statement that undoes it,
  // leaving the data alone. One arg() fills both places of %1. PostgreSQL accepts the name without
  // parameters only while a single function bears it.
  static QString renamed(const char* function, bool back) {
    const QString name = QString::fromLatin1(function);
    return back ? QStringLiteral("ALTER FUNCTION %1_Gone RENAME TO %1").arg(name)
                : QStringLiteral("ALTER FUNCTION %1 RENAME TO %1_Gone").arg(name);
  }
  static QStringList numbers(std::initializer_list<int> keys) {
    QStringList texts;
    for (int key : keys) texts << QString::number(key);
    return texts;
  }
};

// The golden file was checked by hand against the format: a CR LF after every write (so an empty
// line after every record and section line), the header unescaped, names escaped, Chitra's null
// office phone empty, the weekly loan 3 dues paid of 10 fallen, the monthly loan paid ahead with
// PendDue -2 and PendAmt 0, the bi-weekly loan with due amount 0 written with 0 dues, and the
// weekly loan's two receipts joined in one record.
TEST_F(MobileExport, SmallBookMatchesTheGoldenFileByteForByte) {
  ASSERT_TRUE(putFile(path(), "an earlier, longer file that must not be appended to\r\n"));
  ASSERT_TRUE(exportFile());
  const QByteArray golden = fileBytes(QStringLiteral(EXCHANGE_GOLDEN_DIR "/ZavCol.xml"));
  // Without this check a golden file that could not be read would equal an export that wrote
  // nothing, and the test would pass.
  ASSERT_FALSE(golden.isEmpty());
  const QByteArray written = fileBytes(path());
  EXPECT_EQ(written, golden) << written.toStdString();
  EXPECT_TRUE(readXml(path()).error.isEmpty()) << readXml(path()).error.toStdString();
}

TEST_F(MobileExport, LoansFollowTheChosenOrder) {
  const struct {
    MobileLoanOrder order;
    std::vector<int> loans;
  } cases[] = {
      // Market (serial 1): Chitra at index 1, Arun at 2; then Hill (serial 2): Bala.
      {MobileLoanOrder::Index, {biweekly_, weekly_, monthly_}},
      // P01 Bala, P02 Arun, P03 Chitra.
      {MobileLoanOrder::PartyId, {monthly_, weekly_, biweekly_}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(exportFile({.order = c.order}));
    QStringList expected;
    for (int loan : c.loans) expected << QString::number(loan);
    // The keys are compared in the order they stand in the file, so the right loans in the wrong
    // order fail.
    EXPECT_EQ(readXml(path()).values(QStringLiteral("Loan"), QStringLiteral("Sno")), expected);
  }
}

// A loan type or collection day narrows only the loans and their receipts, and every area and
// party is still written. An area narrows all four lists.
TEST_F(MobileExport, TypeDayAndAreaChooseLoansAndReceiptsWhileTypeAndDayLeaveAreasAndParties) {
  const QStringList allAreas = numbers({1, area_, hill_});
  const QStringList allParties = numbers({arun_, chitra_, bala_});
  const struct {
    const char* name;
    MobileExportChoice choice;
    QStringList areas;
    QStringList parties;
    QStringList loans;
    // The bi-weekly loan has no receipt and so never appears here. The weekly loan appears once
    // although it has two receipts, as they share one record.
    QStringList receipts;
  } cases[] = {
      {"all", {}, allAreas, allParties, numbers({biweekly_, weekly_, monthly_}), numbers({weekly_, monthly_})},
      {"weekly", {.loanType = 2}, allAreas, allParties, numbers({weekly_}), numbers({weekly_})},
      {"weekly on Tuesdays", {.loanType = 2, .gathDay = 3}, allAreas, allParties, numbers({weekly_}), numbers({weekly_})},
      {"weekly on Mondays", {.loanType = 2, .gathDay = 2}, allAreas, allParties, {}, {}},
      {"monthly", {.loanType = 3}, allAreas, allParties, numbers({monthly_}), numbers({monthly_})},
      {"area Hill", {.areaSno = hill_}, numbers({hill_}), numbers({bala_}), numbers({monthly_}), numbers({monthly_})},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(exportFile(c.choice)) << c.name;
    const XmlRead read = readXml(path());
    ASSERT_TRUE(read.error.isEmpty()) << c.name << ": " << read.error.toStdString();
    EXPECT_EQ(read.values(QStringLiteral("Area"), QStringLiteral("Sno")), c.areas) << c.name;
    EXPECT_EQ(read.values(QStringLiteral("Party"), QStringLiteral("Sno")), c.parties) << c.name;
    EXPECT_EQ(read.values(QStringLiteral("Loan"), QStringLiteral("Sno")), c.loans) << c.name;
    EXPECT_EQ(read.values(QStringLiteral("Rcpt"), QStringLiteral("LoanSno")), c.receipts) << c.name;
    // Empty sections keep their opening and closing lines.
    EXPECT_EQ(read.named(QStringLiteral("LoanDetail")).size(), 1U) << c.name;
    EXPECT_EQ(read.named(QStringLiteral("RcptDetail")).size(), 1U) << c.name;
  }
}

TEST_F(MobileExport, AFailedSectionShowsItsMessageAndLeavesNoFile) {
  // Part of PostgreSQL's own message for a call to an unknown function, so these cases show that
  // the database's reason reaches the user.
  const QString missing = QStringLiteral("does not exist");
  const struct {
    const char* name;
    QString breakIt;
    QString mend;
    QString title;
    QString textPart;
  } cases[] = {
      {"area list", renamed("Stp_AccAreaList", false), renamed("Stp_AccAreaList", true), QStringLiteral("ZavCol"),
       QStringLiteral("Error when export Area..")},
      {"party list", renamed("Stp_ColPartyMasterDisplay", false), renamed("Stp_ColPartyMasterDisplay", true),
       QStringLiteral("ZavCol"), missing},
      {"loan list", renamed("Stp_ColLoanPaymentDisplay", false), renamed("Stp_ColLoanPaymentDisplay", true),
       QStringLiteral("Error when export Loan.."), missing},
      // Dues fallen times a due amount past what an amount can hold: the row is named.
      {"loan row", QStringLiteral("UPDATE ColLoanPayment SET Loan_DueAmt = 900000000000000 WHERE Loan_Sno = %1").arg(weekly_),
       QStringLiteral("UPDATE ColLoanPayment SET Loan_DueAmt = 1200 WHERE Loan_Sno = %1").arg(weekly_),
       QStringLiteral("Error when export Loan.."),
       QStringLiteral("\r\nInvalid Loan Details found \r\n(Loan Serial No.") + serialOf(weekly_) + u')'},
      {"receipt list", renamed("Stp_ColLiveLoanReceiptList", false), renamed("Stp_ColLiveLoanReceiptList", true),
       QStringLiteral("Error when export Receipt.."), missing},
  };
  // For the loan row case, the due amount alone still fits: 900000000000000 units are 9 x 10^18
  // raw at four decimals, under the 64-bit limit of about 9.22 x 10^18. Ten dues fallen make 9 x
  // 10^19, which does not.
  for (const auto& c : cases) {
    // A good export first proves that the case before was mended, and puts a file in place, so
    // that its absence below means the failed run removed it.
    ASSERT_TRUE(exportFile()) << c.name;
    sql(c.breakIt);
    {
      // Each case has its own scripted prompts, so shown() holds only this case's boxes and the
      // answers of one can't serve another.
      testsupport::ScopedPrompts prompts;
      prompts->expect(PromptKind::Box, c.textPart, basekit::AnswerOk);
      EXPECT_FALSE(exportFile()) << c.name;
      EXPECT_FALSE(QFile::exists(path())) << c.name;
      ASSERT_FALSE(prompts->shown().empty()) << c.name;
      EXPECT_EQ(prompts->shown().back().title, c.title) << c.name;
    }
    sql(c.mend);
  }
}

TEST_F(MobileExport, AFileThatCannotBeMadeIsReported) {
  // The folder does not exist, so the file can't be opened. The box must name the path, and the
  // export may not create the folder on its own.
  prompts_->expect(PromptKind::Box, QStringLiteral("missing/ZavCol.xml"), basekit::AnswerOk);
  EXPECT_FALSE(exportFile({}, programFile(QStringLiteral("missing/ZavCol.xml"))));
  EXPECT_FALSE(QDir(programFile(QStringLiteral("missing"))).exists());
}

TEST_F(MobileExport, HostileTextsReadBackWithControlsDropped) {
  for (const HostileText& hostile : hostileTexts()) {
    // A party's name is kept in its ledger row, so the ledger is changed here and not the party.
    database_.query(QStringLiteral("UPDATE AccLedger_Master SET Led_Name = $1 WHERE Led_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(book().partyLedger(bala_))});
    database_.query(QStringLiteral("UPDATE AccArea_Master SET Area_Name = $1 WHERE Area_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(hill_)});
    database_.query(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = $1 WHERE Loan_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(monthly_)});
    // Choosing the area Hill leaves one area, one party and one loan in the file, the three rows
    // just changed, so each list read back has exactly one value.
    ASSERT_TRUE(exportFile({.areaSno = hill_})) << hostile.stored.toStdString();
    const XmlRead read = readXml(path());
    ASSERT_TRUE(read.error.isEmpty()) << hostile.stored.toStdString() << ": " << read.error.toStdString();
    EXPECT_EQ(read.values(QStringLiteral("Party"), QStringLiteral("Name")), QStringList{hostile.readBack});
    EXPECT_EQ(read.values(QStringLiteral("Area"), QStringLiteral("Name")), QStringList{hostile.readBack});
    EXPECT_EQ(read.values(QStringLiteral("Loan"), QStringLiteral("AcNo")), QStringList{hostile.readBack});
  }
}

}  // namespace
}  // namespace exchangetest
