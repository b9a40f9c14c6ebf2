// The day book's rows from voucher lines: opening, line, narration, blank and closing rows, the
// balance carried from date to date and the cash lines left out.
#include <gtest/gtest.h>
#include "day_book_rows.h"
#include "recordset_rows.h"
#include "report_texts.h"

using namespace accountreports;
using accountreports_test::recordset;

namespace {

// Two consecutive dates, so a list can run from one day into the next. Group numbers other than
// Cash, such as 26, 30 and 31, make a line count as off cash.
constexpr int Day1 = 45400;
constexpr int Day2 = 45401;
constexpr int Cash = CashGroup;
constexpr int Debtors = 26;

// One voucher line as a test writes it. Lines with the same mas make up one voucher. The amounts
// are text, so a test can also pass one that does not parse. The members from remark on have
// defaults, so most tests can stop after the debit.
struct Line {
  int mas;
  int date;
  QString ledger;
  int group;
  QString credit;
  QString debit;
  QString remark = {};
  QString narration = {};
  bool cancelled = false;
  int refNo = 0;
};

// Builds the recordset that the day book reads, deriving the texts a test does not give. A line
// with mas 7 and group 26 gets the number "R7" and the group name "Group 26", and every line has
// the type "Rcpt".
std::unique_ptr<db::Recordset> lines(const std::vector<Line>& ls) {
  std::vector<std::vector<QVariant>> rows;
  for (const Line& l : ls)
    rows.push_back({l.mas, l.date, 1, QStringLiteral("Rcpt"), QStringLiteral("R%1").arg(l.mas), l.refNo, l.ledger,
                    l.group, QStringLiteral("Group %1").arg(l.group), l.remark, l.narration, l.credit, l.debit,
                    l.cancelled ? 1 : 0});
  // These fourteen names stand in the same order as the fourteen values pushed above. A column
  // added to one list must be added at the same place in the other.
  return recordset({"Mas_Sno", "Vch_Date", "VchType_Sno", "Short_Name", "Vch_No", "Ref_No", "Led_Name", "Led_Grpsno",
                    "Led_GrpName", "IndRemarks", "Vch_Remarks", "Credit", "Debit", "Vch_Cancel"},
                   rows);
}

// The four rows that end a date, in the form shortRows gives: a rule, the date's totals, a rule
// and the balance. An empty argument means that the cell must be blank, not "0.00".
QStringList closingBlock(const QString& credits, const QString& debits, const QString& balanceCr,
                         const QString& balanceDr) {
  const QString rule(19, u'-');
  return {QStringLiteral("|%1|%2").arg(rule, rule), QStringLiteral("|%1|%2").arg(credits, debits),
          QStringLiteral("|%1|%2").arg(rule, rule), QStringLiteral("Closing Balance|%1|%2").arg(balanceCr, balanceDr)};
}

// Cells 4, 7 and 8 of each row, the particulars and the two amounts.
QStringList shortRows(const DayBookRows& built) {
  QStringList out;
  // A wholly blank row comes out as "||", which is how the expected lists below write it.
  for (const ReportRow& row : built.rows) out << row.cell(4) + u'|' + row.cell(7) + u'|' + row.cell(8);
  return out;
}

}  // namespace

TEST(DayBookRows, EmptyPeriodGivesTheClosingBlockAloneAndTheNarrationRowWithRemarks) {
  auto none = lines({});
  // The last two arguments are the grouped view and the remarks, in that order.
  const DayBookRows withRemarks = dayBookRows(*none, {}, false, true);
  // The extra row is a narration with no text, just its indent of two spaces. A zero balance shows
  // as "0.00" under credit, with debit left blank.
  EXPECT_EQ(shortRows(withRemarks), QStringList{QStringLiteral("  ||")} + closingBlock("", "", "0.00", ""));
  EXPECT_EQ(withRemarks.vouchers, 0);
  const DayBookRows without = dayBookRows(*none, {}, false, false);
  EXPECT_EQ(shortRows(without), closingBlock("", "", "0.00", ""));
}

TEST(DayBookRows, TheCashBalanceStandsOnItsOwnSideAndCountsIntoNoTotal) {
  // The opening total is the cash's credit less its debit: -500 is cash in hand, a debit.
  struct Case {
    int opening;
    QString credit, debit;
  };
  for (const Case& c : {Case{-500, "", "500.00"}, Case{500, "500.00", ""}}) {
    auto none = lines({});
    const DayBookRows built = dayBookRows(*none, core::Money::fromUnits(c.opening), false, false);
    // The opening row and the four rows of the closing block.
    ASSERT_EQ(built.rows.size(), 5u);
    // The tabs separate the cells: four put the text in cell 4, and three more lead to the amounts
    // in cells 7 and 8. The space after "Balance" belongs to the text.
    EXPECT_EQ(built.rows[0].text(), QStringLiteral("\t\t\t\tOpening Balance \t\t\t%1\t%2").arg(c.credit, c.debit));
    for (int col : {4, 7, 8}) EXPECT_TRUE(built.rows[0].look(col) && *built.rows[0].look(col)->bold);
    // The totals stay blank although there is an opening, while the closing balance repeats it on
    // the same side.
    EXPECT_EQ(shortRows(built).mid(1), closingBlock("", "", c.credit, c.debit)) << c.opening;
  }
}

