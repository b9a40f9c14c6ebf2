// The export object alone: the files it writes parsed back, the records' element order, its
// progress events and its failures.
#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>
#include "clsTallyExport.h"
#include "tally_file_reader.h"

using namespace bookbridge_test;

namespace {

// Amounts in the tests are given in whole units: units(-500) is exported as "-500.00".
core::Money units(std::int64_t value) { return core::Money::fromUnits(value); }

// Opened without the Text flag, so line ends arrive as they stand in the file. A file that cannot
// be opened gives an empty text.
QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One emission of OnExport, kept in the order received.
struct Event {
  double percent;
  QString detail;
};

// Gives each test a scratch directory of its own and an event list that starts empty. The export
// objects are locals of the tests, so they are gone before the list their connected lambda writes
// to.
class TallyExportTest : public ::testing::Test {
protected:
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // Has to be called before Export, as earlier emissions are not kept. The lambda runs directly
  // inside the emit, so the list is complete when Export returns.
  void recordEvents(clsTallyExport& tally) {
    QObject::connect(&tally, &clsTallyExport::OnExport, [this](double percent, const QString& detail) {
      events_.push_back({percent, detail});
    });
  }
  // Adds two groups, two ledgers and two voucher types, six records in all. The first of each pair
  // fills the optional texts (alias, tax number, short name, beginning number) and the second
  // leaves them empty, so both branches of each optional element are written.
  void addMasters(clsTallyExport& tally) {
    tally.Groups().Add(QStringLiteral("Capital Account"), QStringLiteral("CAP"), QString(), false, 0, false, false,
                       0, 0, 0, QString());
    tally.Groups().Add(QStringLiteral("Sales Accounts"), QString(), QString(), true, 0, true, true, 0, 0, 0,
                       QString());
    // The first of the three zeros is billWise, turned into false; the other two are reserved
    // arguments. The null pointer means no opening bills.
    tally.Ledgers().Add(QStringLiteral("Customer A"), QStringLiteral("CUS"), QString(), QStringLiteral("TIN 42"),
                        QStringLiteral("Sundry Debtors"), 0, 0, 0, units(-1000), nullptr, QString(), QString(),
                        QString());
    tally.Ledgers().Add(QStringLiteral("Rent"), QString(), QString(), QString(), QStringLiteral("Indirect Expenses"),
                        0, 0, 0, core::Money(), nullptr, QString(), QString(), QString());
    tally.VchTypes().Add(QStringLiteral("Receipt"), QString(), QStringLiteral("Rcpt"), QStringLiteral("Journal"), true,
                         false, QStringLiteral("Automatic"), QStringLiteral("1"), QString());
    tally.VchTypes().Add(QStringLiteral("Sales"), QString(), QString(), QStringLiteral("Journal"), false, true,
                         QStringLiteral("Manual"), QString(), QString());
  }

