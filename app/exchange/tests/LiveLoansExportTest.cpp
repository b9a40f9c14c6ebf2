/*
 * Runs the live loans export against a database and checks the XML document it writes, both as
 * parsed elements and as raw text. The conversions of single field values are checked first, on
 * one-row recordsets that need no database. The export tests then take a prepared book, alter some
 * of its rows with SQL, export to a path and read the document back. Expected elements are picked
 * by their position in the document, so a change to the order of areas, parties or loans shifts
 * the indexes used throughout. The last tests cover failed exports and a book without loans.
 */
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include "Recordset.h"
#include "export_book.h"
#include "live_loans_export.h"
#include "xml_elements.h"

namespace exchangetest {
namespace {

using core::Money;

// These three lists are compared as whole lists with the names read from each element, so the
// order counts as well as the names.
const QStringList AreaAttributes = {"Area_Sno", "Area_Name", "Area_Under", "Std_Flag"};
const QStringList PartyAttributes = {"Party_Sno",  "Party_ID",   "Party_Name", "Party_IndexPos", "Party_Grnt",
                                     "Ph_Mobile", "Led_Father", "Led_Add1",   "Led_Add2",       "Led_Add3"};
const QStringList LoanAttributes = {"Loan_Sno",     "Loan_Date",    "Loan_EntryType", "Loan_Type",    "Loan_ColnDay",
                                    "Loan_Amount",  "Loan_Interest", "Loan_RcvdAmt",  "Loan_TotDues", "Loan_DueAmt",
                                    "Loan_DueStart", "Loan_DueEnd",  "Loan_Remarks"};

// Each row of the table puts one value through the text, whole and decimal conversions; dates and
// refused texts follow on their own.
TEST(LiveLoansValues, ConversionsOfEachKindOfField) {
  // Held outside the lambda so that the recordset a returned field came from still exists while
  // the field is read. Each call to textOf replaces it, so a field should be used before the next
  // call.
  db::Recordset row({{QStringLiteral("v"), db::FieldType::Text}});
  const auto textOf = [&](const QVariant& value, db::FieldType type) {
    // The column is built again for each value because its declared type matters as well as the
    // value: an empty value is tried as Text and as Money, and a day number has to come from an
    // Int column.
    row = db::Recordset({{QStringLiteral("v"), type}});
    row.appendRow({value});
    row.MoveFirst();
    return row.Fields(0);
  };
  const struct {
    QVariant value;
    db::FieldType type;
    // Money keeps four decimals here: the raw 15005000 stands for 1500.5 and reads "1500.5000". A
    // Bool reads as a word, though the two number conversions give 1 or 0.
    const char* text;
    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 1500.5 gives 1500. Rounding
    // halves up would fail the first and the last of these.
    const char* whole;
    // Keeps the fraction but drops zeros at its end, so 1500.5000 becomes "1500.5" and 1500.0000
    // becomes "1500". Null and empty text give "0" here, while the text conversion leaves them
    // empty.
    const char* decimal;
  } cases[] = {
      {QVariant(), db::FieldType::Text, "", "0", "0"},
      {QString(), db::FieldType::Text, "", "0", "0"},
      {QStringLiteral("2.5"), db::FieldType::Text, "2.5", "2", "2.5"},
      {QStringLiteral("3.5"), db::FieldType::Text, "3.5", "4", "3.5"},
      {QVariant::fromValue(Money::fromRaw(15005000)), db::FieldType::Money, "1500.5000", "1500", "1500.5"},
      {QVariant::fromValue(Money::fromUnits(1500)), db::FieldType::Money, "1500.0000", "1500", "1500"},
      {QVariant(), db::FieldType::Money, "", "0", "0"},
      {7, db::FieldType::Int, "7", "7", "7"},
      {true, db::FieldType::Bool, "True", "1", "1"},
      {false, db::FieldType::Bool, "False", "0", "0"},
  };
  for (const auto& c : cases) {
    const db::Field field = textOf(c.value, c.type);
    EXPECT_EQ(exchange::TextValue(field), QString::fromLatin1(c.text)) << c.value.toString().toStdString();
    EXPECT_EQ(exchange::WholeValue(field), QString::fromLatin1(c.whole)) << c.value.toString().toStdString();
    EXPECT_EQ(exchange::DecimalValue(field), QString::fromLatin1(c.decimal)) << c.value.toString().toStdString();
  }
  // A date may come as year-month-day text or as a day number in an Int column, and both give the
  // same text. Null and empty text give an empty date, not an error.
  EXPECT_EQ(exchange::DateValue(textOf(QStringLiteral("2024-04-10"), db::FieldType::Text)), "2024-04-10");
  EXPECT_EQ(exchange::DateValue(textOf(QVariant(), db::FieldType::Text)), "");
  EXPECT_EQ(exchange::DateValue(textOf(QString(), db::FieldType::Text)), "");
  EXPECT_EQ(exchange::DateValue(textOf(core::toDayNumber(QDate(2024, 4, 10)), db::FieldType::Int)), "2024-04-10");
  // Text that is there but can't be converted throws ValueError instead of turning into an empty
  // value or a zero: a date in another order, a word, and a number with a thousands comma.
  EXPECT_THROW(exchange::DateValue(textOf(QStringLiteral("10/04/2024"), db::FieldType::Text)), exchange::ValueError);
  EXPECT_THROW(exchange::WholeValue(textOf(QStringLiteral("many"), db::FieldType::Text)), exchange::ValueError);
  EXPECT_THROW(exchange::DecimalValue(textOf(QStringLiteral("1,500"), db::FieldType::Text)), exchange::ValueError);
}

// Adds to the inherited book the rows that are awkward to export: loans whose borrower has no
// address row, texts in Tamil script, and a remark on the weekly loan.
class LiveLoansExport : public ExportBook {
protected:
  void SetUp() override {
    // Has to come first, since the steps below add to the book it prepares and use the inherited
    // chitra_ and weekly_.
    ExportBook::SetUp();
    // A borrower whose ledger lost its address: both loans under one area without a number.
    homeless_ = addBorrower(QStringLiteral("P09"), QStringLiteral("Homeless"));
    firstHomeless_ = saveLoan({.partySno = homeless_, .loanType = 1, .date = day(2024, 6, 1)});
    secondHomeless_ = saveLoan({.partySno = homeless_, .loanType = 3, .date = day(2024, 6, 2)});
    // Only the address row goes, and it is found by the party's ledger number, not the party
    // number. The borrower and both loans stay, so the export still has to list them.
    sql(QStringLiteral("DELETE FROM AccLedger_Address WHERE Led_Sno = %1").arg(book().partyLedger(homeless_)));
    // The address line and the father's name are both in Tamil script, so this one party shows the
    // different treatment the two columns get. The second address line is plain and has to come
    // through unchanged.
    database_.query(QStringLiteral("UPDATE AccLedger_Address SET Led_Add1 = $1, Led_Add2 = 'Temple Street', "
                                   "Led_Add3 = '', Led_Father = $2 WHERE Led_Sno = $3"),
                    {db::Value::text(QString::fromUtf16(u"கோயில் தெரு")), db::Value::text(QString::fromUtf16(u"முருகன்")),
                     db::Value::integer(book().partyLedger(chitra_))});
    sql(QStringLiteral("UPDATE ColLoanPayment SET Loan_CRemarks = 'weekly' WHERE Loan_Sno = %1").arg(weekly_));
  }
  QString path() const { return programFile(QStringLiteral("LiveLoans.xml")); }
  // Names an element by its own number attribute, such as "Loan 12" for Loan_Sno 12. With an empty
  // number the space stays at the end, which is why the tree below expects "Area " for the
  // homeless borrower's area.
  static QString key(const XmlElement& element) {
    return element.name + u' ' + element.attribute(element.name + QStringLiteral("_Sno"));
  }

