// What the export screen hands the export object from the engine's lists, on lists made in
// memory: which rows become records, with which values, and the progress reported per row.
#include <gtest/gtest.h>
#include <utility>
#include "Recordset.h"
#include "tally_handover.h"

using namespace accountreports;
using db::FieldType;

namespace {

using Fields = std::vector<std::pair<const char*, FieldType>>;

// Field order is the contract here: a row's values are matched to the fields by position, so a row
// has to list them in the order of the field table passed with it. With no rows the result is
// still a list with its columns defined, which is how the tests pass "no bills". The caller owns
// the list and hands it on by reference.
std::unique_ptr<db::Recordset> list(const Fields& fields, const std::vector<std::vector<QVariant>>& rows) {
  std::vector<db::FieldInfo> infos;
  for (const auto& [name, type] : fields) infos.push_back({QString::fromLatin1(name), type});
  auto set = std::make_unique<db::Recordset>(infos);
  for (const auto& row : rows) set->appendRow(row);
  return set;
}

// Puts a core::Money in the cell rather than a bare number, so that the cell's content agrees with
// the FieldType::Money its column declares. The argument counts Money's own units, the same ones
// the expectations build with fromUnits.
QVariant money(std::int64_t units) { return QVariant::fromValue(core::Money::fromUnits(units)); }

// Records every progress report as "n/N".
struct Progress {
  QStringList reports;
  // The returned function captures this, so the Progress object has to stay alive and in place
  // while the hand-over runs. The tests keep it as a local declared before the call.
  RowProgress callback() {
    return [this](int row, int rows) { reports << QStringLiteral("%1/%2").arg(row).arg(rows); };
  }
};

// line() below fills its row in exactly this order; adding or moving a field means changing both.
const Fields LineFields = {{"Mas_Sno", FieldType::Int},       {"VchType_Name", FieldType::Text},
                           {"Vch_Date", FieldType::Int},      {"Vch_No", FieldType::Text},
                           {"Vch_Remarks", FieldType::Text},  {"Led_Name", FieldType::Text},
                           {"Debit", FieldType::Money},       {"Credit", FieldType::Money},
                           {"RowNo", FieldType::Int}};

// Debit and credit are both given as positive numbers, with the unused side 0. The row number
// tells apart the lines of one voucher when bills are looked up; tests without bills leave it at 1
// for all their lines.
std::vector<QVariant> line(int mas, const char* type, int date, const char* no, const char* ledger, int debit,
                           int credit, int row = 1) {
  // The remark is built from the voucher key, so voucher 2 carries "note 2" and a narration taken
  // from a neighbouring voucher shows up as a wrong number.
  return {mas, QString::fromLatin1(type), date, QString::fromLatin1(no), QStringLiteral("note %1").arg(mas),
          QString::fromLatin1(ledger), money(debit), money(credit), row};
}

// The first three fields, date, voucher key and row number, tie a bill row to one voucher line.
// bill() below follows this order.
const Fields BillFields = {{"Vch_Date", FieldType::Int}, {"Mas_Sno", FieldType::Int},  {"RowNo", FieldType::Int},
                           {"AdjNo", FieldType::Int},    {"Ref_Name", FieldType::Text}, {"DueDays", FieldType::Int},
                           {"Amount", FieldType::Money}};

// Unlike line(), the amount is signed: -900 belongs to a line with a debit of 900, and 300 to one
// with a credit of 300.
std::vector<QVariant> bill(int date, int mas, int row, int adjNo, const char* name, int dueDays, int amount) {
  return {date, mas, row, adjNo, QString::fromLatin1(name), dueDays, money(amount)};
}

// A voucher's line bills as "ledger: name type amount days".
QStringList billsOf(const bookbridge::TallyVoucher& voucher) {
  QStringList found;
  // A line without bills adds nothing, so the result shows only the lines that carry some, in
  // voucher order. An empty bill name leaves two spaces in a row, as in "Customer A:  On Account
  // 100 0".
  for (const bookbridge::TallyVchLine& line : voucher.lines.items())
    for (const bookbridge::TallyBill& bill : line.bills)
      found << QStringLiteral("%1: %2 %3 %4 %5")
                   .arg(line.ledgerName, bill.name, bill.billType, bill.amount.toShortText())
                   .arg(bill.dueDays);
  return found;
}

}  // namespace