  // The directory and what is in it are removed with the fixture.
  QTemporaryDir dir_;
  std::vector<Event> events_;
};

// Checks the masters file from the envelope inwards: the wrapping elements, then the child order
// of each record, then chosen values. Order is compared as whole lists of names, so an extra,
// missing or moved element fails the test.
TEST_F(TallyExportTest, MastersFileHoldsTheEnvelopeAndEachRecordsChildrenInOrder) {
  clsTallyExport tally;
  addMasters(tally);
  // Export answers with an empty text on success, so a failure prints its reason here.
  ASSERT_EQ(tally.Export(0, path("Masters.xml")), QString());
  const QDomDocument document = parsed(path("Masters.xml"));
  const QDomElement envelope = document.documentElement();
  EXPECT_EQ(envelope.tagName(), QStringLiteral("ENVELOPE"));
  EXPECT_EQ(childNames(envelope), QStringList({"HEADER", "BODY"}));
  EXPECT_EQ(text(envelope.firstChildElement("HEADER"), "TALLYREQUEST"), QStringLiteral("Import Data"));
  const QDomElement import = envelope.firstChildElement("BODY").firstChildElement("IMPORTDATA");
  EXPECT_EQ(childNames(import), QStringList({"REQUESTDESC", "REQUESTDATA"}));
  EXPECT_EQ(text(import.firstChildElement("REQUESTDESC"), "REPORTNAME"), QStringLiteral("All Masters"));

  const std::vector<QDomElement> found = records(document);
  // Must stop the test on a mismatch, because the loop below indexes expected by the number of
  // records found.
  ASSERT_EQ(found.size(), 6u);
  const struct {
    const char* tag;
    const char* name;
    QStringList children;
  } expected[] = {
      {"GROUP", "Capital Account", {"NAME.LIST", "PARENT", "ISREVENUE", "ISDEEMEDPOSITIVE", "AFFECTSGROSSPROFIT"}},
      {"GROUP", "Sales Accounts", {"NAME.LIST", "PARENT", "ISREVENUE", "ISDEEMEDPOSITIVE", "AFFECTSGROSSPROFIT"}},
      {"LEDGER", "Customer A", {"NAME.LIST", "PARENT", "ISBILLWISEON", "OPENINGBALANCE", "SALESTAXNUMBER"}},
      {"LEDGER", "Rent", {"NAME.LIST", "PARENT", "ISBILLWISEON", "OPENINGBALANCE"}},
      {"VOUCHERTYPE", "Receipt",
       {"NAME.LIST", "ADDITIONALNAME", "PARENT", "NUMBERINGMETHOD", "BEGINNINGNUMBER", "PREVENTDUPLICATES",
        "PREFILLZERO"}},
      {"VOUCHERTYPE", "Sales", {"NAME.LIST", "PARENT", "NUMBERINGMETHOD", "PREVENTDUPLICATES", "PREFILLZERO"}},
  };
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(found[i].tagName(), QLatin1String(expected[i].tag));
    EXPECT_EQ(found[i].attribute("NAME"), QLatin1String(expected[i].name));
    // ACTION belongs to vouchers; the masters are written with NAME alone.
    EXPECT_FALSE(found[i].hasAttribute("ACTION"));
    EXPECT_EQ(childNames(found[i]), expected[i].children);
  }
  // Names with their aliases, only when there is one.
  EXPECT_EQ(childNames(found[0].firstChildElement("NAME.LIST")), QStringList({"NAME", "NAME"}));
  // The alias is the last NAME of the list, after the group's own name.
  EXPECT_EQ(found[0].firstChildElement("NAME.LIST").lastChildElement("NAME").text(), QStringLiteral("CAP"));
  EXPECT_EQ(childNames(found[1].firstChildElement("NAME.LIST")), QStringList({"NAME"}));
  EXPECT_EQ(text(found[2], "OPENINGBALANCE"), QStringLiteral("-1000.00"));
  EXPECT_EQ(text(found[2], "SALESTAXNUMBER"), QStringLiteral("TIN 42"));
  EXPECT_EQ(text(found[2], "PARENT"), QStringLiteral("Sundry Debtors"));
  // Rent was added with a default Money, and a zero balance is still written, with two decimals.
  EXPECT_EQ(text(found[3], "OPENINGBALANCE"), QStringLiteral("0.00"));
  EXPECT_EQ(text(found[4], "ADDITIONALNAME"), QStringLiteral("Rcpt"));
  EXPECT_EQ(text(found[4], "BEGINNINGNUMBER"), QStringLiteral("1"));
  // Receipt was added with allowDuplicate false, which the file states the other way round; Sales,
  // added with true, gives No further down.
  EXPECT_EQ(text(found[4], "PREVENTDUPLICATES"), QStringLiteral("Yes"));
  EXPECT_EQ(text(found[4], "PREFILLZERO"), QStringLiteral("Yes"));
  EXPECT_EQ(text(found[5], "NUMBERINGMETHOD"), QStringLiteral("Manual"));
  EXPECT_EQ(text(found[5], "PREVENTDUPLICATES"), QStringLiteral("No"));
  EXPECT_EQ(text(found[5], "PREFILLZERO"), QStringLiteral("No"));
}

