// The voucher list's rows: voucher, detail and remarks lines, the opening, the totals rounded
// halves to even and the closing balance.
#include <gtest/gtest.h>
#include <algorithm>
#include "ledger_voucher_rows.h"
#include "recordset_rows.h"

using namespace accountreports;
using accountreports_test::recordset;

namespace {

const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));
constexpr int Day = 45400;

struct Row {
  int mas;
  int totalRow;
  int rowOrd;
  QString ledger;
  QString debit;
  QString credit;
  QString remarks = {};
  QString particular = QStringLiteral("Ravi");
  int type = 5;
  int refNo = 0;
};

// As the engine sends them: a voucher's entry (RowOrd 0) carries its fields, a line on another
// ledger only its voucher's key, its ledger and amounts.
std::unique_ptr<db::Recordset> vouchers(const std::vector<Row>& rows) {
  std::vector<std::vector<QVariant>> values;
  for (const Row& r : rows) {
    if (r.rowOrd == 0)
      values.push_back({r.mas, Day, r.type, QStringLiteral("Journal"), QStringLiteral("J%1").arg(r.mas), r.refNo,
                        r.remarks, r.totalRow, r.rowOrd, r.particular, r.ledger, r.debit, r.credit});
    else
      values.push_back({r.mas, Day, {}, {}, {}, {}, {}, {}, r.rowOrd, {}, r.ledger, r.debit, r.credit});
  }
  return recordset({"Mas_Sno", "Vch_Date", "VchType_Sno", "VchType_Name", "Vch_No", "Ref_No", "Vch_Remarks",
                    "TotalRow", "RowOrd", "Particular", "Led_Name", "Debit", "Credit"},
                   values);
}

QStringList particulars(const LedgerVoucherRows& built) {
  QStringList out;
  for (const ReportRow& row : built.rows) out << row.cell(5) + u'|' + row.cell(8) + u'|' + row.cell(9);
  return out;
}

}  // namespace

TEST(LedgerVoucherRows, VoucherWithSeveralOtherLedgersShowsItsDetailsAndCountsOnce) {
  auto set = vouchers({{1, 3, 0, "Bank", "0", "300", "rent and power", "(as per details)"},
                       {1, 3, 1, "Rent", "200", "0", "rent and power"},
                       {1, 3, 2, "Power", "100", "0", "rent and power"}});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, {}, Mask);
  EXPECT_EQ(particulars(built), (QStringList{"(as per details)||300.00", "    Rent - 200.00 Dr||", "    Power - 100.00 Dr||",
                                             "    rent and power||", "Current Total||300.00",
                                             "Closing Balance||300.00"}));
  EXPECT_EQ(built.vouchers, 1);
  EXPECT_EQ(built.rows[0].cell(4), dayText(Day));
  EXPECT_TRUE(built.rows[1].cell(4).isEmpty());
  EXPECT_EQ(built.rows[0].cells.mid(0, 3), (QStringList{"5", "1", "0"}));
  for (int row : {1, 2, 3})  // detail and remarks lines are marked as the voucher's further rows
    EXPECT_EQ(built.rows[row].cells.mid(0, 3), (QStringList{ContinuedRowMark, "", ""})) << row;
  const CellLook* remarks = built.rows[3].look(5);
  ASSERT_TRUE(remarks);
  EXPECT_TRUE(*remarks->italic);
  EXPECT_EQ(*remarks->color, Blue);
}

TEST(LedgerVoucherRows, TwoRowVoucherShowsItsParticularAndBlankNarrationGivesNoLine) {
  // A voucher with one other ledger comes as its entry alone; one wholly on the ledger (a
  // contra between two cash ledgers of a group) has no other line to bring its narration.
  auto set = vouchers({{1, 2, 0, "Bank", "50", "20", "  ", "Sales"}, {2, 2, 0, "Bank", "10", "0", "cash sale", "Sales"},
                       {3, 1, 0, "Cash", "0", "0", "moved", "Cash"}});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, {}, Mask);
  // A row carrying both a debit and a credit shows and totals only the debit.
  EXPECT_EQ(particulars(built), (QStringList{"Sales|50.00|", "Sales|10.00|", "    cash sale||", "Cash||",
                                             "Current Total|60.00|", "Closing Balance|60.00|"}));
  EXPECT_EQ(built.vouchers, 3);
}

