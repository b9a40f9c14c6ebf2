// The bill-wise and group outstanding rows: fixed amount texts, "On Account" bills, entry lines
// and separators, overdue days, indentation, the level total and the expansion in place.
#include <gtest/gtest.h>
#include "outstanding_group_rows.h"
#include "outstanding_ledger_rows.h"
#include "recordset_rows.h"
#include "report_texts.h"

using namespace accountreports;
using accountreports_test::recordset;

namespace {

// The day number up to which overdue days are counted; the bills' and entries' dates below lie
// shortly before it.
constexpr int AsOn = 45010;

// One record of the outstanding query, either a bill or an entry under it. An entry carries its
// bill's refSno in both grp and refSno, as {57, 57, ...} does under bill 57. The dates are day
// numbers, and 0 stands for no date.
struct Bill {
  QVariant grp;  // null for a bill row
  int refSno;
  QString refName;
  QString amount;
  int dueDate = 0;
  int masSno = 0;
  int vchType = 0;
  int refNo = 0;
  int entryDate = 0;
};

// Ledger 9, its name, the voucher date, the 15 due days and the voucher type name are the same in
// all records. OpnAmt and Amount both take the one amount given.
std::unique_ptr<db::Recordset> bills(const std::vector<Bill>& rows) {
  std::vector<std::vector<QVariant>> values;
  for (const Bill& b : rows)
    values.push_back({b.grp, b.refSno, 9, QStringLiteral("Ravi Traders"), 44990, b.refName, b.amount, b.amount, 15,
                      b.dueDate, b.masSno, b.vchType, QStringLiteral("Sales"), b.refNo, b.entryDate});
  return recordset({"Grp", "Ref_Sno", "Led_Sno", "Led_Name", "Vch_Date", "Ref_Name", "OpnAmt", "Amount", "DueDays",
                    "Due_Date", "Mas_Sno", "VchType_Sno", "VchType_Name", "RefNo", "Entry_Date"},
                   values);
}

// Records come in tree order, a group followed by what lies under it, with Level giving the depth
// and IsGrp the text "True" or "False".
std::unique_ptr<db::Recordset> groups(const std::vector<std::vector<QVariant>>& rows) {
  return recordset({"Level", "Sno", "Name", "IsGrp", "Debit", "Credit"}, rows);
}

}  // namespace

TEST(OutstandingTexts, FixedBalanceTexts) {
  struct Case {
    const char* amount;
    const char* text;
  };
  for (const Case& c : {Case{"0", ""}, Case{"-2500.7", "2500.70 Dr"}, Case{"2500.7", "2500.70 Cr"},
                        Case{"8765.432", "8765.43 Cr"}, Case{"-150000", "150000.00 Dr"}})
    EXPECT_EQ(balanceText(core::Money::parse(QString::fromLatin1(c.amount)).value(), fixedLook()),
              QString::fromLatin1(c.text))
        << c.amount;
}

TEST(OutstandingLedgerRows, OnAccountBillsAndTheDescriptionByView) {
  // Reference 1 stands for payments on account, so its own name is ignored. The other bill's name
  // is cut to ten characters, from INV-2024-000123 to INV-2024-0.
  auto set = bills({{{}, 1, "ignored name", "-100"}, {{}, 57, "INV-2024-000123", "250"}});
  const OutstandingLedgerRows one = outstandingLedgerRows(*set, AsOn, 0, false);
  ASSERT_EQ(one.rows.size(), 2u);
  EXPECT_EQ(one.rows[0].cell(6), QStringLiteral("On Account"));
  EXPECT_EQ(*one.rows[0].look(6)->color, Blue);
  EXPECT_EQ(one.rows[1].cell(6), QStringLiteral("INV-2024-0"));
  EXPECT_TRUE(one.rows[1].cell(7).isEmpty());
  EXPECT_EQ(one.rows[1].cell(8), QStringLiteral("250.00 Cr"));
  EXPECT_EQ(one.bills, 2);
  // A debit of 100 against a credit of 250 leaves 150 in credit.
  EXPECT_EQ(one.total, core::Money::fromUnits(150));
  set = bills({{{}, 57, "INV-1", "250"}});
  // The same ledger name that stayed out of cell 7 for kind 0 is shown there for kind 1.
  EXPECT_EQ(outstandingLedgerRows(*set, AsOn, 1, false).rows[0].cell(7), QStringLiteral("Ravi Traders"));
}