// Runs all four combinations of the two flags, since ISDEEMEDPOSITIVE depends on both of them: it
// is Yes where they differ and No where they are equal.
TEST_F(TallyExportTest, AGroupsTwoFlagsGiveItsNature) {
  const struct {
    bool first, second;
    const char* revenue;
    const char* deemedPositive;
  } natures[] = {{false, false, "No", "No"},   // liabilities
                 {true, false, "No", "Yes"},   // assets
                 {false, true, "Yes", "Yes"},  // expenses
                 {true, true, "Yes", "No"}};   // income
  clsTallyExport tally;
  // The names become G00, G10, G01 and G11 from the flags. The second flag is also handed over as
  // affectGp, which lets the revenue column serve for two checks below.
  for (const auto& n : natures)
    tally.Groups().Add(QStringLiteral("G%1%2").arg(n.first).arg(n.second), QString(), QStringLiteral("Primary Parent"),
                       n.first, 0, n.second, n.second, 0, 0, 0, QString());
  ASSERT_EQ(tally.Export(0, path("Masters.xml")), QString());
  const std::vector<QDomElement> found = records(parsed(path("Masters.xml")));
  ASSERT_EQ(found.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(text(found[i], "ISREVENUE"), QLatin1String(natures[i].revenue)) << i;
    EXPECT_EQ(text(found[i], "ISDEEMEDPOSITIVE"), QLatin1String(natures[i].deemedPositive)) << i;
    // Compared with the revenue column because affectGp was given the same value as the second
    // flag.
    EXPECT_EQ(text(found[i], "AFFECTSGROSSPROFIT"), QLatin1String(natures[i].revenue)) << i;
  }
}

