// The voucher list's rows: voucher, detail and remarks lines, the opening, the totals rounded
// halves to even and the closing balance.
#include <gtest/gtest.h>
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

std::unique_ptr<db::Recordset> vouchers(const std::vector<Row>& rows) {
  std::vector<std::vector<QVariant>> values;
  for (const Row& r : rows)
    values.push_back({r.mas, Day, r.type, QStringLiteral("Journal"), QStringLiteral("J%1").arg(r.mas), r.refNo,
                      r.remarks, r.totalRow, r.rowOrd, r.particular, r.ledger, r.debit, r.credit});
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
  EXPECT_EQ(built.rows[1].cell(1), QStringLiteral("1"));  // detail lines carry the voucher's keys
  const CellLook* remarks = built.rows[3].look(5);
  ASSERT_TRUE(remarks);
  EXPECT_TRUE(*remarks->italic);
  EXPECT_EQ(*remarks->color, Blue);
}

TEST(LedgerVoucherRows, TwoRowVoucherShowsItsParticularAndBlankNarrationGivesNoLine) {
  auto set = vouchers({{1, 2, 0, "Bank", "50", "20", "  ", "Sales"}, {1, 2, 1, "Sales", "0", "30", "  ", "Sales"},
                       {2, 2, 0, "Bank", "10", "0", "cash sale", "Sales"},
                       {2, 2, 1, "Sales", "0", "10", "cash sale", "Sales"}});
  const LedgerVoucherRows built = ledgerVoucherRows(*set, {}, Mask);
  // A row carrying both a debit and a credit shows and totals only the debit.
  EXPECT_EQ(particulars(built), (QStringList{"Sales|50.00|", "Sales|10.00|", "    cash sale||",
                                             "Current Total|60.00|", "Closing Balance|60.00|"}));
  EXPECT_EQ(built.vouchers, 2);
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