// Four vouchers in ten rows: a plain one, one that opens with a zero line, one made of zero lines
// alone and one with a zero line in the middle. Three vouchers come out with two lines each, since
// voucher 3 has nothing to hand over and "Memo" is dropped from the other two.
TEST(TallyHandover, VouchersAreRunsOfOneKeyHoldingOnlyTheirLinesWithAnAmount) {
  auto lines = list(LineFields, {
                                    line(1, "Receipt", 45400, "R1", "Cash", 500, 0),
                                    line(1, "Receipt", 45400, "R1", "Sales", 0, 500),
                                    // its first line without an amount: the header still comes from this voucher
                                    line(2, "Payment", 45401, "P1", "Memo", 0, 0),
                                    line(2, "Payment", 45401, "P1", "Rent", 100, 0),
                                    line(2, "Payment", 45401, "P1", "Cash", 0, 100),
                                    // no line with an amount: not handed over
                                    line(3, "Journal", 45402, "J1", "Rent", 0, 0),
                                    line(3, "Journal", 45402, "J1", "Cash", 0, 0),
                                    // a line without an amount between two that have one
                                    line(4, "Journal", 45403, "J2", "Capital", 0, 250),
                                    line(4, "Journal", 45403, "J2", "Memo", 0, 0),
                                    line(4, "Journal", 45403, "J2", "Cash", 250, 0),
                                });
  clsTallyVouchers vouchers;
  Progress progress;
  // The bills list has its columns but no rows, so the vouchers are built from the lines alone.
  auto noBills = list(BillFields, {});
  handOverVouchers(*lines, *noBills, vouchers, progress.callback());

  struct Expected {
    const char* type;
    int date;
    const char* no;
    int mas;
    // Ledger, signed amount, debit flag. A debit turns negative and a credit stays positive:
    // "Cash" with debit 500 becomes -500 with the flag true, "Sales" with credit 500 becomes 500
    // with it false.
    std::vector<std::tuple<const char*, std::int64_t, bool>> lines;
  };
  const Expected expected[] = {
      {"Receipt", 45400, "R1", 1, {{"Cash", -500, true}, {"Sales", 500, false}}},
      {"Payment", 45401, "P1", 2, {{"Rent", -100, true}, {"Cash", 100, false}}},
      {"Journal", 45403, "J2", 4, {{"Capital", 250, false}, {"Cash", -250, true}}},
  };
  // The sizes are asserted rather than expected, because the loops below index by the expected
  // count and would read past the end of a shorter result.
  ASSERT_EQ(vouchers.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyVoucher& voucher = vouchers.items()[i];
    SCOPED_TRACE(expected[i].no);
    EXPECT_EQ(voucher.vchType, QLatin1String(expected[i].type));
    EXPECT_EQ(voucher.date, expected[i].date);
    EXPECT_EQ(voucher.effectiveDate, expected[i].date);
    EXPECT_EQ(voucher.vchNo, QLatin1String(expected[i].no));
    // For voucher 2 this proves that the header belongs to the right run: its first row has no
    // amount, yet the narration must be "note 2", not "note 1".
    EXPECT_EQ(voucher.narration, QStringLiteral("note %1").arg(expected[i].mas));
    ASSERT_EQ(voucher.lines.items().size(), expected[i].lines.size());
    for (std::size_t j = 0; j < expected[i].lines.size(); ++j) {
      const auto& [ledger, amount, debit] = expected[i].lines[j];
      EXPECT_EQ(voucher.lines.items()[j].ledgerName, QLatin1String(ledger));
      EXPECT_EQ(voucher.lines.items()[j].amount, core::Money::fromUnits(amount));
      EXPECT_EQ(voucher.lines.items()[j].debit, debit);
    }
  }
  // Progress counts rows read, not vouchers or lines handed over: the zero lines and the whole of
  // voucher 3 are included, 2 + 3 + 2 + 3 = 10.
  EXPECT_EQ(progress.reports.size(), 10);
  EXPECT_EQ(progress.reports.front(), QStringLiteral("1/10"));
  EXPECT_EQ(progress.reports.back(), QStringLiteral("10/10"));
}