// Covers a voucher with two lines and one with none. The texts hold markup characters and a
// control character, so escaping (which the parser undoes) and dropping (which it cannot) are both
// seen.
TEST_F(TallyExportTest, VouchersAreCreatedWithTheirLinesAndEscapedTexts) {
  clsTallyExport tally;
  clsTallyVchLines lines;
  // Debit lines carry a negative amount and true, credit lines a positive amount and false; the
  // two lines add up to zero.
  lines.Add(units(-500), QStringLiteral("Cash"), true, 0, QString());
  lines.Add(units(500), QStringLiteral("Sales & <Misc>"), false, 0, QString());
  const core::DayNumber day = core::toDayNumber(QDate(2024, 4, 17));
  // The control character 0x07 at the end of the narration cannot stand in XML 1.0, so the
  // expected text further down is the same narration without it.
  tally.Vouchers().Add(QStringLiteral("Receipt"), day, day, 0, QStringLiteral("R/7"),
                       QStringLiteral("Paid & \"settled\" <in full>") + QChar(0x07), lines, QString());
  // The next day, an empty narration and no lines: the record is still written, without any ledger
  // entry.
  tally.Vouchers().Add(QStringLiteral("Journal"), day + 1, day + 1, 0, QStringLiteral("8"), QString(),
                       clsTallyVchLines(), QString());
  ASSERT_EQ(tally.Export(1, path("Vouchers.xml")), QString());
  const QDomDocument document = parsed(path("Vouchers.xml"));
  EXPECT_EQ(document.elementsByTagName("REPORTNAME").at(0).toElement().text(), QStringLiteral("Vouchers"));
  const std::vector<QDomElement> found = records(document);
  ASSERT_EQ(found.size(), 2u);
  const QDomElement& voucher = found[0];
  EXPECT_EQ(voucher.tagName(), QStringLiteral("VOUCHER"));
  EXPECT_EQ(voucher.attribute("VCHTYPE"), QStringLiteral("Receipt"));
  EXPECT_EQ(voucher.attribute("ACTION"), QStringLiteral("Create"));
  // Both entries follow the narration as direct children; there is no element around the group of
  // lines.
  EXPECT_EQ(childNames(voucher), QStringList({"DATE", "EFFECTIVEDATE", "VOUCHERTYPENAME", "VOUCHERNUMBER",
                                              "NARRATION", "ALLLEDGERENTRIES.LIST", "ALLLEDGERENTRIES.LIST"}));
  EXPECT_EQ(text(voucher, "DATE"), QStringLiteral("20240417"));
  EXPECT_EQ(text(voucher, "EFFECTIVEDATE"), QStringLiteral("20240417"));
  EXPECT_EQ(text(voucher, "VOUCHERTYPENAME"), QStringLiteral("Receipt"));
  EXPECT_EQ(text(voucher, "VOUCHERNUMBER"), QStringLiteral("R/7"));
  // Quotes, ampersand and angle brackets read back unchanged, while the control character is gone.
  EXPECT_EQ(text(voucher, "NARRATION"), QStringLiteral("Paid & \"settled\" <in full>"));
  const QDomElement first = voucher.firstChildElement("ALLLEDGERENTRIES.LIST");
  // Entries keep the order in which the lines were added, so Cash comes first.
  const QDomElement second = first.nextSiblingElement("ALLLEDGERENTRIES.LIST");
  EXPECT_EQ(childNames(first), QStringList({"LEDGERNAME", "ISDEEMEDPOSITIVE", "AMOUNT"}));
  EXPECT_EQ(text(first, "LEDGERNAME"), QStringLiteral("Cash"));
  EXPECT_EQ(text(first, "ISDEEMEDPOSITIVE"), QStringLiteral("Yes"));
  EXPECT_EQ(text(first, "AMOUNT"), QStringLiteral("-500.00"));
  EXPECT_EQ(text(second, "LEDGERNAME"), QStringLiteral("Sales & <Misc>"));
  EXPECT_EQ(text(second, "ISDEEMEDPOSITIVE"), QStringLiteral("No"));
  EXPECT_EQ(text(second, "AMOUNT"), QStringLiteral("500.00"));
  // One day after the first voucher's 20240417.
  EXPECT_EQ(text(found[1], "DATE"), QStringLiteral("20240418"));
  EXPECT_TRUE(found[1].firstChildElement("ALLLEDGERENTRIES.LIST").isNull());
}

// Sends one name through both files, since a voucher line finds its ledger by name. The name holds
// CR LF, a lone CR and a trailing LF, so each kind of line end is tried, at the end of the text as
// well as inside it.
TEST_F(TallyExportTest, ANameWithCarriageReturnsReadsBackTheSameInTheMasterAndTheVoucher) {
  // A raw carriage return would read back as a line feed, and the voucher's ledger would then
  // name no master.
  const QString name = QStringLiteral("Main\r\nRoad\rShop\n");
  clsTallyExport masters;
  masters.Ledgers().Add(name, QString(), QString(), QString(), QStringLiteral("Sundry Debtors"), 0, 0, 0,
                        core::Money(), nullptr, QString(), QString(), QString());
  ASSERT_EQ(masters.Export(0, path("Masters.xml")), QString());
  clsTallyExport vouchers;
  clsTallyVchLines lines;
  lines.Add(units(-5), name, true, 0, QString());
  lines.Add(units(5), QStringLiteral("Cash"), false, 0, QString());
  const core::DayNumber day = core::toDayNumber(QDate(2024, 4, 17));
  vouchers.Vouchers().Add(QStringLiteral("Receipt"), day, day, 0, QStringLiteral("1"), QStringLiteral("one\rtwo"),
                          lines, QString());
  ASSERT_EQ(vouchers.Export(1, path("Vouchers.xml")), QString());

  const QDomElement ledger = records(parsed(path("Masters.xml"))).at(0);
  // The attribute takes another path than the element: the stream writer makes the references
  // itself. A raw line end in an attribute would be read back as a space, so this also covers the
  // line feeds.
  EXPECT_EQ(ledger.attribute("NAME"), name);
  EXPECT_EQ(ledger.firstChildElement("NAME.LIST").firstChildElement("NAME").text(), name);
  const QDomElement voucher = records(parsed(path("Vouchers.xml"))).at(0);
  EXPECT_EQ(text(voucher.firstChildElement("ALLLEDGERENTRIES.LIST"), "LEDGERNAME"), name);
  EXPECT_EQ(text(voucher, "NARRATION"), QStringLiteral("one\rtwo"));
  // Looks at the file's own text rather than the parsed one, to show that carriage returns are
  // written as references and that no line of the file ends with one.
  EXPECT_FALSE(readAll(path("Vouchers.xml")).contains(u'\r'));
}