// The cash lines are not shown; the balance moves by the lines against them. From -500, Ravi's
// credit of 1000 gives -1500, shown as 1500.00 debit, and the rent's debit of 300 then gives
// -1200. The totals start afresh on each date, so the second shows only 300.00.
TEST(DayBookRows, CashReceivedAndPaidMoveTheDebitBalanceCarriedIntoTheNextDate) {
  auto list = lines({{1, Day1, "Cash", Cash, "0", "1000"},
                     {1, Day1, "Ravi", Debtors, "1000", "0"},
                     {2, Day2, "Rent", 30, "0", "300"},
                     {2, Day2, "Cash", Cash, "300", "0"}});
  const DayBookRows built = dayBookRows(*list, core::Money::fromUnits(-500), false, false);
  const QStringList expected = QStringList{"Opening Balance ||500.00", "||", "Ravi|1000.00|"} +
                               closingBlock("1000.00", "", "", "1500.00") + QStringList{"||", "Rent||300.00"} +
                               closingBlock("", "300.00", "", "1200.00");
  EXPECT_EQ(shortRows(built), expected);
  EXPECT_EQ(built.vouchers, 2);
}

// From a zero opening, 200 in and 700 out leave 500 under credit. The next date's 100 in and 100
// out leave that balance as it is.
TEST(DayBookRows, MorePaidThanHeldClosesUnderCreditAndCarriesIt) {
  auto list = lines({{1, Day1, "Ravi", Debtors, "200", "0"},
                     {1, Day1, "Rent", 30, "0", "700"},
                     {2, Day2, "Ravi", Debtors, "100", "0"},
                     {2, Day2, "Sales", 31, "0", "100"}});
  const DayBookRows built = dayBookRows(*list, {}, false, false);
  const QStringList rows = shortRows(built);
  // No opening row is laid for a zero opening, so row 0 is the blank row and rows 1 and 2 are the
  // lines. The first closing block is rows 3 to 6, and the second date repeats the pattern from
  // row 7.
  EXPECT_EQ(rows.mid(3, 4), closingBlock("200.00", "700.00", "500.00", ""));
  EXPECT_EQ(rows.mid(10, 4), closingBlock("100.00", "100.00", "500.00", ""));
}

// Both lines are in the cash group, so the voucher has no line left to show and the result equals
// that of an empty period.
TEST(DayBookRows, ContraBetweenCashLedgersIsLeftOutAndNotCounted) {
  auto list = lines({{1, Day1, "Cash", Cash, "100", "0"}, {1, Day1, "Petty Cash", Cash, "0", "100"}});
  const DayBookRows built = dayBookRows(*list, {}, false, false);
  EXPECT_EQ(built.vouchers, 0);
  EXPECT_EQ(shortRows(built), closingBlock("", "", "0.00", ""));
}

TEST(DayBookRows, DateTypeAndNumberStandOnTheFirstLineOnly) {
  auto list = lines({{7, Day1, "Ravi", Debtors, "50", "0", "", "first", false, 0},
                     {7, Day1, "Rent", 30, "0", "50", "", "first"},
                     {8, Day1, "Ravi", Debtors, "20", "0"},
                     {8, Day1, "Rent", 30, "0", "20"}});
  const DayBookRows built = dayBookRows(*list, {}, false, false);
  ASSERT_GE(built.rows.size(), 5u);
  EXPECT_EQ(built.rows[1].cells.mid(0, 7),
            (QStringList{"1", "7", "0", dayText(Day1), "Ravi", "Rcpt", "R7"}));
  // A further line is marked as such; the keys stand on the voucher's first line only.
  EXPECT_EQ(built.rows[2].cells.mid(0, 7), (QStringList{ContinuedRowMark, "", "", "", "Rent", "", ""}));
  // The first voucher's narration keeps the second from getting a blank row with remarks off.
  EXPECT_EQ(built.rows[3].cells.mid(0, 7), (QStringList{"1", "8", "0", "", "Ravi", "Rcpt", "R8"}));
}