// Bill 57 and its two entries take rows 0 to 2, a blank row follows, and bill 58 with its entry
// takes rows 4 and 5.
TEST(OutstandingLedgerRows, DetailedViewSeparatesBillsAndCountsBillRowsOnly) {
  auto set = bills({{{}, 57, "INV-1", "-300"},
                    {57, 57, "", "-500", 0, 11, 10, 0, 45000},
                    {57, 57, "", "200", 0, 12, 13, 4, 45005},
                    {{}, 58, "INV-2", "-50"},
                    {58, 58, "", "-50", 0, 13, 8, 0, 0}});
  const OutstandingLedgerRows built = outstandingLedgerRows(*set, AsOn, 0, true);
  ASSERT_EQ(built.rows.size(), 6u);
  EXPECT_TRUE(built.rows[3].text().remove(u'\t').isEmpty());
  EXPECT_EQ(built.rows[1].cell(7), QStringLiteral(" ") + dayText(45000) + QStringLiteral("  Sales"));
  // This entry has date 0, so the text holds the voucher type without a day before it.
  EXPECT_EQ(built.rows[5].cell(7), QStringLiteral(" Sales"));
  // An entry row starts with its keys: reference, ledger, voucher, voucher type and reference
  // number.
  EXPECT_EQ(built.rows[2].cells.mid(0, 5), (QStringList{"57", "9", "12", "13", "4"}));
  EXPECT_EQ(*built.rows[1].look(7)->color, WorkspaceGrey);
  EXPECT_TRUE(*built.rows[1].look(9)->italic);
  EXPECT_EQ(built.bills, 2);
  // The bills' -300 and -50 make -350. The entries are the make-up of those same amounts, so
  // adding them would count the money twice.
  EXPECT_EQ(built.total, core::Money::fromUnits(-350));
}

// The days run from the due date to the as-on date, 45010 - 45000 = 10. A bill due that very day
// or later gives no text, and neither does a due date of 0, which must not be taken for a very old
// bill.
TEST(OutstandingLedgerRows, OverdueDays) {
  EXPECT_EQ(overdueText(45000, 45010), QStringLiteral("10"));
  EXPECT_EQ(overdueText(45010, 45010), QString());
  EXPECT_EQ(overdueText(45020, 45010), QString());
  EXPECT_EQ(overdueText(0, 45010), QString());
  auto set = bills({{{}, 57, "INV-1", "-300", 0}});
  const OutstandingLedgerRows built = outstandingLedgerRows(*set, AsOn, 0, false);
  EXPECT_TRUE(built.rows[0].cell(11).isEmpty());
  EXPECT_TRUE(built.rows[0].cell(12).isEmpty());
}

// The name in brackets belongs to kind 0; the other kinds are asked for with an empty name. The
// texts are compared letter for letter, leading blanks included.
TEST(OutstandingLedgerRows, TitlesByKind) {
  EXPECT_EQ(outstandingLedgerTitle(0, "Ravi"), QStringLiteral("    Ledger OurStanding (Ravi)"));
  EXPECT_EQ(outstandingLedgerTitle(1, {}), QStringLiteral("    Pending Bills (Receivable)"));
  EXPECT_EQ(outstandingLedgerTitle(2, {}), QStringLiteral("    Pending Bills (Payable)"));
  EXPECT_EQ(outstandingLedgerTitle(3, {}), QStringLiteral("    Ledger OutStanding"));
}