TEST(LedgerVoucherRows, UnreadableEntryIsReportedAndSkippedWithItsLines) {
  auto set = vouchers({{1, 3, 0, "Bank", "fifty", "0", "", "(as per details)"},
                       {1, 3, 1, "Rent", "0", "30"},
                       {1, 3, 2, "Power", "0", "20"},
                       {2, 2, 0, "Bank", "10", "0", "", "Sales"}});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, {}, Mask);
  EXPECT_FALSE(built.fault.isEmpty());
  EXPECT_EQ(particulars(built), (QStringList{"Sales|10.00|", "Current Total|10.00|", "Closing Balance|10.00|"}));
  EXPECT_EQ(built.vouchers, 1);
}

TEST(LedgerVoucherRows, BookReadInPiecesLaysTheSameRowsAsTheWholeBook) {
  // Vouchers running on from one piece into the next: the detail lines, the narration after the
  // last of them and the totals must not break at a piece's end.
  const std::vector<Row> all = {{1, 3, 0, "Bank", "0", "300", "rent and power", "(as per details)"},
                                {1, 3, 1, "Rent", "200", "0"},
                                {1, 3, 2, "Power", "100", "0"},
                                {2, 2, 0, "Bank", "10", "0", "cash sale", "Sales"},
                                {3, 4, 0, "Bank", "75", "0", "", "(as per details)", 13, 41},
                                {3, 4, 1, "Ravi", "0", "60"},
                                {3, 4, 2, "Interest", "0", "10"},
                                {3, 4, 3, "Fees", "0", "5"}};
  const core::Money opening = core::Money::fromUnits(40);
  const LedgerVoucherRows whole = ledgerVoucherRows(*vouchers(all), opening, Mask);
  for (const size_t size : {size_t{1}, size_t{2}, size_t{3}}) {
    SCOPED_TRACE(testing::Message() << "pieces of " << size);
    std::vector<ReportRow> laid;
    LedgerVoucherLayer layer(Mask, [&laid](const ReportRow& row) { laid.push_back(row); });
    for (size_t first = 0; first < all.size(); first += size) {
      const auto part = vouchers(std::vector<Row>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                  all.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, all.size()))));
      layer.add(*part);
    }
    const LedgerVoucherRows rest = layer.finish(opening);
    EXPECT_EQ(accountreports_test::cellsOf(laid), accountreports_test::cellsOf(whole.rows));
    EXPECT_EQ(rest.vouchers, whole.vouchers);
    EXPECT_EQ(rest.closing, whole.closing);
  }
  // the three vouchers' 4, 2 and 4 lines, then Opening Balance, Current Total and Closing Balance
  EXPECT_EQ(whole.rows.size(), 13u);
}

TEST(LedgerVoucherRows, TotalsAddAmountsRoundedHalvesToEven) {
  auto set = vouchers({{1, 1, 0, "Bank", "10.125", "0"}, {2, 1, 0, "Bank", "10.135", "0"}});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, {}, Mask);
  EXPECT_EQ(built.closing, -core::Money::parse(QStringLiteral("20.26")).value());
}

TEST(LedgerVoucherRows, OpeningDebitWithoutVouchers) {
  auto set = vouchers({});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, core::Money::fromUnits(-500), Mask);
  EXPECT_EQ(particulars(built),
            (QStringList{"Opening Balance |500.00|", "Current Total||", "Closing Balance|500.00|"}));
  for (const ReportRow& row : built.rows)
    for (int col : {5, 8, 9}) EXPECT_TRUE(row.look(col) && *row.look(col)->bold);
  auto none = vouchers({});
  const LedgerVoucherRows empty = ledgerVoucherRows(*none, {}, Mask);
  EXPECT_EQ(particulars(empty), (QStringList{"Current Total||", "Closing Balance||0.00"}));
  EXPECT_EQ(empty.vouchers, 0);
}