// A remark of spaces only counts as none, so Rent gets no brackets. The second voucher has no
// narration and therefore adds no narration row.
TEST(DayBookRows, RemarksInBracketsNarrationRowsAndTheGroupedView) {
  auto list = lines({{1, Day1, "Ravi", Debtors, "50", "0", "bill 4", "paid in full"},
                     {1, Day1, "Rent", 30, "0", "50", "   ", "paid in full"},
                     {2, Day1, "Ravi", Debtors, "10", "0"},
                     {2, Day1, "Sales", 31, "0", "10"}});
  const DayBookRows normal = dayBookRows(*list, {}, false, true);
  const QStringList rows = shortRows(normal);
  EXPECT_EQ(rows.mid(0, 5), (QStringList{"||", "Ravi  [bill 4]|50.00|", "Rent||50.00", "  paid in full||",
                                         "Ravi|10.00|"}));
  // Row 3 is the first voucher's narration, after the blank row and its two lines.
  const CellLook* narration = normal.rows[3].look(4);
  ASSERT_TRUE(narration);
  EXPECT_EQ(*narration->color, Blue);
  EXPECT_FALSE(*narration->bold);
  const DayBookRows grouped = dayBookRows(*list, {}, true, false);
  EXPECT_EQ(grouped.rows[1].cell(4), QStringLiteral("Group 26"));
  EXPECT_EQ(grouped.rows[2].cell(4), QStringLiteral("Group 30"));
}

TEST(DayBookRows, NormalViewLeavesCancelledVouchersOutTheGroupedViewListsWhatItGets) {
  auto list = lines({{1, Day1, "Ravi", Debtors, "50", "0", "", "", true}, {1, Day1, "Rent", 30, "0", "50", "", "", true},
                     {2, Day1, "Ravi", Debtors, "10", "0"}, {2, Day1, "Sales", 31, "0", "10"}});
  // Both calls read the same recordset, so each must go through it from its first record.
  EXPECT_EQ(dayBookRows(*list, {}, false, false).vouchers, 1);
  EXPECT_EQ(dayBookRows(*list, {}, true, false).vouchers, 2);
}

// The amount "fifty" cannot be read, so voucher 1 drops out and sets the fault text, while voucher
// 2 is still laid and counted.
TEST(DayBookRows, UnreadableRecordIsReportedAndSkipped) {
  auto list = lines({{1, Day1, "Ravi", Debtors, "fifty", "0"}, {2, Day1, "Sales", 31, "0", "10"}});
  const DayBookRows built = dayBookRows(*list, {}, false, false);
  EXPECT_FALSE(built.fault.isEmpty());
  EXPECT_EQ(built.vouchers, 1);
}

TEST(DayBookRows, ListReadInPiecesLaysTheSameRowsAsTheWholeList) {
  // Vouchers and dates running on from one piece into the next: the narration, the date's
  // closing block and the balance carried must not break at a piece's end.
  const std::vector<Line> all = {{1, Day1, "Ravi", Debtors, "50", "0", "bill 4", "paid in full"},
                                 {1, Day1, "Rent", 30, "0", "50", "", "paid in full"},
                                 {2, Day1, "Cash", Cash, "0", "10"},
                                 {2, Day1, "Sales", 31, "0", "10", "", "", true},
                                 {3, Day2, "Ravi", Debtors, "25", "0", "", "second day"},
                                 {3, Day2, "Sales", 31, "0", "25", "", "second day"},
                                 {4, Day2, "Rent", 30, "0", "5"}};
  const core::Money opening = core::Money::fromUnits(-100);
  for (const bool grouped : {false, true}) {
    const DayBookRows whole = dayBookRows(*lines(all), opening, grouped, true);
    // With seven lines, size 1 ends a piece after every line, size 2 ends pieces exactly between
    // vouchers, and size 3 cuts voucher 2 in half.
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}}) {
      SCOPED_TRACE(testing::Message() << "grouped " << grouped << ", pieces of " << size);
      std::vector<ReportRow> laid;
      DayBookLayer layer(opening, grouped, true, [&laid](const ReportRow& row) { laid.push_back(row); });
      for (size_t first = 0; first < all.size(); first += size) {
        // The last piece may be short: with size 2 it starts at 6, and the minimum of 8 and 7 ends
        // it at the list's end.
        const auto part = lines(std::vector<Line>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                  all.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, all.size()))));
        // The piece is destroyed at the end of each pass, so whatever the layer carries over must
        // not point into it.
        layer.add(*part);
      }
      // Must follow the last piece, since only then is it known that the last voucher and date
      // have ended. The rows are compared after this call for that reason.
      const DayBookRows rest = layer.finish();
      EXPECT_EQ(accountreports_test::cellsOf(laid), accountreports_test::cellsOf(whole.rows));
      // A voucher cut across two pieces must still count once.
      EXPECT_EQ(rest.vouchers, whole.vouchers);
    }
  }
}