// Follows bills through both files: first as opening bills of a ledger, then as allocations of a
// voucher line. The two forms share the element name BILLALLOCATIONS.LIST but have different
// children.
TEST_F(TallyExportTest, BillWiseLedgersCarryTheirOpeningBillsAndLinesTheirBillAllocations) {
  const core::DayNumber day = core::toDayNumber(QDate(2025, 4, 1));
  clsTallyExport tally;
  clsTallyBills opening;
  // Forty days before 1 April 2025 is 20 February 2025: 31 days lead back to 1 March and nine more
  // to the 20th. That gives the BILLDATE expected below.
  opening.Add(QStringLiteral("INV 1"), QString(), day - 40, 30, units(-3000));
  // A credit period of 0 leaves out BILLCREDITPERIOD, and the angle brackets try the escaping
  // inside a bill's name.
  opening.Add(QStringLiteral("INV <2>"), QString(), day - 10, 0, units(-500));
  // The bills add up to -3500 against an opening balance of -4200. The export does not compare the
  // two; both are written as handed over.
  tally.Ledgers().Add(QStringLiteral("Customer A"), QString(), QString(), QString(), QStringLiteral("Sundry Debtors"),
                      true, 0, 0, units(-4200), &opening, QString(), QString(), QString());
  // The counterpart with billWise false and no bills, which must give No and no allocation at all.
  tally.Ledgers().Add(QStringLiteral("Cash"), QString(), QString(), QString(), QStringLiteral("Cash-in-Hand"), false,
                      0, 0, units(-100), nullptr, QString(), QString(), QString());
  ASSERT_EQ(tally.Export(0, path("Masters.xml")), QString());
  const std::vector<QDomElement> ledgers = records(parsed(path("Masters.xml")));
  ASSERT_EQ(ledgers.size(), 2u);
  EXPECT_EQ(text(ledgers[0], "ISBILLWISEON"), QStringLiteral("Yes"));
  EXPECT_EQ(childNames(ledgers[0]), QStringList({"NAME.LIST", "PARENT", "ISBILLWISEON", "OPENINGBALANCE",
                                                 "BILLALLOCATIONS.LIST", "BILLALLOCATIONS.LIST"}));
  const QDomElement first = ledgers[0].firstChildElement("BILLALLOCATIONS.LIST");
  EXPECT_EQ(childNames(first), QStringList({"NAME", "BILLDATE", "BILLCREDITPERIOD", "OPENINGBALANCE"}));
  EXPECT_EQ(text(first, "NAME"), QStringLiteral("INV 1"));
  EXPECT_EQ(text(first, "BILLDATE"), QStringLiteral("20250220"));
  EXPECT_EQ(text(first, "BILLCREDITPERIOD"), QStringLiteral("30 Days"));
  EXPECT_EQ(text(first, "OPENINGBALANCE"), QStringLiteral("-3000.00"));
  const QDomElement second = first.nextSiblingElement("BILLALLOCATIONS.LIST");
  EXPECT_EQ(childNames(second), QStringList({"NAME", "BILLDATE", "OPENINGBALANCE"}));  // no credit period
  EXPECT_EQ(text(second, "NAME"), QStringLiteral("INV <2>"));
  EXPECT_EQ(text(ledgers[1], "ISBILLWISEON"), QStringLiteral("No"));
  EXPECT_TRUE(ledgers[1].firstChildElement("BILLALLOCATIONS.LIST").isNull());

  // A receipt settling one bill in part and leaving the rest on account.
  clsTallyBills settled;
  // The date is left at 0 because a line's allocation writes none. The two shares, 1000 and 200,
  // add up to the line's 1200.
  settled.Add(QStringLiteral("INV 1"), QStringLiteral("Agst Ref"), 0, 0, units(1000));
  // The empty name marks the part that settles no particular bill; its NAME element is left out.
  settled.Add(QString(), QStringLiteral("On Account"), 0, 0, units(200));
  clsTallyVchLines lines;
  lines.Add(units(-1200), QStringLiteral("Cash"), true, 0, QString());
  // Only this line is given bills; the Cash line relies on the default null pointer.
  lines.Add(units(1200), QStringLiteral("Customer A"), false, 0, QString(), &settled);
  // The same object still holds the two ledgers from above, and the vouchers file must not pick
  // them up: one record is expected.
  tally.Vouchers().Add(QStringLiteral("Receipt"), day, day, 0, QStringLiteral("3"), QString(), lines, QString());
  ASSERT_EQ(tally.Export(1, path("Vouchers.xml")), QString());
  const std::vector<QDomElement> vouchers = records(parsed(path("Vouchers.xml")));
  ASSERT_EQ(vouchers.size(), 1u);
  const QDomElement cash = vouchers[0].firstChildElement("ALLLEDGERENTRIES.LIST");
  EXPECT_EQ(childNames(cash), QStringList({"LEDGERNAME", "ISDEEMEDPOSITIVE", "AMOUNT"}));
  const QDomElement customer = cash.nextSiblingElement("ALLLEDGERENTRIES.LIST");
  EXPECT_EQ(childNames(customer), QStringList({"LEDGERNAME", "ISDEEMEDPOSITIVE", "AMOUNT", "BILLALLOCATIONS.LIST",
                                               "BILLALLOCATIONS.LIST"}));
  const QDomElement against = customer.firstChildElement("BILLALLOCATIONS.LIST");
  // Neither a date nor a credit period appears: allocations have no date element, and dueDays is
  // 0.
  EXPECT_EQ(childNames(against), QStringList({"NAME", "BILLTYPE", "AMOUNT"}));
  EXPECT_EQ(text(against, "BILLTYPE"), QStringLiteral("Agst Ref"));
  EXPECT_EQ(text(against, "AMOUNT"), QStringLiteral("1000.00"));
  const QDomElement onAccount = against.nextSiblingElement("BILLALLOCATIONS.LIST");
  EXPECT_EQ(childNames(onAccount), QStringList({"BILLTYPE", "AMOUNT"}));
  EXPECT_EQ(text(onAccount, "BILLTYPE"), QStringLiteral("On Account"));
}