TEST(TallyHandover, AnEmptyOrFilteredOutListHandsOverNoVoucher) {
  auto lines = list(LineFields, {line(5, "Receipt", 45400, "R9", "Cash", 10, 0)});
  // The only row has key 5, so the filter leaves a list that holds a row but shows none. The
  // hand-over must go by the visible rows.
  lines->setFilter(QStringLiteral("Mas_Sno = 0"));
  clsTallyVouchers vouchers;
  Progress progress;
  auto noBills = list(BillFields, {});
  handOverVouchers(*lines, *noBills, vouchers, progress.callback());
  EXPECT_TRUE(vouchers.items().empty());
  // With no visible row the callback is not called at all, not even with "0/0".
  EXPECT_TRUE(progress.reports.isEmpty());
}

// Both lists run in the same order of date, voucher key and row number. Vouchers 2 and 3 share the
// date 45401 and the bill name INV9, so only the key keeps the 300 of the filtered voucher out of
// voucher 3, which must get 400 and 100.
TEST(TallyHandover, EachLineCarriesItsOwnBillRowsAndLinesLeftOutLeaveTheirsBehind) {
  auto lines = list(LineFields, {
                                    line(1, "Sales", 45400, "S1", "Customer A", 900, 0, 1),
                                    line(1, "Sales", 45400, "S1", "Sales", 0, 900, 2),
                                    // cancelled, filtered out below: its bill row is passed
                                    line(2, "Receipt", 45401, "R1", "Customer A", 0, 300, 1),
                                    line(2, "Receipt", 45401, "R1", "Cash", 300, 0, 2),
                                    line(3, "Receipt", 45401, "R2", "Cash", 500, 0, 1),
                                    line(3, "Receipt", 45401, "R2", "Customer A", 0, 500, 2),
                                    line(4, "Journal", 45402, "J1", "Rent", 70, 0, 1),
                                    line(4, "Journal", 45402, "J1", "Supplier B", 0, 70, 2),
                                });
  // Only the lines are filtered. The bills list still holds the row of voucher 2, which then has
  // no line to go to.
  lines->setFilter(QStringLiteral("Mas_Sno <> 2"));
  auto bills = list(BillFields, {
                                    bill(45400, 1, 1, 1, "INV9", 30, -900),
                                    bill(45401, 2, 1, 2, "INV9", 0, 300),
                                    bill(45401, 3, 2, 2, "INV9", 0, 400),
                                    bill(45401, 3, 2, 0, "", 0, 100),
                                    bill(45402, 4, 2, 1, "SB7", 15, 70),
                                });
  clsTallyVouchers vouchers;
  Progress progress;
  handOverVouchers(*lines, *bills, vouchers, progress.callback());
  ASSERT_EQ(vouchers.items().size(), 3u);
  // The bill type comes from AdjNo: 1 gives "New Ref", 2 "Agst Ref" and 0 "On Account". The
  // "Sales" line, row 2 of the same voucher, has no bill row and so does not appear.
  EXPECT_EQ(billsOf(vouchers.items()[0]), QStringList({"Customer A: INV9 New Ref -900 30"}));
  EXPECT_EQ(billsOf(vouchers.items()[1]),
            QStringList({"Customer A: INV9 Agst Ref 400 0", "Customer A:  On Account 100 0"}));
  EXPECT_EQ(billsOf(vouchers.items()[2]), QStringList({"Supplier B: SB7 New Ref 70 15"}));
}

