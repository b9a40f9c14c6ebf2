// Frames and fields of the machine's line, from the written examples.
#include <gtest/gtest.h>
#include <random>
#include <QRegularExpression>
#include "MachineFrame.h"
#include "record_fields.h"
#include "record_values.h"

using handlink::MachineFrame;

using handlink::testing::at;

TEST(MachineFrame, BuildsTheFramesOfTheLine) {
  // A block number of 0 is left out of the frame, as in "^R00001%". The checksum covers neither
  // the command letter nor any "%": for 'R', "00001" gives 241 and "S" 83, together 324, which is
  // 0x44 modulo 256.
  const struct {
    char command;
    int block, fields;
    QString payload;
    QByteArray frame;
  } cases[] = {
      {'R', 0, 1, "S%", "^R00001%S%44!"},
      {'A', 0, 1, "K0%", "^A00001%K0%6C!"},
      {'B', 0, 2, "U%00002%", "^B00002%U%00002%39!"},
      {'M', 0, 1, "M", "^M00001%M3E!"},
      {'U', 2, 4, "a%b%", "^U00002%00004%a%b%A9!"},
  };
  for (const auto& c : cases) {
    const QByteArray built = MachineFrame::build(c.command, c.block, c.fields, c.payload);
    EXPECT_EQ(built, c.frame) << c.frame.toStdString();
    EXPECT_TRUE(MachineFrame::VerifyFrame(built));
  }
}

TEST(MachineFrame, ChecksumsBelowSixteenKeepTheirZeroAndSkipEveryPercent) {
  // "00001" sums to 241; a byte of 24 brings it to 265, which is 0x09 modulo 256.
  const QByteArray frame = MachineFrame::build('R', 0, 1, QString(QChar(24)) + "%");
  EXPECT_EQ(frame, QByteArray("^R00001%\x18%09!"));
  // A "%" inside a field adds nothing to the sum.
  EXPECT_EQ(MachineFrame::build('U', 1, 1, "a%b%").right(3),
            MachineFrame::build('U', 1, 1, "ab%").right(3));
}

// One frame fails for a changed checksum and one for a changed payload, as "T" in place of "S"
// would need 45. Frames too short to hold any fields are refused as well.
TEST(MachineFrame, VerifyFrameChecksTheSumAndNotTheEndMark) {
  EXPECT_TRUE(MachineFrame::VerifyFrame("^R00001%S%44!"));
  EXPECT_TRUE(MachineFrame::VerifyFrame("^R00001%S%44?")) << "the end mark is not examined";
  EXPECT_FALSE(MachineFrame::VerifyFrame("^R00001%S%45!"));
  EXPECT_FALSE(MachineFrame::VerifyFrame("^R00001%T%44!"));
  EXPECT_FALSE(MachineFrame::VerifyFrame("^R44!"));
  EXPECT_FALSE(MachineFrame::VerifyFrame(""));
}

TEST(MachineFrame, FieldsAreCutFilledAndReadBackByPosition) {
  EXPECT_EQ(MachineFrame::PadText("AGENT1", 10), "AGENT1****");
  EXPECT_EQ(MachineFrame::PadText("A much longer name", 6), "A much");
  EXPECT_EQ(MachineFrame::PadText("", 3), "***");
  EXPECT_EQ(MachineFrame::PadNumber(7, 3), "007");
  // PadNumber cuts without a word, so the check that a number fits its field has to come before
  // it.
  EXPECT_EQ(MachineFrame::PadNumber(123456, 5), "12345") << "cut to its first characters";
  // The header "^U00001%00004%" takes 14 bytes, so the first field starts at 14, counted from 0.
  // Each next start is the last one plus the field's width and its "%": 14 + 10 + 1 = 25, then 25
  // + 5 + 1 = 31. Filling stars at the end are dropped in reading.
  const QByteArray frame = MachineFrame::build('U', 1, 4, "15********%A*B**%50%***%2%");
  EXPECT_EQ(MachineFrame::ReadField(frame, 14, 10), "15");
  EXPECT_EQ(MachineFrame::ReadField(frame, 25, 5), "A B") << "a star inside reads as a blank";
  EXPECT_EQ(MachineFrame::ReadField(frame, 31, 6), "50%") << "a percent inside a text comes back";
  EXPECT_EQ(MachineFrame::ReadField(frame, frame.size() - 2, 5), "") << "beyond the frame";
}