// Four vouchers make each step a quarter. The fourth record already reaches 100, and the closing
// event repeats it, which is why five events are expected.
TEST_F(TallyExportTest, ProgressFollowsEachRecordAndEndsAtAHundred) {
  clsTallyExport tally;
  recordEvents(tally);
  clsTallyVchLines lines;
  lines.Add(units(1), QStringLiteral("Cash"), false, 0, QString());
  for (int n : {1, 2, 3, 4})
    tally.Vouchers().Add(QStringLiteral("Payment"), 45400, 45400, 0, QString::number(n), QString(), lines, QString());
  ASSERT_EQ(tally.Export(1, path("Vouchers.xml")), QString());
  ASSERT_EQ(events_.size(), 5u);
  const double percents[] = {25, 50, 75, 100, 100};
  // The loop stops before the closing event, which has a percentage but names no record.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(events_[i].percent, percents[i]);
    // The detail is the voucher's type and number joined by a space, so the first is "Payment 1".
    EXPECT_EQ(events_[i].detail, QStringLiteral("Payment %1").arg(i + 1));
  }
  EXPECT_DOUBLE_EQ(events_.back().percent, 100);
}

// With no vouchers the total is 0 and no per-record event is sent, so no percentage is computed
// from it; the single event comes after the commit.
TEST_F(TallyExportTest, AnEmptyCollectionStillWritesAWellFormedFileAndReportsAHundred) {
  clsTallyExport tally;
  recordEvents(tally);
  addMasters(tally);  // masters do not go into the vouchers file
  ASSERT_EQ(tally.Export(1, path("Vouchers.xml")), QString());
  // The file must still parse: the envelope is written whole with an empty REQUESTDATA.
  EXPECT_TRUE(records(parsed(path("Vouchers.xml"))).empty());
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_DOUBLE_EQ(events_[0].percent, 100);
}