// Nature decides both whether a group is handed over and which flags it gets. Nature 0 is skipped,
// which drops "Primary" itself and "Profit & Loss". For the others the expected flags equal the
// two bits of nature - 1: 1 gives neither, 2 the first, 3 the second, 4 both.
TEST(TallyHandover, GroupsOfANatureGoWithItsFlagsAndPrimaryAsNoParent) {
  auto groups = list({{"GrpNature", FieldType::Int},
                      {"Led_GrpName", FieldType::Text},
                      {"Led_GrpAlias", FieldType::Text},
                      {"Led_GrpUnderName", FieldType::Text},
                      {"AffectGP", FieldType::Bool}},
                     {{0, "Primary", "", "", false},
                      {1, "Capital Account", "CAP", "Primary", false},
                      {2, "Current Assets", "", "Primary", false},
                      {3, "Direct Expenses", "", "Primary", true},
                      {4, "Sales Accounts", "", "Primary", true},
                      {2, "Trade Debtors", "", "Sundry Debtors", false},
                      {0, "Profit & Loss", "", "Primary", false}});
  clsTallyGroups handed;
  Progress progress;
  handOverGroups(*groups, handed, progress.callback());
  const struct {
    const char* name;
    const char* parent;
    bool first, second, affectGp;
  } expected[] = {{"Capital Account", "", false, false, false}, {"Current Assets", "", true, false, false},
                  {"Direct Expenses", "", false, true, true},   {"Sales Accounts", "", true, true, true},
                  {"Trade Debtors", "Sundry Debtors", true, false, false}};
  ASSERT_EQ(handed.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyGroup& group = handed.items()[i];
    EXPECT_EQ(group.name, QLatin1String(expected[i].name));
    // "Primary" as the parent becomes an empty name, while another parent such as "Sundry Debtors"
    // is kept even though this list has no row for it.
    EXPECT_EQ(group.parent, QLatin1String(expected[i].parent)) << expected[i].name;
    EXPECT_EQ(group.firstFlag, expected[i].first) << expected[i].name;
    EXPECT_EQ(group.secondFlag, expected[i].second) << expected[i].name;
    EXPECT_EQ(group.affectGp, expected[i].affectGp) << expected[i].name;
  }
  EXPECT_EQ(handed.items()[0].alias, QStringLiteral("CAP"));
  // Rows of nature 0 still move the bar.
  EXPECT_EQ(progress.reports.size(), 7);
}

const Fields LedgerFields = {{"Led_Name", FieldType::Text}, {"Led_Alias", FieldType::Text},
                             {"Led_St", FieldType::Text},   {"Led_GrpName", FieldType::Text},
                             {"Led_Opn", FieldType::Money}, {"Sus_Opn", FieldType::Money},
                             {"Led_ByBill", FieldType::Bool}};
const Fields OpeningBillFields = {{"Led_Name", FieldType::Text}, {"Ref_Name", FieldType::Text},
                                  {"Bill_Date", FieldType::Int}, {"DueDays", FieldType::Int},
                                  {"Pending", FieldType::Money}};

// View 0 adds Sus_Opn to Led_Opn, so "Capital" opens with 100 + 50 = 150; view 1 takes Led_Opn
// alone, 100. "Round Off" has a null Sus_Opn, which must count as zero: its opening is -30 in both
// views.
TEST(TallyHandover, ALedgersOpeningFollowsTheBookView) {
  const std::vector<std::vector<QVariant>> rows = {
      {"Capital", "", "", "Capital Account", money(100), money(50), false},
      {"Round Off", "RO", "TIN 7", "Primary", money(-30), QVariant(), false}};
  for (const auto& [view, capital] : {std::pair{0, 150}, std::pair{1, 100}}) {
    // Lists, target and progress are made anew for each view, so the second pass does not add to
    // the two ledgers or the reports of the first.
    auto ledgers = list(LedgerFields, rows);
    auto bills = list(OpeningBillFields, {});
    clsTallyLedgers handed;
    Progress progress;
    handOverLedgers(*ledgers, *bills, view, handed, progress.callback());
    ASSERT_EQ(handed.items().size(), 2u);
    EXPECT_EQ(handed.items()[0].opening, core::Money::fromUnits(capital)) << "view " << view;
    EXPECT_EQ(handed.items()[0].parent, QStringLiteral("Capital Account"));
    EXPECT_EQ(handed.items()[1].opening, core::Money::fromUnits(-30)) << "view " << view;
    // The ledger's group "Primary" is turned into an empty parent, as it is for groups.
    EXPECT_EQ(handed.items()[1].parent, QString());
    EXPECT_EQ(handed.items()[1].alias, QStringLiteral("RO"));
    EXPECT_EQ(handed.items()[1].salesTaxNo, QStringLiteral("TIN 7"));
    EXPECT_EQ(progress.reports, QStringList({"1/2", "2/2"}));
  }
}

