// The receipt line of the simulator folder: what the machine writes reads back as the same
// receipt, and a line that does not hold a readable receipt is refused with its reason.
#include <gtest/gtest.h>
#include "sim_fields.h"
#include "sim_folder.h"

namespace batchlink {
namespace {

// Fills the fields with values at the edges of what the line can carry, then compares the whole
// receipt. The bill number keeps its leading zeros and the loan key its leading blanks, because
// text fields are neither trimmed nor read as numbers.
TEST(BatchReceiptLineTest, EveryFieldReadsBackAsWritten) {
  clsBatchReceipt r =
      testing::receipt(QStringLiteral("00042"), QStringLiteral("  17x"), 1500, 70001);
  r.BillPrefix = QStringLiteral("A\\B\tC");
  r.ExtraText1 = QStringLiteral("line\r\none \"quoted\" & <tag>");
  r.ExtraText2 = QStringLiteral("ஊர் நகர்");
  r.DefaultAmount = core::Money::fromRaw(-125);  // -0.0125
  // As raw ten-thousandths this is 92233720368.5477, which has to survive being written as decimal
  // text and parsed again.
  r.LessAmount = core::Money::fromRaw(922337203685477LL);
  r.ExtraValue4 = core::Money::fromUnits(-3);
  // Both ends of the qint32 range must be accepted; parseWholeNumber refuses only what lies beyond
  // them.
  r.ExtraNumber1 = INT32_MIN;
  r.ExtraNumber2 = INT32_MAX;
  r.ReceiptTime = basekit::dateValue(QDate(2026, 2, 28), QTime(23, 59, 58));

  QString reason;
  const QString line = receiptLine(r);
  // A raw line break inside a field would cut the record in two when the store is read line by
  // line.
  EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
  const std::optional<clsBatchReceipt> back = parseReceiptLine(line, reason);
  ASSERT_TRUE(back) << reason.toStdString();
  EXPECT_EQ(*back, r);
}

// The line has exactly the 8 required fields, so all eight extras come from the defaults in
// parseReceiptLine.
TEST(BatchReceiptLineTest, ExtrasLeftOffReadAsEmptyAndZero) {
  QString reason;
  const auto r =
      parseReceiptLine(QStringLiteral("R\t7\t12\t250.5\t0\t10\t4\t01/06/2026 08:05:00"), reason);
  ASSERT_TRUE(r) << reason.toStdString();
  EXPECT_EQ(r->LoanKey, QStringLiteral("12"));
  // 250.5 is 2505000 ten-thousandths, so the fraction is kept exactly.
  EXPECT_EQ(r->CollectedAmount, core::Money::fromRaw(2505000));
  EXPECT_EQ(r->LessAmount, core::Money::fromUnits(10));
  EXPECT_EQ(r->AgentNumber, 4);
  EXPECT_EQ(r->ReceiptTime, basekit::dateValue(QDate(2026, 6, 1), QTime(8, 5)));
  EXPECT_TRUE(r->ExtraText1.isEmpty());
  EXPECT_TRUE(r->ExtraValue3.isZero());
  EXPECT_EQ(r->ExtraNumber2, 0);
}

TEST(BatchReceiptLineTest, UnreadableLinesAreRefusedWithTheirReason) {
  // Holds just the required fields, so a case can append extras to it or spoil its last field, the
  // time.
  const QString good = QStringLiteral("R\t7\t12\t250\t0\t0\t4\t01/06/2026 08:05:00");
  struct Case {
    QString line;
    const char* reason;
  };
  // Each case is readable except for one thing, so the reason is certain. The second appends nine
  // fields to eight and gets 17; 1.23456 has one decimal more than ten-thousandths can hold;
  // 2147483648 is one above INT32_MAX; 31/02/2026 has the right shape but is no date. The case
  // ending in "z" has exactly 16 fields, so it passes the count and fails on the last number.
  const Case cases[] = {
      {QStringLiteral("R\t7\t12\t250\t0\t0\t4"), "7 fields, 8 to 16 expected.."},
      {good + QStringLiteral("\ta\tb\t0\t0\t0\t0\t0\t0\textra"), "17 fields, 8 to 16 expected.."},
      {QStringLiteral("R\t7\t12\tabc\t0\t0\t4\t01/06/2026 08:05:00"), "Invalid Collected Amount.."},
      {QStringLiteral("R\t7\t12\t1.23456\t0\t0\t4\t01/06/2026 08:05:00"),
       "Invalid Collected Amount.."},
      {QStringLiteral("R\t7\t12\t 5\t0\t0\t4\t01/06/2026 08:05:00"), "Invalid Collected Amount.."},
      {QStringLiteral("R\t7\t12\t99999999999999999999\t0\t0\t4\t01/06/2026 08:05:00"),
       "Invalid Collected Amount.."},
      {QStringLiteral("R\t7\t12\t5\t\t0\t4\t01/06/2026 08:05:00"), "Invalid Default Amount.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\tx\t01/06/2026 08:05:00"), "Invalid Agent Number.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\t2147483648\t01/06/2026 08:05:00"),
       "Invalid Agent Number.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\t4.0\t01/06/2026 08:05:00"), "Invalid Agent Number.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\t4\t31/02/2026 08:05:00"), "Invalid Receipt Time.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\t4\t01/06/2026"), "Invalid Receipt Time.."},
      {QStringLiteral("R\t7\t12\t5\t0\t0\t4\t01/06/2026 25:00:00"), "Invalid Receipt Time.."},
      {good + QStringLiteral("\t\t\t0\t0\t0\t0\t0\tz"), "Invalid Extra Number 2.."},
      {QStringLiteral("R\\q\t7\t12\t5\t0\t0\t4\t01/06/2026 08:05:00"),
       "Invalid escape in field 1.."},
      {good + QStringLiteral("\\"), "Invalid escape in field 8.."},
      {QStringLiteral("R\t%1\t12\t5\t0\t0\t4\t01/06/2026 08:05:00")
           .arg(QString(65, QLatin1Char('9'))),
       "Bill Number longer than 64 characters.."},
  };
  for (const Case& c : cases) {
    // A new reason for each case, so a text left by the case before cannot satisfy the check.
    QString reason;
    EXPECT_FALSE(parseReceiptLine(c.line, reason)) << c.line.toStdString();
    EXPECT_EQ(reason.toStdString(), c.reason) << c.line.toStdString();
  }
}

}  // namespace
}  // namespace batchlink