// Transliterated first, then the frame's rules: no text sent starts, ends or splits a frame, and
// widths are counted in the letters the machine gets.
TEST(MachineFrame, TextsGoTransliteratedWithTheFramesMarksAsBlanksAndCutAfterwards) {
  // The order matters: if the marks were blanked before transliteration, a full-width "！" would
  // pass and then become a real "!". The first text has 9 letters, three of them blanked marks, so
  // 3 stars fill it to 12.
  const struct {
    QString text;
    int width;
    QString padded;
  } cases[] = {
      {QString::fromUtf8("50％ ＾off！"), 12, "50   off ***"},  // full-width marks are marks once transliterated
      {"^A!B%", 6, " A B *"},
      {QString::fromUtf8("முருகன்"), 5, "muruk"},
      {QString::fromUtf8("முருகன்"), 8, "murukan*"},
      {QString::fromUtf8("Zoë"), 4, QString::fromUtf8("Zoë*")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MachineFrame::PadText(c.text, c.width), c.padded) << c.text.toStdString();
    const QByteArray frame = MachineFrame::build('P', 1, 1, MachineFrame::PadText(c.text, c.width) + "%");
    EXPECT_EQ(frame.count('^'), 1) << c.text.toStdString();
    EXPECT_EQ(frame.count('!'), 1) << c.text.toStdString();
    // The 14 bytes of the header, the field, its "%", and 3 for the checksum and end mark. The
    // size holds for "Zoë" too, so the "ë" goes out as one byte.
    EXPECT_EQ(frame.size(), 14 + c.width + 1 + 3) << c.text.toStdString();
  }
}

TEST(RecordFields, AmountsInEightDigitsWithTwoImpliedDecimals) {
  EXPECT_EQ(handlink::PadAmount(*core::Money::parse("2075.4")), "00207540");
  EXPECT_EQ(handlink::PadAmount(core::Money()), "00000000");
  // 0.125 is 12.5 hundredths and is rounded up to 13.
  EXPECT_EQ(handlink::PadAmount(*core::Money::parse("0.125")), "00000013");
  EXPECT_EQ(handlink::PadAmount(*core::Money::parse("999999.99")), "99999999");
  // One million is 100000000 in hundredths, nine digits, so the result is empty rather than cut.
  EXPECT_FALSE(handlink::PadAmount(core::Money::fromUnits(1000000))) << "does not fit";
  EXPECT_FALSE(handlink::PadAmount(*core::Money::parse("-0.01")));

  // Fewer than eight digits still read, with the last two as decimals, so "5" is 0.05. An empty
  // field is no amount and does not read as zero. Signs, blanks inside, a ninth digit and digits
  // of other scripts are refused.
  const struct {
    const char* text;
    const char* amount;  // nullptr: the field does not read
  } reads[] = {{"00207540", "2075.40"}, {"50", "0.50"},     {"5", "0.05"},
               {"99999999", "999999.99"}, {"", nullptr},     {"12x45", nullptr},
               {"abc", nullptr},          {"-0000100", nullptr}, {"+0000100", nullptr},
               {"0001 200", nullptr},     {"123456789", nullptr}, {"\u0661\u0662", nullptr}};
  for (const auto& r : reads) {
    const auto read = handlink::ParseAmount(QString::fromUtf8(r.text));
    if (r.amount)
      EXPECT_EQ(read, core::Money::parse(r.amount)) << r.text;
    else
      EXPECT_FALSE(read) << r.text << " reads as " << read->toShortText().toStdString();
  }
}

