/*
 * Checks the amount reader with random amounts and with a fixed table of spellings. A generator
 * picks a value in cents and writes it in one of the accepted forms, keeping value and text
 * together so that the reading can be compared with the value. The same generator supplies good
 * texts that are then spoiled by one character and must be refused. The seeds are fixed, so a
 * failing case comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include <QRegularExpression>

#include "amount_reader.h"

using namespace core;

namespace {

// A cents value written as a person or a device may write it: a sign, grouping in threes or
// the Indian way, no point, a point with no, one or two decimals, zeros after them, blanks
// around.
struct Writing {
  std::int64_t cents = 0;
  QString text;
};

QString grouped(const QString& digits, bool indian) {
  QString out;
  int fromRight = 0;
  for (qsizetype i = digits.size() - 1; i >= 0; --i, ++fromRight) {
    // Counts digits already written to the right. The Indian way cuts after 3, 5, 7 and so on, so
    // "1234567" becomes "12,34,567"; threes give "1,234,567".
    const bool cut = indian ? fromRight == 3 || (fromRight > 3 && (fromRight - 3) % 2 == 0) : fromRight > 0 && fromRight % 3 == 0;
    if (cut) out.prepend(u',');
    out.prepend(digits[i]);
  }
  return out;
}

Writing writeCents(std::mt19937_64& random) {
  std::uniform_int_distribution<std::int64_t> magnitude(0, std::int64_t{99'999'999'999});
  std::uniform_int_distribution<int> pick(0, 5);
  Writing w;
  // The product binds before the shift, so the value loses 0, 6, 12 up to 30 bits. Without this
  // nearly all amounts would be very long; a shift by 30 leaves at most 93 cents.
  w.cents = magnitude(random) >> pick(random) * 6;
  if (pick(random) == 0) w.cents = -w.cents;
  const std::int64_t abs = w.cents < 0 ? -w.cents : w.cents;
  const QString whole = QString::number(abs / 100);
  const int cents = static_cast<int>(abs % 100);
  const int style = pick(random) % 3;
  QString text = style == 0 || whole.size() <= 3 ? whole : grouped(whole, style == 2);
  // Never fewer places than the cents need: 0 cents can take none, one or two, 50 cents can be "5"
  // or "50", and 5 cents must be "05".
  const int places = cents == 0 ? pick(random) % 3 : cents % 10 == 0 ? 1 + pick(random) % 2 : 2;
  // With no places the point may still be written, which gives the "5." form.
  if (places > 0 || pick(random) == 0) text += u'.';
  if (places > 0) text += QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')).left(places);
  // Up to two further zeros leave the value unchanged, as in "1.5" and "1.500", and exercise the
  // reader's trimming of zeros.
  if (places > 0) text += QString(pick(random) % 3, u'0');
  if (w.cents < 0) text.prepend(u'-');
  else if (pick(random) == 0) text.prepend(u'+');
  text = QString(pick(random) % 2, u' ') + text + QString(pick(random) % 2, u' ');
  w.text = text;
  return w;
}

// Needs a read that succeeded, since the amount is dereferenced. The division is exact because
// readAmount lets no more than two decimals through.
std::int64_t centsOf(const AmountRead& read) { return read.amount->raw() / (Money::Scale / 100); }

}  // namespace

TEST(AmountReader, EveryWritingOfAnAmountReadsAsThatAmount) {
  std::mt19937_64 random(84);
  for (int i = 0; i < 20000; ++i) {
    const Writing w = writeCents(random);
    SCOPED_TRACE(w.text.toStdString());
    const AmountRead read = readAmount(w.text);
    // ASSERT ends the test here, before centsOf would dereference an amount that is not there.
    ASSERT_TRUE(read.reads());
    EXPECT_EQ(centsOf(read), w.cents);
  }
}

// A character no amount holds, put anywhere inside a written amount, refuses it: the field is
// never read up to its first odd character.
TEST(AmountReader, AnyForeignCharacterInsideRefusesTheWholeField) {
  // Comma and point are left out because an added one can still give a valid amount, such as
  // "1000" turned into "10.00".
  const QString foreign = QStringLiteral("'\u00A0eEx/_\t-+ ;\u066B\u0966");
  std::mt19937_64 random(8404);
  for (int i = 0; i < 20000; ++i) {
    // Trimmed so that position 1 lies behind the first written character. With a leading blank
    // kept, a minus put there would make " -5", which reads.
    const QString written = writeCents(random).text.trimmed();
    const QChar odd = foreign[std::uniform_int_distribution<qsizetype>(0, foreign.size() - 1)(random)];
    // Inside the field, after a digit or point (a sign is a sign only first, a blank only outside).
    qsizetype at = std::uniform_int_distribution<qsizetype>(1, written.size())(random);
    // A blank at the very end is allowed around a field, so it would not spoil the text.
    if (at == written.size() && (odd == u' ')) continue;
    QString spoiled = written;
    spoiled.insert(at, odd);
    SCOPED_TRACE(spoiled.toStdString());
    const AmountRead read = readAmount(spoiled);
    EXPECT_FALSE(read.reads());
    EXPECT_EQ(read.fault, AmountFault::NotAnAmount);
  }
}

TEST(AmountReader, AThirdDecimalThatIsNotZeroIsRefusedNeverRounded) {
  std::mt19937_64 random(8405);
  for (int i = 0; i < 5000; ++i) {
    const std::int64_t cents = std::uniform_int_distribution<std::int64_t>(0, 99'999'999)(random);
    // Never 0, so a non-zero digit remains after the trailing zeros are removed: 1200 is padded to
    // "001200" and cut to "0012", and with 5 cents the text is "0.050012".
    const int extra = std::uniform_int_distribution<int>(1, 999999)(random);
    const QString text = QStringLiteral("%1.%2%3")
                             .arg(cents / 100)
                             .arg(cents % 100, 2, 10, QLatin1Char('0'))
                             .arg(QString::number(extra).rightJustified(6, u'0').remove(QRegularExpression("0+$")));
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(readAmount(text).fault, AmountFault::MoreThanTwoDecimals);
  }
}

TEST(AmountReader, SpellingsOfFieldsAndDevices) {
  struct Case {
    const char16_t* text;
    // Has a value exactly when the field must read; a refused spelling carries only its fault.
    // "100\n" is among the refused because the pattern ends in \z, where $ would also match before
    // a final line feed. The 17 nines have the right form but exceed int64 once scaled to
    // ten-thousandths, hence TooLarge.
    std::optional<std::int64_t> cents;
    AmountFault fault;
  } cases[] = {
      {u"1 000", std::nullopt, AmountFault::NotAnAmount},
      {u"1'000", std::nullopt, AmountFault::NotAnAmount},
      {u"1\u00A0000", std::nullopt, AmountFault::NotAnAmount},
      {u"50-20", std::nullopt, AmountFault::NotAnAmount},
      {u"1e2", std::nullopt, AmountFault::NotAnAmount},
      {u"100.50.3", std::nullopt, AmountFault::NotAnAmount},
      {u"0,500", std::nullopt, AmountFault::NotAnAmount},
      {u"1,5", std::nullopt, AmountFault::NotAnAmount},
      {u"1,0000", std::nullopt, AmountFault::NotAnAmount},
      {u".", std::nullopt, AmountFault::NotAnAmount},
      {u"-", std::nullopt, AmountFault::NotAnAmount},
      {u"100\r", std::nullopt, AmountFault::NotAnAmount},
      {u"100\n", std::nullopt, AmountFault::NotAnAmount},
      {u"\u0661\u0660\u0660", std::nullopt, AmountFault::NotAnAmount},
      {u"", std::nullopt, AmountFault::Empty},
      {u"   ", std::nullopt, AmountFault::Empty},
      {u"99.999999", std::nullopt, AmountFault::MoreThanTwoDecimals},
      {u"0.009999999", std::nullopt, AmountFault::MoreThanTwoDecimals},
      {u"90.125", std::nullopt, AmountFault::MoreThanTwoDecimals},
      {u"99999999999999999", std::nullopt, AmountFault::TooLarge},
      {u"1,000", 100000, AmountFault::None},
      {u"1,00,000.5", 10000050, AmountFault::None},
      {u"1,000,000", 100000000, AmountFault::None},
      {u" 227 ", 22700, AmountFault::None},
      {u"-40.1", -4010, AmountFault::None},
      {u".5", 50, AmountFault::None},
      {u"5.", 500, AmountFault::None},
      {u"1.500", 150, AmountFault::None},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    const AmountRead read = readAmount(text);
    EXPECT_EQ(read.fault, c.fault);
    // Must hold before the amounts are compared: it ensures that a case with expected cents also
    // has an amount to dereference.
    ASSERT_EQ(read.reads(), c.cents.has_value());
    if (c.cents) {
      EXPECT_EQ(centsOf(read), *c.cents);
    }
  }
}

TEST(AmountReader, ARefusalNamesTheFieldAsWritten) {
  // The fault text ends in two dots, which amountRefusal cuts off before it adds the field name
  // and the quoted text.
  EXPECT_EQ(amountRefusal(AmountFault::NotAnAmount, QStringLiteral("Amount"), u"1'000"),
            QStringLiteral("Amount does not read: Amount \"1'000\""));
  EXPECT_EQ(amountRefusal(AmountFault::MoreThanTwoDecimals, QStringLiteral("Default"), u"0.125"),
            QStringLiteral("Amount has more than 2 decimals: Default \"0.125\""));
}
