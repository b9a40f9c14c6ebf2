/*
 * Checks byte for byte what XmlBytes writes: texts under the Entities, Attribute and None
 * escapings, dates in two orders, whole numbers, amounts, and a long document sent to a device.
 * The short cases use a writer without a device and compare bytes(). One test wraps the value in
 * an element and reads it back with QXmlStreamReader, which shows that the escapes mean the right
 * text to a parser. The last gives the writer a QBuffer, where full blocks leave on the way and
 * flush() must send the rest.
 */
#include <limits>
#include <QBuffer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include "xml_text.h"

namespace exchangetest {
namespace {

using exchange::DateOrder;
using exchange::XmlBytes;
using exchange::XmlEscaping;

// Each call makes a fresh writer, so nothing from an earlier case can leak into the result.
QByteArray written(const QString& text, XmlEscaping escaping) {
  XmlBytes out;
  out.text(text, escaping);
  return out.bytes();
}

const QString Tamil = QString::fromUtf16(u"முருகன்");
const QString Smiley = QString::fromUtf16(u"\U0001F600");  // a surrogate pair
// Half of a surrogate pair stands for no character and has no valid UTF-8 form, so the writer has
// to drop it.
const QChar LoneHigh(0xD800);
const QChar LoneLow(0xDC00);

// The two escapings part only at the apostrophe: Entities gives &apos;, Attribute leaves it bare
// because the value sits between double quotes. Text that already looks escaped is escaped again,
// so "&amp;" becomes "&amp;amp;" and reads back unchanged. 0x7F stays, since XML 1.0 allows it. In
// the case with "y" and "z" the "y" keeps the two surrogate halves from pairing, so both go.
TEST(XmlBytes, EscapedTextsTakeTheirEntitiesAndLoseWhatXmlForbids) {
  const struct {
    QString text;
    QByteArray entities;
    QByteArray attribute;
  } cases[] = {
      {QStringLiteral("Bala & Sons"), "Bala &amp; Sons", "Bala &amp; Sons"},
      {QStringLiteral("<a href='x'>\"q\"</a>"), "&lt;a href=&apos;x&apos;&gt;&quot;q&quot;&lt;/a&gt;",
       "&lt;a href='x'&gt;&quot;q&quot;&lt;/a&gt;"},
      {QStringLiteral("&amp;"), "&amp;amp;", "&amp;amp;"},
      // Line ends and tabs are kept as references, or a parser would read them back as blanks.
      {QStringLiteral("tab\there\r\nline"), "tab&#9;here&#13;&#10;line", "tab&#9;here&#13;&#10;line"},
      {QStringLiteral("A\x01" "B\x1f" "C\x7f"), "ABC\x7f", "ABC\x7f"},
      {QStringLiteral("caf") + QChar(0xE9) + u' ' + Tamil + u' ' + Smiley,
       (QStringLiteral("caf") + QChar(0xE9) + u' ' + Tamil + u' ' + Smiley).toUtf8(),
       (QStringLiteral("caf") + QChar(0xE9) + u' ' + Tamil + u' ' + Smiley).toUtf8()},
      {QStringLiteral("x") + LoneHigh, "x", "x"},
      {LoneHigh + QStringLiteral("y") + LoneLow + QStringLiteral("z"), "yz", "yz"},
      {QString(QChar(0xFFFE)) + QChar(0xFFFF) + u'!', "!", "!"},
      {QString(), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.text, XmlEscaping::Entities), c.entities) << c.text.toStdString();
    EXPECT_EQ(written(c.text, XmlEscaping::Attribute), c.attribute) << c.text.toStdString();
  }
}

TEST(XmlBytes, AnAttributeReadsBackWithAParserAsTheTextLessWhatXmlForbids) {
  const struct {
    QString text;
    QString readBack;
  } cases[] = {
      {QStringLiteral("  two\tcolumns\r\nand a line  "), QStringLiteral("  two\tcolumns\r\nand a line  ")},
      {QStringLiteral("Ann \"Q\" & <B> 'C' ]]>"), QStringLiteral("Ann \"Q\" & <B> 'C' ]]>")},
      {Tamil + Smiley + LoneHigh + QChar(0x07), Tamil + Smiley},
  };
  for (const auto& c : cases) {
    XmlBytes out;
    // Markup goes through operator<<, which must leave it unescaped; only the value goes through
    // text().
    out << "<a v=\"";
    out.text(c.text, XmlEscaping::Attribute);
    out << "\"/>";
    QXmlStreamReader xml(out.bytes());
    while (!xml.atEnd() && !xml.isStartElement()) xml.readNext();
    // Attributes can be read only while the parser stands on the start element, so a parse error
    // ends the test here.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(xml.attributes().value(QStringLiteral("v")).toString(), c.readBack) << c.text.toStdString();
  }
}

TEST(XmlBytes, PlainTextIsWrittenAsItIs) {
  EXPECT_EQ(written(QStringLiteral("a&b<c> \"d\""), XmlEscaping::None), "a&b<c> \"d\"");
  EXPECT_EQ(written(Tamil + u'/' + Smiley, XmlEscaping::None), (Tamil + u'/' + Smiley).toUtf8());
}

TEST(XmlBytes, DatesInEitherOrderAsQtWritesThem) {
  // The dates cover a leap day and both ends of the four-digit range; year 1 must be padded, as in
  // 01/01/0001.
  for (const QDate date : {QDate(2024, 4, 10), QDate(2024, 2, 29), QDate(1899, 12, 30), QDate(1, 1, 1),
                           QDate(9999, 12, 31)}) {
    XmlBytes dayFirst;
    dayFirst.date(date, DateOrder::DayMonthYear);
    EXPECT_EQ(dayFirst.bytes(), date.toString(QStringLiteral("dd/MM/yyyy")).toLatin1());
    XmlBytes yearFirst;
    yearFirst.date(date, DateOrder::YearMonthDay);
    EXPECT_EQ(yearFirst.bytes(), date.toString(Qt::ISODate).toLatin1());
  }
  // A date that has no four-digit year writes nothing.
  for (const QDate date : {QDate(), QDate(10000, 1, 1), QDate(-5, 6, 1)}) {
    // Both orders write to one writer, so a single check for emptiness covers the two.
    XmlBytes out;
    out.date(date, DateOrder::DayMonthYear);
    out.date(date, DateOrder::YearMonthDay);
    EXPECT_TRUE(out.bytes().isEmpty()) << date.year();
  }
}

TEST(XmlBytes, NumbersAndAmounts) {
  XmlBytes out;
  // The smallest qint64 has no positive counterpart, so a writer that negates first and then
  // prints digits would overflow on it.
  for (const qint64 value : {qint64(0), qint64(-42), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}) {
    out.number(value);
    out << ",";
  }
  // Raw money counts ten-thousandths: 15005000 is 1500.5 and -2500 is -0.25. Trailing zeros are
  // not written.
  for (const core::Money value : {core::Money(), core::Money::fromRaw(15005000), core::Money::fromRaw(-2500)}) {
    out.amount(value);
    out << ",";
  }
  EXPECT_EQ(out.bytes(), "0,-42,-9223372036854775808,9223372036854775807,0,1500.5,-0.25,");
}

TEST(XmlBytes, ALargeDocumentReachesItsFileWholeAndInOrder) {
  QBuffer file;
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  XmlBytes out(&file);
  QByteArray expected;
  // Well past one block, with two-byte characters falling across where a block ends.
  for (int i = 0; i < 200000; ++i) {
    // The number grows from one digit to six, so the seven bytes after it keep shifting against
    // the block ends. The whole comes to 2,488,890 bytes.
    out.number(i);
    out.text(QStringLiteral("\u00E9&"), XmlEscaping::Attribute);
    expected += QByteArray::number(i) + "\xC3\xA9&amp;";
  }
  EXPECT_FALSE(file.data().isEmpty());  // full blocks went out as the document grew
  // Before the flush the writer holds only the tail that has not gone out yet.
  EXPECT_LT(out.bytes().size(), expected.size());
  out.flush();
  EXPECT_TRUE(out.bytes().isEmpty());
  EXPECT_EQ(file.data(), expected);
}

}  // namespace
}  // namespace exchangetest