  int homeless_ = 0;
  int firstHomeless_ = 0;
  int secondHomeless_ = 0;
};

TEST_F(LiveLoansExport, LoansNestUnderPartiesUnderAreasWithTheirAttributesInOrder) {
  const exchange::LiveLoansResult result = exchange::ExportLiveLoans(cnn(), path());
  ASSERT_TRUE(result.saved) << result.failure.toStdString();
  // Loans are counted, not parties or areas: two for the homeless borrower and one each for the
  // other four parties.
  EXPECT_EQ(result.count, 6);
  const XmlRead read = readXml(path());
  ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  QStringList tree;
  // Rebuilds the nesting as text, two spaces a level, from the depth of each element in document
  // order. The root has no number, so it goes in by its name alone.
  for (const XmlElement& element : read.elements)
    tree << QString(element.depth * 2, u' ') + (element.depth == 0 ? element.name : key(element));
  const auto n = [](int key) { return QString::number(key); };
  // Every branch; the area without a number first, the fully received loan nowhere.
  EXPECT_EQ(tree, QStringList({"Export",
                               "  Area ",
                               "    Party " + n(homeless_),
                               "      Loan " + n(firstHomeless_),
                               "      Loan " + n(secondHomeless_),
                               "  Area " + n(area_),
                               "    Party " + n(arun_),
                               "      Loan " + n(weekly_),
                               "    Party " + n(chitra_),
                               "      Loan " + n(biweekly_),
                               "  Area " + n(hill_),
                               "    Party " + n(bala_),
                               "      Loan " + n(monthly_),
                               "  Area " + n(riverside_),
                               "    Party " + n(dinesh_),
                               "      Loan " + n(town_)}));
  for (const XmlElement& element : read.named(QStringLiteral("Area"))) EXPECT_EQ(element.attributeNames(), AreaAttributes);
  for (const XmlElement& element : read.named(QStringLiteral("Party"))) EXPECT_EQ(element.attributeNames(), PartyAttributes);
  for (const XmlElement& element : read.named(QStringLiteral("Loan"))) EXPECT_EQ(element.attributeNames(), LoanAttributes);

  const auto areas = read.named(QStringLiteral("Area"));
  // With no address row the number and name are empty, but the other two attributes are still
  // written, as "0".
  EXPECT_EQ(areas[0].attributes, (QList<std::pair<QString, QString>>{
                                     {"Area_Sno", ""}, {"Area_Name", ""}, {"Area_Under", "0"}, {"Std_Flag", "0"}}));
  // Index 2 is the hill area, after the one without a number and area_. Its name holds an
  // ampersand, quotes, angle brackets and an apostrophe, which must all come back from the parser
  // as they were stored.
  EXPECT_EQ(areas[2].attributes, (QList<std::pair<QString, QString>>{{"Area_Sno", n(hill_)},
                                                                     {"Area_Name", "Hill & \"Top\" <Co's>"},
                                                                     {"Area_Under", "1"},
                                                                     {"Std_Flag", "0"}}));
  // Chitra: a non-Latin address line is left empty, a non-Latin father's name is kept.
  EXPECT_EQ(read.named(QStringLiteral("Party"))[2].attributes,
            (QList<std::pair<QString, QString>>{{"Party_Sno", n(chitra_)},
                                                {"Party_ID", "P03"},
                                                {"Party_Name", "Chitra"},
                                                {"Party_IndexPos", "1"},
                                                {"Party_Grnt", ""},
                                                {"Ph_Mobile", ""},
                                                {"Led_Father", QString::fromUtf16(u"முருகன்")},
                                                {"Led_Add1", ""},
                                                {"Led_Add2", "Temple Street"},
                                                {"Led_Add3", ""}}));
  // The weekly loan: received is what came before it was entered and through receipts since.
  const auto loans = read.named(QStringLiteral("Loan"));
  // Index 2, as the homeless borrower's two loans come first. The figures agree with each other:
  // ten dues of 1200 make 12000, the amount of 10000 plus the interest of 2000, and the 3600
  // received equals three dues. From 23 April to 25 June is 63 days, nine weeks between the first
  // and the tenth due.
  EXPECT_EQ(loans[2].attributes, (QList<std::pair<QString, QString>>{{"Loan_Sno", n(weekly_)},
                                                                     {"Loan_Date", "2024-04-10"},
                                                                     {"Loan_EntryType", "1"},
                                                                     {"Loan_Type", "2"},
                                                                     {"Loan_ColnDay", "3"},
                                                                     {"Loan_Amount", "10000"},
                                                                     {"Loan_Interest", "2000"},
                                                                     {"Loan_RcvdAmt", "3600"},
                                                                     {"Loan_TotDues", "10"},
                                                                     {"Loan_DueAmt", "1200"},
                                                                     {"Loan_DueStart", "2024-04-23"},
                                                                     {"Loan_DueEnd", "2024-06-25"},
                                                                     {"Loan_Remarks", "weekly"}}));
  // The biweekly loan, next in document order, has a due amount of "0"; the attribute is still
  // written, not left out.
  EXPECT_EQ(loans[3].attribute(QStringLiteral("Loan_DueAmt")), "0");
  EXPECT_EQ(loans[3].attribute(QStringLiteral("Loan_Type")), "4");
}

// Checks the raw text, because a parser hides the indentation, the line ends and the way an
// element is closed.
TEST_F(LiveLoansExport, OneElementALineIndentedFourSpacesALevelWithTheLoansClosedInTheirOwnTags) {
  // The backslashes are doubled for C++, so the database receives \t, \r and \n and its E'' string
  // turns them into a real tab and line break.
  sql(QStringLiteral("UPDATE ColLoanPayment SET Loan_CRemarks = E'one\\ttwo\\r\\nthree' WHERE Loan_Sno = %1").arg(weekly_));
  ASSERT_TRUE(exchange::ExportLiveLoans(cnn(), path()).saved);
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  ASSERT_TRUE(text.startsWith(declaration)) << text.toStdString();
  QString skeleton = text.mid(declaration.size());
  // Strips the attributes so that only tags and whitespace are compared. The pattern ends a value
  // at the next double quote, which works because quotes inside values are written as &quot;; a
  // bare one would leave remains in the skeleton.
  skeleton.remove(QRegularExpression(QStringLiteral(" \\w+=\"[^\"]*\"")));
  EXPECT_EQ(skeleton, QStringLiteral("<Export>\n"
                                     "    <Area>\n"
                                     "        <Party>\n"
                                     "            <Loan/>\n"
                                     "            <Loan/>\n"
                                     "        </Party>\n"
                                     "    </Area>\n"
                                     "    <Area>\n"
                                     "        <Party>\n"
                                     "            <Loan/>\n"
                                     "        </Party>\n"
                                     "        <Party>\n"
                                     "            <Loan/>\n"
                                     "        </Party>\n"
                                     "    </Area>\n"
                                     "    <Area>\n"
                                     "        <Party>\n"
                                     "            <Loan/>\n"
                                     "        </Party>\n"
                                     "    </Area>\n"
                                     "    <Area>\n"
                                     "        <Party>\n"
                                     "            <Loan/>\n"
                                     "        </Party>\n"
                                     "    </Area>\n"
                                     "</Export>\n"));
  // Markup in a value as entities; a tab and a line break as references, so they read back.
  EXPECT_TRUE(text.contains(QStringLiteral("\n    <Area Area_Sno=\"%1\" Area_Name=\"Hill &amp; &quot;Top&quot; "
                                           "&lt;Co's&gt;\" Area_Under=\"1\" Std_Flag=\"0\">\n")
                                .arg(hill_)))
      << text.toStdString();
  // An XML parser turns a bare tab or line break inside an attribute into a space, so the
  // references are what keeps the remark's three lines apart on reading.
  EXPECT_TRUE(text.contains(QStringLiteral(" Loan_Remarks=\"one&#9;two&#13;&#10;three\"/>\n"))) << text.toStdString();
}

// Puts each text through three columns at once: the ledger's name, the party's Party_Grnt and the
// loan's remark. Every round exports to the same path, so each document replaces the one before.
TEST_F(LiveLoansExport, HostileTextsReadBackWithControlsDropped) {
  for (const HostileText& hostile : hostileTexts()) {
    // The exported Party_Name is expected to follow this ledger row, so the name is changed here
    // and not in the party table.
    database_.query(QStringLiteral("UPDATE AccLedger_Master SET Led_Name = $1 WHERE Led_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(book().partyLedger(bala_))});
    database_.query(QStringLiteral("UPDATE ColPartyMaster SET Party_Grnt = $1 WHERE Party_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(bala_)});
    database_.query(QStringLiteral("UPDATE ColLoanPayment SET Loan_CRemarks = $1 WHERE Loan_Sno = $2"),
                    {db::Value::text(hostile.stored), db::Value::integer(monthly_)});
    ASSERT_TRUE(exchange::ExportLiveLoans(cnn(), path()).saved);
    const XmlRead read = readXml(path());
    ASSERT_TRUE(read.error.isEmpty()) << hostile.stored.toStdString() << ": " << read.error.toStdString();
    const auto parties = read.named(QStringLiteral("Party"));
    // Stops before the indexing below if a party was lost. Bala is fourth of the five and the
    // monthly loan is the fifth loan; as the only party under the hill area, Bala keeps that place
    // whatever the new name is.
    ASSERT_EQ(parties.size(), 5U);
    EXPECT_EQ(parties[3].attribute(QStringLiteral("Party_Name")), hostile.readBack);
    EXPECT_EQ(parties[3].attribute(QStringLiteral("Party_Grnt")), hostile.readBack);
    EXPECT_EQ(read.named(QStringLiteral("Loan"))[4].attribute(QStringLiteral("Loan_Remarks")), hostile.readBack);
  }
}

// Makes the export fail in two ways, first at the file and then in the database, and compares the
// earlier document byte for byte at the end.
TEST_F(LiveLoansExport, AFailureKeepsTheEarlierDocument) {
  ASSERT_TRUE(exchange::ExportLiveLoans(cnn(), path()).saved);
  QFile earlier(path());
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray kept = earlier.readAll();
  // Closed so that the same QFile can be opened again at the end, since opening one that is
  // already open fails.
  earlier.close();
  const exchange::LiveLoansResult nowhere =
      exchange::ExportLiveLoans(cnn(), programFile(QStringLiteral("missing/LiveLoans.xml")));
  EXPECT_FALSE(nowhere.saved);
  // The message has to begin with the full path that could not be written, so the user can tell
  // which file it concerns.
  EXPECT_TRUE(nowhere.failure.startsWith(programFile(QStringLiteral("missing/LiveLoans.xml"))));

  // With the function renamed, the export's query fails while its target path is perfectly
  // writable. This is the failure that could damage the earlier document, as the first one aimed
  // at another path.
  sql(QStringLiteral("ALTER FUNCTION Stp_ExportLoans RENAME TO Stp_ExportLoans_Gone"));
  const exchange::LiveLoansResult failed = exchange::ExportLiveLoans(cnn(), path());
  EXPECT_FALSE(failed.saved);
  // Compared without regard to case, because PostgreSQL folds unquoted names to lower case.
  EXPECT_TRUE(failed.failure.contains(QStringLiteral("stp_exportloans"), Qt::CaseInsensitive)) << failed.failure.toStdString();
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), kept);
}

// Starts from the masters alone, without the parties and loans that ExportBook provides.
class LiveLoansOfAnEmptyBook : public loanstest::MastersFixture {};

// Having nothing to export counts as success: the document is saved with a count of 0 and holds
// the root element alone, without attributes.
TEST_F(LiveLoansOfAnEmptyBook, NoLiveLoansGiveAnEmptyExportElement) {
  const QString path = home_.filePath(QStringLiteral("LiveLoans.xml"));
  const exchange::LiveLoansResult result = exchange::ExportLiveLoans(cnn(), path);
  ASSERT_TRUE(result.saved) << result.failure.toStdString();
  EXPECT_EQ(result.count, 0);
  const XmlRead read = readXml(path);
  EXPECT_TRUE(read.error.isEmpty());
  ASSERT_EQ(read.elements.size(), 1U);
  EXPECT_EQ(read.elements[0].name, "Export");
  EXPECT_TRUE(read.elements[0].attributes.isEmpty());
}

TEST_F(LiveLoansOfAnEmptyBook, NoLiveLoansGiveTheDeclarationAndAnExportElementClosedInItsTag) {
  const QString path = home_.filePath(QStringLiteral("LiveLoans.xml"));
  ASSERT_TRUE(exchange::ExportLiveLoans(cnn(), path).saved);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compares the bytes, since a parser reads <Export/> and <Export></Export> alike. The line break
  // after the root is part of what is expected.
  EXPECT_EQ(file.readAll(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Export/>\n");
}

}  // namespace
}  // namespace exchangetest