TEST(OutstandingGroupRows, NetTextsIndentationAndTheFirstLevelTotal) {
  // The credit is the first argument and the debit the second, the same order as cells 3 and 4 of
  // a group row.
  EXPECT_EQ(netText(core::Money::fromUnits(100), core::Money::fromUnits(150)), QStringLiteral("50.00 Dr"));
  EXPECT_EQ(netText(core::Money::fromUnits(150), core::Money::fromUnits(100)), QStringLiteral("50.00 Cr"));
  EXPECT_EQ(netText(core::Money::fromUnits(100), core::Money::fromUnits(100)), QString());
  auto set = groups({{2, 26, "Sundry Debtors", "True", "400", "100"},
                     {3, 40, "Town Debtors", "True", "300", "0"},
                     {4, 9, "Ravi", "False", "300", "0"},
                     {3, 10, "Kumar", "False", "0", "0"},
                     {2, 11, "Mohan", "False", "0", "25"}});
  const OutstandingGroupRows built = outstandingGroupRows(*set, 0, 0);
  // The level passed in was 0; the 2 is taken from the first record.
  EXPECT_EQ(built.grpLevel, 2);
  ASSERT_EQ(built.rows.size(), 4u);  // Kumar has nothing
  // Ravi is on level 4, two levels below the first, and gets six blanks in front.
  EXPECT_EQ(built.rows[2].cell(2), QStringLiteral("      Ravi"));
  EXPECT_EQ(built.rows[0].cells, (QStringList{"26", "True", "Sundry Debtors", "100.00", "400.00", "300.00 Dr", "", "2"}));
  EXPECT_TRUE(*built.rows[0].look(2)->bold);
  EXPECT_FALSE(*built.rows[3].look(2)->bold);  // a ledger on the first level
  // Just the level 2 records count: Sundry Debtors gives 100 - 400 = -300 and Mohan adds 25. The
  // deeper rows are already contained in their group's amounts.
  EXPECT_EQ(built.total, core::Money::fromUnits(-275));
}

// The records arrive with Ravi first and lie a level below the 2 passed in, yet the rows come
// sorted by name and without indentation. The total stays zero despite the amounts of 300 and 40.
TEST(OutstandingGroupRows, LedgerWiseRowsSortedWithoutBlanksOrTotal) {
  auto set = groups({{3, 9, "Ravi", "False", "300", "0"}, {3, 12, "Anand", "False", "0", "40"}});
  const OutstandingGroupRows built = outstandingGroupRows(*set, 2, LedgerWise);
  ASSERT_EQ(built.rows.size(), 2u);
  EXPECT_EQ(built.rows[0].cell(2), QStringLiteral("Anand"));
  EXPECT_EQ(built.rows[1].cell(2), QStringLiteral("Ravi"));
  EXPECT_TRUE(built.total.isZero());
}

// The records for group 40 begin with the group itself, which already has its row on the screen
// and must not be laid again. Kumar has no amounts and gets no row, but recordsRead still counts
// both, giving 3 for a single row.
TEST(OutstandingGroupRows, ExpansionLeavesTheGroupItselfOutAndCountsEveryRecord) {
  auto set = groups({{3, 40, "Town Debtors", "True", "300", "0"},
                     {4, 9, "Ravi", "False", "300", "0"},
                     {4, 10, "Kumar", "False", "0", "0"}});
  const OutstandingGroupRows children = outstandingGroupChildren(*set, 2, 0, 40);
  ASSERT_EQ(children.rows.size(), 1u);
  // The indentation is measured from the first level passed in, 2, so a child opened in place
  // lines up with one from a full load.
  EXPECT_EQ(children.rows[0].cell(2), QStringLiteral("      Ravi"));
  EXPECT_EQ(children.recordsRead, 3);
  EXPECT_TRUE(children.rows[0].looks.empty());
}

// Without a first record to take the level from, the 3 passed in is kept.
TEST(OutstandingGroupRows, NoRowsKeepTheLevel) {
  auto set = groups({});
  const OutstandingGroupRows built = outstandingGroupRows(*set, 3, 0);
  EXPECT_EQ(built.grpLevel, 3);
  EXPECT_TRUE(built.rows.empty());
  EXPECT_TRUE(built.total.isZero());
}