// The kind is tested before the save file is set up, so neither a file nor an event may come of
// it.
TEST_F(TallyExportTest, AnUnknownKindIsRefusedAndWritesNothing) {
  clsTallyExport tally;
  recordEvents(tally);
  addMasters(tally);
  // -1 and 2 lie just outside the two valid kinds, 0 and 1; 99 lies far from them.
  for (int kind : {-1, 2, 99}) {
    EXPECT_EQ(tally.Export(kind, path("Other.xml")), QStringLiteral("Unknown export kind..")) << kind;
    EXPECT_FALSE(QFile::exists(path("Other.xml")));
  }
  EXPECT_TRUE(events_.empty());
}

// Reads the target path during each progress event, which shows what another reader of that path
// would find while the export is under way.
TEST_F(TallyExportTest, AnExistingFileIsReplacedOnlyOnceTheNewOneIsComplete) {
  {
    // The inner scope closes the file, so the old contents are on disk before the export begins.
    QFile old(path("Masters.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  clsTallyExport tally;
  addMasters(tally);
  QStringList seenWhileWriting;
  // The lambda holds references to the locals, which is fine because the signal is emitted only
  // within the Export call below.
  QObject::connect(&tally, &clsTallyExport::OnExport,
                   [&](double, const QString&) { seenWhileWriting << readAll(path("Masters.xml")); });
  ASSERT_EQ(tally.Export(0, path("Masters.xml")), QString());
  // Six events for the records and one after the commit.
  ASSERT_EQ(seenWhileWriting.size(), 7);
  // The seventh reading is left out: by then the new file has taken the old one's place.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(seenWhileWriting[i], QStringLiteral("old contents")) << i;
  EXPECT_EQ(records(parsed(path("Masters.xml"))).size(), 6u);
  // The save file writes to a temporary file beside the target, so a leftover would show in this
  // listing.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"Masters.xml"}));  // no temporary left
}

// Tries two ways for the open to fail: a directory standing at the target path, and a target whose
// folder does not exist.
TEST_F(TallyExportTest, AWriteThatCannotHappenGivesTheReasonAndLeavesNoFile) {
  // A directory with the target's name cannot be opened for writing, so this case does not depend
  // on file permissions.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Vouchers.xml"));
  clsTallyExport tally;
  recordEvents(tally);
  const QString reason = tally.Export(1, path("Vouchers.xml"));
  EXPECT_TRUE(reason.startsWith(QStringLiteral("Unable to write ") + path("Vouchers.xml") + QStringLiteral(": ")))
      << reason.toStdString();
  // Longer than the fixed part, so the system's own text follows the last colon.
  EXPECT_GT(reason.size(), (QStringLiteral("Unable to write ") + path("Vouchers.xml") + QStringLiteral(": ")).size());
  // Opening fails before the first record, so no progress may be reported.
  EXPECT_TRUE(events_.empty());
  const QString missing = dir_.filePath("no such folder/Masters.xml");
  EXPECT_TRUE(tally.Export(0, missing).startsWith(QStringLiteral("Unable to write ") + missing));
  EXPECT_FALSE(QFile::exists(missing));
  // Lists files only, so the directory made above does not count; an empty list shows that no
  // temporary file stayed behind.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

}  // namespace