// Any field of eight bytes or fewer reads whole as paise or not at all: all digits give exactly
// that many paise, anything else nothing.
TEST(RecordFields, AnAmountFieldReadsAsItsPaiseOrNotAtAll) {
  const QString bytes = QStringLiteral("0123456789 .-+,x\u00A0");
  std::mt19937 random(8413);
  for (int i = 0; i < 20000; ++i) {
    QString field;
    // The length is 0 to 9, so empty and too long fields come up too. Eight draws in ten give a
    // plain digit and the rest any character of the list, so both readable and unreadable fields
    // are frequent.
    for (int n = static_cast<int>(random() % 10); n > 0; --n) field += bytes[static_cast<qsizetype>(random() % 10 < 8 ? random() % 10 : random() % bytes.size())];
    const std::optional<core::Money> read = handlink::ParseAmount(field);
    static const QRegularExpression paise(QStringLiteral("^[0-9]{1,8}$"));
    if (!paise.match(field).hasMatch()) {
      EXPECT_FALSE(read) << field.toStdString();
      continue;
    }
    ASSERT_TRUE(read) << field.toStdString();
    // Scale / 100 is the raw value of one hundredth, so the comparison is in whole numbers and no
    // rounding can hide a difference.
    EXPECT_EQ(read->raw(), field.toLongLong() * (core::Money::Scale / 100)) << field.toStdString();
  }
}

TEST(RecordFields, ShortAndBcdDates) {
  EXPECT_EQ(handlink::ParseShortDate("05/03/24"), at(2024, 3, 5));
  // February 2024 has 29 days, so day 31 lies two days beyond it and becomes 2 March.
  EXPECT_EQ(handlink::ParseShortDate("31/02/24"), at(2024, 3, 2)) << "carried over";
  EXPECT_EQ(handlink::ParseShortDate("01/01/30"), at(2030, 1, 1));
  EXPECT_EQ(handlink::ParseShortDate(""), at(1899, 12, 30)) << "a blank field";
  // Each part needs exactly two digits: a single digit, a four-digit year, a letter or a sign
  // makes the whole date unreadable.
  for (const char* unreadable : {"ab/cd/ef", "5/3/24", "05/03/2024", "05/0x/24", "-5/03/24"})
    EXPECT_FALSE(handlink::ParseShortDate(unreadable)) << unreadable;

  // Day, month, year, a byte that DateAndTime skips, then hour and minute, two decimal digits to a
  // byte. The same bytes are read from other offsets below: from 4 they give the time alone, on
  // 30/12/1899, and from 3 the skipped 77 becomes the day.
  const QByteArray bytes("\x05\x03\x24\x77\x09\x30\x25\x61", 8);
  using handlink::BcdMode;
  EXPECT_EQ(handlink::ParseBcdDate(bytes, 0, BcdMode::DateAndTime), at(2024, 3, 5, QTime(9, 30)));
  EXPECT_EQ(handlink::ParseBcdDate(bytes, 0, BcdMode::Date), at(2024, 3, 5));
  EXPECT_EQ(handlink::ParseBcdDate(bytes, 4, BcdMode::Time), at(1899, 12, 30, QTime(9, 30)));
  // September has 30 days and October 31, so day 77 is 77 - 61 = 16 November. Days carry over like
  // this, while a time out of range is refused.
  EXPECT_EQ(handlink::ParseBcdDate(bytes, 3, BcdMode::Date), at(2030, 11, 16))
      << "day 77 of September 2030 carries over";
  EXPECT_FALSE(handlink::ParseBcdDate(bytes, 6, BcdMode::Time)) << "minute 61";
  EXPECT_FALSE(handlink::ParseBcdDate(bytes, 7, BcdMode::Time)) << "beyond the frame";
  EXPECT_FALSE(handlink::ParseBcdDate(QByteArray("\x1A\x01\x24", 3), 0, BcdMode::Date))
      << "not BCD";
}