// Opening bills carry no key but the ledger name, and stand in the order of the ledgers. Whether a
// ledger takes them depends on Led_ByBill: "Customer A" gets its two, "Customer B" has the flag
// but no rows, and "Cash" has a row but not the flag.
TEST(TallyHandover, BillWiseLedgersTakeTheirOpeningBillsByName) {
  auto ledgers = list(LedgerFields, {{"Customer A", "", "", "Sundry Debtors", money(-1200), money(0), true},
                                     {"Customer B", "", "", "Sundry Debtors", money(0), money(0), true},
                                     {"Cash", "", "", "Cash-in-Hand", money(-40), money(0), false}});
  auto bills = list(OpeningBillFields, {{"Customer A", "INV1", 45000, 30, money(-1000)},
                                        {"Customer A", "INV2", 45010, 0, money(-200)},
                                        // a bill of a ledger no longer kept bill by bill
                                        {"Cash", "OLD", 44000, 0, money(-40)}});
  clsTallyLedgers handed;
  Progress progress;
  handOverLedgers(*ledgers, *bills, 0, handed, progress.callback());
  ASSERT_EQ(handed.items().size(), 3u);
  const bookbridge::TallyLedger& customer = handed.items()[0];
  EXPECT_TRUE(customer.billWise);
  // Asserted because the checks below index both bills.
  ASSERT_EQ(customer.openingBills.size(), 2u);
  EXPECT_EQ(customer.openingBills[0].name, QStringLiteral("INV1"));
  EXPECT_EQ(customer.openingBills[0].date, 45000);
  EXPECT_EQ(customer.openingBills[0].dueDays, 30);
  EXPECT_EQ(customer.openingBills[0].amount, core::Money::fromUnits(-1000));
  EXPECT_EQ(customer.openingBills[1].name, QStringLiteral("INV2"));
  EXPECT_TRUE(handed.items()[1].billWise);
  // No bills is a valid state for a bill-wise ledger; the flag stays set and the ledger is still
  // handed over.
  EXPECT_TRUE(handed.items()[1].openingBills.empty());
  EXPECT_FALSE(handed.items()[2].billWise);
  EXPECT_TRUE(handed.items()[2].openingBills.empty());
  EXPECT_EQ(progress.reports, QStringList({"1/3", "2/3", "3/3"}));
}

// NumMethod 0 gives "Automatic", 2 "None", and both 1 and 3 "Manual". A missing reference becomes
// "Journal" whether the cell holds an empty text, as for "Payment", or null, as for "Contra".
TEST(TallyHandover, VoucherTypesTakeTheirNumberingAndJournalForNoReference) {
  auto types = list({{"VchType_Name", FieldType::Text},
                     {"Short_Name", FieldType::Text},
                     {"VchType_Ref", FieldType::Text},
                     {"NumMethod", FieldType::Int},
                     {"Prefill", FieldType::Bool},
                     {"AllowDuplicate", FieldType::Bool}},
                    {{"Receipt", "Rcpt", "Receipt", 0, true, false},
                     {"Payment", "", "", 1, false, true},
                     {"Contra", "", QVariant(), 2, false, false},
                     {"Journal", "Jv", "Journal", 3, false, false}});
  clsTallyVchTypes handed;
  Progress progress;
  handOverVchTypes(*types, handed, progress.callback());
  const struct {
    const char* parent;
    const char* method;
    const char* beginning;
  } expected[] = {{"Receipt", "Automatic", "1"}, {"Journal", "Manual", ""}, {"Journal", "None", ""},
                  {"Journal", "Manual", ""}};
  ASSERT_EQ(handed.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyVchType& type = handed.items()[i];
    EXPECT_EQ(type.parent, QLatin1String(expected[i].parent)) << i;
    EXPECT_EQ(type.numberingMethod, QLatin1String(expected[i].method)) << i;
    // Only the automatic type gets a beginning number, "1"; the others leave it empty.
    EXPECT_EQ(type.beginningNumber, QLatin1String(expected[i].beginning)) << i;
  }
  EXPECT_EQ(handed.items()[0].shortName, QStringLiteral("Rcpt"));
  EXPECT_TRUE(handed.items()[0].prefill);
  EXPECT_TRUE(handed.items()[1].allowDuplicate);
}

// Exact halves go to the even neighbour: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, 1/200
// is 0.5 and gives 0, 3/200 is 1.5 and gives 2. Other values round to the nearest, so 40001/40002
// already shows 100 before the last row. A total of 0 gives 0 instead of dividing by it.
TEST(TallyHandover, TheBarsPercentRoundsHalvesToEven) {
  const struct {
    int n, total, percent;
  } cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 3, 33}, {2, 3, 67},   {1, 200, 0},
               {3, 200, 2}, {0, 5, 0}, {5, 5, 100}, {7, 0, 0}, {40001, 40002, 100}};
  for (const auto& c : cases) EXPECT_EQ(percentHalfEven(c.n, c.total), c.percent) << c.n << "/" << c.total;
}
