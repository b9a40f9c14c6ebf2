// The report members on the report book: rows, order, levels and figures written by hand.
#include <gtest/gtest.h>
#include <map>
#include "accounts_fixture.h"
#include "book_poster.h"
#include "clsAccQuery.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVchType.h"
#include "clsVoucher.h"
#include "Command.h"
#include "TransactionScope.h"

using core::Money;
using ledgerkit_test::Journal;
using ledgerkit_test::Poster;
using ledgerkit_test::ReportBookDatabase;
using ledgerkit_test::Year1;
using ledgerkit_test::Year1End;
using ledgerkit_test::Year2;
using ledgerkit_test::Year2End;

namespace {

// The rows as "a b c" texts of the fields given; amounts in their shortest form, flags Y/N.
// skipZero leaves out rows whose amounts are all 0.
QStringList rowsOf(db::Recordset* rows, const QStringList& fields, bool skipZero = false) {
  QStringList result;
  // A failed call gives a marker row, so it can't pass for a report that is rightly empty.
  if (!rows) return {QStringLiteral("(no recordset)")};
  if (rows->RecordCount() == 0) return result;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    QStringList cells;
    // Only a Money field that is not 0 clears this. A row without any Money field, or with null
    // amounts alone, counts as all zero and is dropped when skipZero is set.
    bool allZero = true;
    for (const QString& name : fields) {
      const db::Field f = rows->Fields(name);
      // Tested before the type, so a null amount shows as a dash and stays apart from an amount of
      // 0.
      if (f.isNull()) {
        cells << QStringLiteral("-");
      } else if (f.type() == db::FieldType::Money) {
        allZero = allZero && f.toMoney() == Money();
        cells << f.toMoney().toShortText();
      } else if (f.type() == db::FieldType::Bool) {
        cells << (f.toBool() ? QStringLiteral("Y") : QStringLiteral("N"));
      } else {
        cells << f.toText();
      }
    }
    // The cells are joined by one blank, so an empty text leaves two blanks in a row, or one at
    // the end. The expected texts below contain such blanks on purpose.
    if (!skipZero || !allZero) result << cells.join(QLatin1Char(' '));
  }
  return result;
}

// Opening and closing are netted to one side, while the turnover keeps both. Current Assets, for
// example: 12400 Dr, turnover 10250 Dr and 6400 Cr, closing 16250 Dr.
const QStringList TrialFields = {"Level", "Sno", "Name", "IsGrp", "GrpNature", "OpnDr",
                                 "OpnCr", "TrnDr", "TrnCr", "ClsDr", "ClsCr"};

// The serials of the book's own ledgers are given out while it is posted, so the expected rows are
// put together from them.
QString n(int value) { return QString::number(value); }

}  // namespace

TEST(ReportQuery, TrialBalanceViewsOfTheFirstYear) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  // The arguments after the dates are the mode, the branch and the book. Mode 0 lists groups, 1
  // groups with their ledgers, 2 ledgers alone; 0 for branch or book takes all of them.
  auto grouped = q.TrialBalance(db.cnn(), 0, Year1, Year1End, 0, 0, 0);
  ASSERT_TRUE(grouped) << q.ErrorText().toStdString();
  EXPECT_EQ(grouped->RecordCount(), 17);  // every primary group and the two ledgers under Primary
  // Only rows with a figure are compared here; the count above covers the empty ones.
  EXPECT_EQ(rowsOf(grouped.get(), TrialFields, true),
            QStringList({"1 2 Capital Account Y 1 0 50000 0 50 0 50050",
                         "1 3 Current Liabilities Y 1 0 600 100 1000 0 1500",
                         "1 6 Current Assets Y 2 12400 0 10250 6400 16250 0",
                         "1 24 Sales Accounts Y 4 0 0 0 5250 0 5250",
                         "1 27 Indirect Expenses Y 3 0 0 2300 0 2300 0",
                         "1 " + n(b.difference) + " Round Off Difference N 0 0 0 50 0 50 0"}));

  // A group opened in place gives its children one level down, sub-groups before ledgers.
  auto assets = q.TrialBalance(db.cnn(), 6, Year1, Year1End, 0, 0, 0);
  EXPECT_EQ(rowsOf(assets.get(), {"Level", "Name"}),
            QStringList({"2 Deposits (Asset)", "2 Loans & Advances (Asset)", "2 Stock-in-Hand", "2 Sundry Debtors",
                         "2 Cash-in-Hand", "2 Bank Accounts", "2 Agents"}));
  auto debtors = q.TrialBalance(db.cnn(), 21, Year1, Year1End, 0, 0, 0);
  // The group asked for is not a row itself, only its child is. 2400 Dr and 5250 less 2000 make
  // 5650 Dr.
  EXPECT_EQ(rowsOf(debtors.get(), TrialFields),
            QStringList({"3 " + n(b.tradeDebtors) + " Trade Debtors Y 2 2400 0 5250 2000 5650 0"}));

  // Detail: each primary group followed by the ledgers of its tree by name, one level down.
  auto detail = q.TrialBalance(db.cnn(), 1, Year1, Year1End, 1, 0, 0);
  const QStringList detailRows = rowsOf(detail.get(), {"Level", "Name"});
  const auto at = detailRows.indexOf("1 Current Assets");
  // Stops here if the row is missing, since the slice below is cut from its place.
  ASSERT_GE(at, 0);
  // Customer A lies under Trade Debtors and that under Sundry Debtors, yet it shows at level 2:
  // this mode skips the groups in between.
  EXPECT_EQ(detailRows.mid(at, 5),
            QStringList({"1 Current Assets", "2 Cash", "2 City Bank", "2 Customer A", "2 Direct"}));
  // Ledgers directly under Primary belong to no primary group, so they follow at the end on level
  // 1.
  EXPECT_EQ(detailRows.mid(detailRows.size() - 2),
            QStringList({"1 Profit & Loss A/c", "1 Round Off Difference"}));

  auto ledgerWise = q.TrialBalance(db.cnn(), 1, Year1, Year1End, 2, 0, 0);
  EXPECT_EQ(rowsOf(ledgerWise.get(), {"Level", "Name"}),
            QStringList({"1 Capital", "1 Cash", "1 City Bank", "1 Customer A", "1 Direct", "1 Profit & Loss A/c",
                         "1 Rent", "1 Round Off Difference", "1 Sales", "1 Supplier B"}));
}

TEST(ReportQuery, TrialBalanceCarriesTheYearsResultIntoProfitAndLoss) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  struct Case {
    const char* what;
    int from;
    int to;
    int branch;
    int view;
    QStringList rows;  // ledger-wise rows with a figure
  };
  // The first year's sales of 5250 less rent of 2300 open the second year as 2950 Cr in Profit &
  // Loss, and both ledgers restart at 0. A period that begins before 1 April keeps them running:
  // rent opens at 2300 and no result has been carried yet.
  const QList<Case> cases = {
      {"second year: nominal ledgers start at 0", Year2, Year2End, 0, 0,
       {"1 " + n(b.capital) + " Capital N 1 0 50050 0 0 0 50050", "1 2 Cash N 2 0 1300 800 500 0 1000",
        "1 " + n(b.bank) + " City Bank N 2 11900 0 1200 0 13100 0",
        "1 " + n(b.customer) + " Customer A N 2 5650 0 0 800 4850 0", "1 3 Profit & Loss A/c N 0 0 2950 0 0 0 2950",
        "1 " + n(b.rent) + " Rent N 3 0 0 500 0 500 0",
        "1 " + n(b.difference) + " Round Off Difference N 0 50 0 0 0 50 0",
        "1 " + n(b.sales) + " Sales N 4 0 0 0 1200 0 1200", "1 " + n(b.supplier) + " Supplier B N 1 0 1500 0 0 0 1500"}},
      {"a period across 1 April keeps its first year", 45300, 45420, 0, 0,
       {"1 " + n(b.capital) + " Capital N 1 0 50050 0 0 0 50050", "1 2 Cash N 2 0 1300 800 500 0 1000",
        "1 " + n(b.bank) + " City Bank N 2 11900 0 1200 0 13100 0",
        "1 " + n(b.customer) + " Customer A N 2 5650 0 0 800 4850 0",
        "1 " + n(b.rent) + " Rent N 3 2300 0 500 0 2800 0",
        "1 " + n(b.difference) + " Round Off Difference N 0 50 0 0 0 50 0",
        "1 " + n(b.sales) + " Sales N 4 0 5250 0 1200 0 6450", "1 " + n(b.supplier) + " Supplier B N 1 0 1500 0 0 0 1500"}},
      {"branch 2, first year", Year1, Year1End, 2, 0,
       {"1 2 Cash N 2 0 0 0 300 0 300", "1 " + n(b.customer) + " Customer A N 2 700 0 0 0 700 0",
        "1 " + n(b.rent) + " Rent N 3 0 0 300 0 300 0", "1 " + n(b.supplier) + " Supplier B N 1 0 600 0 0 0 600"}},
      {"suspense book, first year", Year1, Year1End, 0, 2,
       {"1 " + n(b.customer) + " Customer A N 2 200 0 250 0 450 0",
        "1 " + n(b.sales) + " Sales N 4 0 0 0 250 0 250"}},
  };
  for (const Case& c : cases) {
    // Mode 2 gives one row for each ledger, so the figures compared are the ledgers' own and not
    // sums. Rows without a figure are dropped, which is why Profit & Loss is missing from three of
    // the cases.
    auto rows = q.TrialBalance(db.cnn(), 1, c.from, c.to, 2, c.branch, c.view);
    EXPECT_EQ(rowsOf(rows.get(), TrialFields, true), c.rows) << c.what;
  }
}

TEST(ReportQuery, ProfitAndLossAndBalanceSheetAgree) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  auto pl = q.ProfitLoss(db.cnn(), Year1, Year1End, true, 0, 0);
  ASSERT_TRUE(pl) << q.ErrorText().toStdString();
  // Amounts are signed by their effect on the result, income up and expense down, and Debit
  // repeats an expense without the sign. AffectGp is a number here and not a flag, so it shows as
  // 1 or 0 and the filter below can compare it with 1.
  EXPECT_EQ(rowsOf(pl.get(), {"Level", "GrpNature", "Sno", "IsGrp", "Name", "Amount", "Debit", "AffectGp"}),
            QStringList({"1 4 24 Y Sales Accounts 5250 0 1", "2 4 " + n(b.sales) + " N Sales 5250 0 1",
                         "1 3 25 Y Purchase Accounts 0 0 1", "1 4 26 Y Indirect Incomes 0 0 0",
                         "1 3 27 Y Indirect Expenses -2300 2300 0", "2 3 " + n(b.rent) + " N Rent -2300 2300 0",
                         "1 4 28 Y Direct Incomes 0 0 1", "1 3 29 Y Direct Expenses 0 0 1"}));
  // Gross result from the trading groups, net result from all of them.
  pl->setFilter("Level = 1 And AffectGp = 1");
  Money gross;
  // Only level 1 is summed, because a group and its ledgers both carry the amount: Sales would
  // otherwise count 5250 twice.
  for (pl->MoveFirst(); !pl->Eof(); pl->MoveNext()) gross += pl->Fields("Amount").toMoney();
  EXPECT_EQ(gross, Money::fromUnits(5250));

  struct Case {
    int from;
    int to;
    bool normal;
    QStringList tail;  // the rows after the liabilities and assets
  };
  // The second year's result is 1200 of sales less 500 of rent, 700, which with the 2950 brought
  // forward gives 3650. The normal form shows the total alone, the other one splits it into the
  // two rows below.
  const QList<Case> cases = {
      {Year1, Year1End, true, {"1 0 3 Profit & Loss A/c 2950", "1 0 " + n(b.difference) + " Round Off Difference -50"}},
      {Year1, Year1End, false,
       {"1 0 3 Profit & Loss A/c 2950", "2 0 0 Opening Balance 0", "2 0 0 Current Period 2950",
        "1 0 " + n(b.difference) + " Round Off Difference -50"}},
      {Year2, Year2End, false,
       {"1 0 3 Profit & Loss A/c 3650", "2 0 0 Opening Balance 2950", "2 0 0 Current Period 700",
        "1 0 " + n(b.difference) + " Round Off Difference -50"}},
  };
  for (const Case& c : cases) {
    auto bs = q.BalanceSheet(db.cnn(), c.from, c.to, c.normal, 0, 0, 0);
    const QStringList rows = rowsOf(bs.get(), {"Level", "GrpNature", "Sno", "Name", "Amount"});
    // Compares just the last rows, as many as the case lists, so the groups before them do not
    // matter.
    EXPECT_EQ(rows.mid(rows.size() - c.tail.size()), c.tail) << c.from << " normal " << c.normal;
  }
  auto normal = q.BalanceSheet(db.cnn(), Year1, Year1End, true, 0, 0, 0);
  normal->setFilter("Level > 2");
  // The normal form stops at level 2; the detailed one goes down to the ledgers, with Customer A
  // at level 4.
  EXPECT_EQ(normal->RecordCount(), 0);
  auto detailed = q.BalanceSheet(db.cnn(), Year1, Year1End, false, 0, 0, 0);
  const QStringList rows = rowsOf(detailed.get(), {"Level", "GrpNature", "Name", "Amount"});
  EXPECT_TRUE(rows.contains("4 2 Customer A 5650"));
  EXPECT_TRUE(rows.contains("1 2 Current Assets 16250"));
  EXPECT_TRUE(rows.contains("1 1 Current Liabilities 1500"));
  // Within a group the subgroups come before its ledgers, even those without an amount.
  EXPECT_EQ(rows.mid(0, 3), QStringList({"1 1 Capital Account 50050", "2 1 Reserves & Surplus 0", "2 1 Capital 50050"}));
}

TEST(ReportQuery, MonthlyDailyAndVoucherBooks) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  Money opening;
  auto monthly = q.MonthlyLedger(db.cnn(), b.customer, Year1, Year1End, 0, 0, 0, opening);
  // Balances are signed with credit above 0, so the customer's 2400 Dr opening is negative. The
  // same sign holds for the openings in the tests that follow.
  EXPECT_EQ(opening, -Money::fromUnits(2400));
  // Months without an entry have no row. April's 5000 and 2000 are the first two rows of the daily
  // list below taken together.
  EXPECT_EQ(rowsOf(monthly.get(), {"Month", "Year", "TrnDr", "TrnCr"}),
            QStringList({"4 2023 5000 2000", "6 2023 250 0"}));
  auto daily = q.DailyLedger(db.cnn(), b.customer, Year1, Year1End, 0, 0, 0, opening);
  EXPECT_EQ(rowsOf(daily.get(), {"Date", "TrnDr", "TrnCr"}),
            QStringList({"45030 5000 0", "45040 0 2000", "45100 250 0"}));

  // A nominal ledger opened from October: the months before count in the opening, whether the
  // caller passes the year start or its period start; no row outside the period.
  for (int yearFrom : {Year1, 45200, 0}) {
    monthly = q.MonthlyLedger(db.cnn(), b.rent, 45200, Year1End, yearFrom, 0, 0, opening);
    // A year start of 0 stands for none given, and the answer is still the 2300 of rent paid since
    // April.
    EXPECT_EQ(opening, -Money::fromUnits(2300)) << yearFrom;
    EXPECT_EQ(monthly->RecordCount(), 0);
  }
  auto groupDaily = q.DailyGroup(db.cnn(), 27, Year2, Year2End, 0, 0, 0, opening);
  // Indirect Expenses is nominal, so the second year begins at 0 even though the first one closed
  // at 2300 Dr.
  EXPECT_EQ(opening, Money());
  EXPECT_EQ(rowsOf(groupDaily.get(), {"Date", "TrnDr", "TrnCr"}), QStringList({"45410 500 0"}));
  auto groupMonthly = q.MonthlyGroup(db.cnn(), 6, Year2, Year2End, Year1, 0, 0, opening);
  // An asset group carries its balance on: this is the 16250 Dr at which the trial balance closed
  // the first year.
  EXPECT_EQ(opening, -Money::fromUnits(16250));
  // In May the customer paid 800 in cash. Both ledgers lie in the group, so the sum shows on both
  // sides instead of cancelling out.
  EXPECT_EQ(rowsOf(groupMonthly.get(), {"Month", "Year", "TrnDr", "TrnCr"}),
            QStringList({"4 2024 1200 500", "5 2024 800 800"}));

  const QStringList voucherFields = {"Vch_Date", "RowOrd", "Led_Name", "Debit", "Credit", "TotalRow", "Particular",
                                     "Ref_No"};
  auto vouchers = q.LedgerVouchers(db.cnn(), b.customer, Year1, Year1End, 0, false, 0, 0, opening);
  EXPECT_EQ(opening, -Money::fromUnits(2400));
  EXPECT_EQ(rowsOf(vouchers.get(), voucherFields),
            QStringList({"45030 0 Customer A 5000 0 2 Sales 0", "45040 0 Customer A 0 2000 2 Cash 501",
                         "45100 0 Customer A 250 0 2 Sales 0"}));
  // Lines of one group cancel out in its own row.
  vouchers = q.LedgerVouchers(db.cnn(), 6, 45040, 45060, 0, true, 0, 0, opening);
  // 12400 Dr at the start of the year and the credit sale of 5000 on 45030, the one entry before
  // this period.
  EXPECT_EQ(opening, -Money::fromUnits(17400));
  // The receipt of 45040 moves money from one ledger of the group to another, so its row nets to 0
  // and TotalRow is 1. The rent of 45050 has a line outside the group and keeps its 1000.
  EXPECT_EQ(rowsOf(vouchers.get(), voucherFields),
            QStringList({"45040 0 Cash 0 0 1 Cash 501", "45050 0 City Bank 0 1000 2 Rent 0",
                         "45060 0 City Bank 0 0 1 City Bank 0"}));
}

// A group's opening is the sum of its ledgers' openings however many ledgers it holds (a few
// are read one by one, a large group in one pass over the lines).
TEST(ReportQuery, GroupOpeningsAgreeWithTheirLedgersAtAnySize) {
  ledgerkit_test::AccountsDatabase db;
  QString error;
  ledgerkit_test::Poster p(db.cnn(), error);
  // Both groups hang under 21, so asking for 21 takes in every party and gives a third size to
  // compare.
  const int few = p.group(QStringLiteral("Few Parties"), 21);
  const int many = p.group(QStringLiteral("Many Parties"), 21);
  const int receipts = p.series(ledgerkit_test::Receipt, 1, false);
  std::vector<int> parties;
  for (int i = 0; i < 28; ++i) {
    // Each party opens at 10 Cr, pays 100 before the period and 1000 inside it.
    const int party = p.ledger(QStringLiteral("Party %1").arg(i, 2, 10, QLatin1Char('0')), i < 3 ? few : many,
                               false, 1, 10);
    // Each entry is the ledger, its credit and its debit: the party is credited and cash debited.
    // The date lies before 45200, where the period begins, so this 100 belongs to the opening.
    p.voucher(ledgerkit_test::Receipt, receipts, 45100, {{party, 100, 0}, {ledgerkit_test::Cash, 0, 100}});
    // cash first: the party's own row still leads its voucher
    p.voucher(ledgerkit_test::Receipt, receipts, 45250, {{ledgerkit_test::Cash, 0, 1000}, {party, 1000, 0}});
    parties.push_back(party);
  }
  // Errors while posting are gathered in the poster and checked once, before any figure is
  // compared.
  ASSERT_TRUE(p.ok()) << error.toStdString();

  clsAccQuery q;
  Money opening;
  for (int party : parties) {
    q.MonthlyLedger(db.cnn(), party, 45200, Year1End, 0, 0, 0, opening);
    // 10 from the ledger's own opening and 100 from the earlier receipt, both credits. The 1000
    // falls inside the period and must not be in it.
    EXPECT_EQ(opening, Money::fromUnits(110)) << party;
  }
  const struct {
    int group;
    int parties;
  } cases[] = {{few, 3}, {many, 25}, {21, 28}};
  // 110 for each party: 330 for three, 2750 for twenty-five, 3080 for all twenty-eight. Three
  // different members have to agree on the figure.
  for (const auto& c : cases) {
    const Money expected = Money::fromUnits(110 * c.parties);
    q.MonthlyGroup(db.cnn(), c.group, 45200, Year1End, 0, 0, 0, opening);
    EXPECT_EQ(opening, expected) << c.group;
    q.DailyGroup(db.cnn(), c.group, 45200, Year1End, 0, 0, 0, opening);
    EXPECT_EQ(opening, expected) << c.group;
    auto rows = q.LedgerVouchers(db.cnn(), c.group, 45200, Year1End, 0, true, 0, 0, opening);
    EXPECT_EQ(opening, expected) << c.group;
    // the period's receipts, each one entry with the cash ledger as its particulars
    ASSERT_TRUE(rows) << q.ErrorText().toStdString();
    EXPECT_EQ(rows->RecordCount(), c.parties) << c.group;
  }
  auto rows = q.LedgerVouchers(db.cnn(), few, 45200, Year1End, 0, true, 0, 0, opening);
  // The two digits in the names keep the parties in number order. Cash is the first line of each
  // voucher but lies outside the group, so the party leads and cash becomes the particulars.
  EXPECT_EQ(rowsOf(rows.get(), {"Vch_Date", "RowOrd", "Led_Name", "Debit", "Credit", "TotalRow", "Particular"}),
            QStringList({"45250 0 Party 00 0 1000 2 Cash", "45250 0 Party 01 0 1000 2 Cash",
                         "45250 0 Party 02 0 1000 2 Cash"}));
}

// A voucher with several other ledgers brings them after its entry, in row order, each with its
// ledger and amounts alone; its entry leads even where the ledger's line is its last.
TEST(ReportQuery, LedgerVoucherRowsOfVouchersWithSeveralOtherLedgers) {
  ReportBookDatabase db;
  const auto& b = db.book();
  QString error;
  Poster p(db.cnn(), error);
  const int journal = p.series(Journal, 1, false);
  // Sales is credited 700 against debits of 200 and 500. The next voucher turns the sides round
  // and puts the sales line last, to show that the entry leads by its ledger and not by its place.
  p.voucher(Journal, journal, 45120, {{b.sales, 700, 0}, {b.rent, 0, 200}, {b.bank, 0, 500}});
  p.voucher(Journal, journal, 45121, {{b.rent, 500, 0}, {b.bank, 400, 0}, {b.sales, 0, 900}});
  ASSERT_TRUE(p.ok()) << error.toStdString();
  clsAccQuery q;
  Money opening;
  const QStringList fields = {"Vch_Date", "RowOrd", "Led_Name", "Debit", "Credit", "TotalRow", "Particular",
                              "VchType_Sno", "Vch_Remarks"};
  // TotalRow counts the three lines of the voucher. The rows for the other ledgers have nulls in
  // the voucher's own columns, shown as dashes, while the leading row ends in a blank because its
  // remarks are empty and not null.
  const QStringList expected = {"45120 0 Sales 0 700 3 (as per details) 3 ", "45120 1 Rent 200 0 - - - -",
                                "45120 2 City Bank 500 0 - - - -",      "45121 0 Sales 900 0 3 (as per details) 3 ",
                                "45121 1 Rent 0 500 - - - -",           "45121 2 City Bank 0 400 - - - -"};
  // The recordset is a temporary that lives to the end of the whole expression, long enough for
  // rowsOf to read it through the bare pointer.
  EXPECT_EQ(rowsOf(q.LedgerVouchers(db.cnn(), b.sales, 45120, 45121, 0, false, 0, 0, opening).get(), fields), expected);
  // read in pieces: the same rows, in order
  QStringList pieces;
  // The rows arrive through the callback and the return value only says whether all went well. The
  // callback may run several times, so the rows are appended.
  ASSERT_TRUE(q.LedgerVouchersInPieces(db.cnn(), b.sales, 45120, 45121, 0, false, 0, 0, opening,
                                       [&](db::Recordset& piece) { pieces << rowsOf(&piece, fields); }))
      << q.ErrorText().toStdString();
  EXPECT_EQ(pieces, expected);
  // Stays at the end of the test, since no later call on this database could read voucher rows.
  db.exec("DROP FUNCTION Udf_AccLedgerVoucherRows(integer[], integer, integer, integer, integer) CASCADE");
  EXPECT_FALSE(q.LedgerVouchersInPieces(db.cnn(), b.sales, 45120, 45121, 0, false, 0, 0, opening,
                                        [](db::Recordset&) {}));
  // PostgreSQL folds unquoted names, so its error text has the function in lower case.
  EXPECT_TRUE(q.ErrorText().contains("udf_accledgervoucherrows")) << q.ErrorText().toStdString();
}

TEST(ReportQuery, OutstandingBills) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  const QStringList billFields = {"Grp", "Led_Name", "Ref_Name", "Vch_Date", "OpnAmt", "Amount", "DueDays", "Due_Date"};
  auto one = q.OutstandingLedger(db.cnn(), b.customer, 0, Year1End, 0, 0, false, 0);
  ASSERT_TRUE(one) << q.ErrorText().toStdString();
  // Each pending amount is signed, with a debit below 0. INV1 is 5000 less 2000 received, due 30
  // days after 45030. The three rows add up to -5650, the customer's closing balance in the trial
  // balance.
  EXPECT_EQ(rowsOf(one.get(), billFields),
            QStringList({"- Customer A On Account 0 -1150 -1150 0 0", "- Customer A OP1 45000 -1500 -1500 10 45010",
                         "- Customer A INV1 45030 -5000 -3000 30 45060"}));
  one->MoveFirst();
  // What belongs to no named bill is kept under reference 1, which the filter further down relies
  // on.
  EXPECT_EQ(one->Fields("Ref_Sno").toInt(), 1);

  // The entries follow each bill: openings dated 0, the receipt with its key.
  auto detail = q.OutstandingLedger(db.cnn(), b.customer, 0, Year1End, 0, 0, true, 0);
  detail->setFilter("Ref_Name = 'INV1'");
  // The first row is the bill with its pending -3000, dated 0. The entries behind it follow: -5000
  // raised and 2000 received. Only the row that settles has no due date.
  EXPECT_EQ(rowsOf(detail.get(), {"Entry_Date", "Amount", "Due_Date", "RefNo", "VchType_Name"}),
            QStringList({"0 -3000 45060 0 ", "45030 -5000 45060 0 Journal", "45040 2000 0 501 Receipt"}));
  detail->setFilter("Ref_Sno = 1");
  // -200, -700 and -250 make up the -1150 of the first row.
  EXPECT_EQ(rowsOf(detail.get(), {"Entry_Date", "Amount", "RefNo"}),
            QStringList({"0 -1150 0", "0 -200 0", "0 -700 77", "45100 -250 0"}));

  // The one ledger's plan is made at a lower page cost, every ledger's planned with the call's
  // values; a transaction the call joins keeps its own settings.
  {
    db::TransactionScope scope(db.cnn());
    // Asks the server inside the open transaction, so a setting changed just for that transaction
    // would show.
    const auto setting = [&](const char* name) {
      return db::Command(db.cnn())
          .executeStatement(QStringLiteral("SELECT current_setting($1)"), {db::Value::text(QLatin1String(name))})
          ->cell(0, 0)
          .toString();
    };
    // Read before the calls. A SET LOCAL made by a call that joins this transaction would last
    // until it ends and show up in the second reading.
    const QString pageCost = setting("random_page_cost");
    const QString planMode = setting("plan_cache_mode");
    // One call for a single ledger and one for all of them, since the two are planned differently
    // and each could leave its own setting behind.
    ASSERT_TRUE(q.OutstandingLedger(db.cnn(), b.customer, 0, Year1End, 0, 0, true, 0));
    ASSERT_TRUE(q.OutstandingLedger(db.cnn(), 0, 0, Year1End, 2, 1, false, 0));
    EXPECT_EQ(setting("random_page_cost"), pageCost);
    EXPECT_EQ(setting("plan_cache_mode"), planMode);
  }

  // The one-ledger plan is made once for any ledger and group: every call still answers for the
  // ledger asked, and a group the ledger is not in leaves it out.
  struct Ask {
    int ledger;
    int group;
    const char* name;
  };
  const Ask asks[] = {{b.customer, 0, "Customer A"}, {b.supplier, 0, "Supplier B"}, {b.customer, 17, ""}};
  // Goes round the three asks three times, so each call follows one for another ledger or group.
  // An answer kept from the call before would show the wrong name.
  for (int call = 0; call < 9; ++call) {
    const Ask& ask = asks[call % 3];
    auto bills = q.OutstandingLedger(db.cnn(), ask.ledger, ask.group, Year1End, 0, 0, false, 0);
    ASSERT_TRUE(bills) << q.ErrorText().toStdString();
    // Stays empty when no bill comes back, which is the expected answer for the customer in a
    // group it does not belong to.
    QString name;
    if (bills->RecordCount() > 0) {
      bills->MoveFirst();
      name = bills->Fields("Led_Name").toText();
    }
    EXPECT_EQ(name, QLatin1String(ask.name)) << "call " << call;
  }

  // A settlement dated before its New Ref keeps the bill, named after it.
  auto supplier = q.OutstandingLedger(db.cnn(), b.supplier, 0, 45115, 0, 0, false, 0);
  // On 45115 the bill SB2 of 45120 is not raised yet, but 100 was paid against it on 45110. It
  // shows -100 now and 500 at the end of the year, once the 600 has come in.
  EXPECT_EQ(rowsOf(supplier.get(), billFields),
            QStringList({"- Supplier B OPS 45010 600 600 0 0", "- Supplier B SB1 45070 400 400 15 45085",
                         "- Supplier B SB2 45120 600 -100 20 45140"}));

  // Receivables and payables split by the side of the pending amount; reference bills only.
  auto receivables = q.OutstandingLedger(db.cnn(), 0, 0, Year1End, 2, 1, false, 0);
  // The last numbers pick named references only and the side: 1 for receivables, 2 for payables.
  // The customer's -1150 on account is therefore missing.
  EXPECT_EQ(rowsOf(receivables.get(), {"Led_Name", "Ref_Name", "Amount"}),
            QStringList({"Customer A OP1 -1500", "Customer A INV1 -3000"}));
  auto payables = q.OutstandingLedger(db.cnn(), 0, 17, Year1End, 2, 2, false, 0);
  EXPECT_EQ(rowsOf(payables.get(), {"Led_Name", "Ref_Name", "Amount"}),
            QStringList({"Supplier B OPS 600", "Supplier B SB1 400", "Supplier B SB2 500"}));
  EXPECT_EQ(q.OutstandingLedger(db.cnn(), 0, 17, Year1End, 2, 1, false, 0)->RecordCount(), 0);

  // The group outstanding starts on the group's own row; branches add up.
  struct Case {
    int view;
    int branch;
    QStringList rows;
  };
  // View 0 gives the groups, 1 adds their ledgers and 2 leaves the ledgers alone, one level higher
  // than in view 1. Branch 1 with 4950 and branch 2 with 700 make the 5650 of both.
  const QList<Case> cases = {
      {0, 0, {"2 Sundry Debtors Y 5650 0", "3 Trade Debtors Y 5650 0"}},
      {1, 0, {"2 Sundry Debtors Y 5650 0", "3 Trade Debtors Y 5650 0", "4 Customer A N 5650 0"}},
      {2, 0, {"3 Customer A N 5650 0"}},
      {1, 1, {"2 Sundry Debtors Y 4950 0", "3 Trade Debtors Y 4950 0", "4 Customer A N 4950 0"}},
      {1, 2, {"2 Sundry Debtors Y 700 0", "3 Trade Debtors Y 700 0", "4 Customer A N 700 0"}},
  };
  for (const Case& c : cases) {
    auto rows = q.OutstandingGroup(db.cnn(), 21, Year1End, c.view, c.branch, 0);
    EXPECT_EQ(rowsOf(rows.get(), {"Level", "Name", "IsGrp", "Debit", "Credit"}), c.rows)
        << "view " << c.view << " branch " << c.branch;
  }
}

TEST(ReportQuery, BankReconciliation) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsAccQuery q;
  const QStringList fields = {"Vch_Date", "Particular", "Debit", "Credit", "Bank_Date"};
  // The rent cheque of 45050 cleared on 45055 and is left out. The 100 to Supplier B has a bank
  // date, 45400, but one after the end of the period, so it still counts as uncleared.
  EXPECT_EQ(rowsOf(q.UnclearedEntries(db.cnn(), b.bank, Year1, Year1End, 0, 0, 0).get(), fields),
            QStringList({"45060 Cash 3000 0 0", "45110 Supplier B 0 100 45400"}));
  // This variant lists the cleared entries too, so all three bank lines of the year are there.
  EXPECT_EQ(rowsOf(q.UnclearedEntries2(db.cnn(), b.bank, Year1, Year1End, 0, 0, 0).get(), fields),
            QStringList({"45050 Rent 0 1000 45055", "45060 Cash 3000 0 0", "45110 Supplier B 0 100 45400"}));
  // Side 1 keeps the deposits, side 2 the cheques issued.
  EXPECT_EQ(rowsOf(q.UnclearedEntries(db.cnn(), b.bank, Year1, Year1End, 1, 0, 0).get(), fields),
            QStringList({"45060 Cash 3000 0 0"}));

  struct Case {
    int asOn;
    Money balance;
    Money deposits;
    Money issued;
  };
  // On 45402 the cheque of 100 has cleared and a new deposit of 1200 has not: 3000 and 1200 are on
  // the way. By 45405 the 1200 is through the bank as well and 3000 is left.
  const QList<Case> cases = {
      {Year1End, -Money::fromUnits(11900), -Money::fromUnits(3000), Money::fromUnits(100)},
      {45402, -Money::fromUnits(13100), -Money::fromUnits(4200), Money()},  // cleared after the day
      {45405, -Money::fromUnits(13100), -Money::fromUnits(3000), Money()},
  };
  for (const Case& c : cases) {
    Money balance;
    Money deposits;
    Money issued;
    ASSERT_TRUE(q.BankRecStatement(db.cnn(), b.bank, c.asOn, 0, 0, balance, deposits, issued));
    EXPECT_EQ(balance, c.balance) << c.asOn;
    EXPECT_EQ(deposits, c.deposits) << c.asOn;
    EXPECT_EQ(issued, c.issued) << c.asOn;
    // Indexed by the side itself, 1 or 2, so place 0 stays unused.
    Money listed[3];
    for (int side : {1, 2}) {
      // From day 0, because an entry counts until it clears, however old it is. Summed as credit
      // less debit, the lists have to reach the same totals as the statement.
      auto rows = q.UnclearedEntries(db.cnn(), b.bank, 0, c.asOn, side, 0, 0);
      for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        listed[side] += rows->Fields("Credit").toMoney() - rows->Fields("Debit").toMoney();
    }
    EXPECT_EQ(listed[1], deposits);
    EXPECT_EQ(listed[2], issued);
  }
}

// A bank line's particular is the first line on the other side, even where a line on its own
// side comes first in the voucher.
TEST(ReportQuery, BankLineParticularPrefersTheOtherSide) {
  ReportBookDatabase db;
  const auto& b = db.book();
  QString error;
  Poster p(db.cnn(), error);
  const int journal = p.series(Journal, 1, false);
  // The bank is debited 500. Rent comes first but is a debit too, so the particular has to be
  // Sales, the credit line at the end. The next voucher checks the same with the bank credited.
  p.voucher(Journal, journal, 45120, {{b.rent, 0, 200}, {b.bank, 0, 500}, {b.sales, 700, 0}});
  p.voucher(Journal, journal, 45121, {{b.rent, 500, 0}, {b.bank, 400, 0}, {b.sales, 0, 900}});
  ASSERT_TRUE(p.ok()) << error.toStdString();
  clsAccQuery q;
  EXPECT_EQ(rowsOf(q.UnclearedEntries2(db.cnn(), b.bank, 45120, 45121, 0, 0, 0).get(),
                   {"Vch_Date", "Particular", "Debit", "Credit"}),
            QStringList({"45120 Sales 500 0", "45121 Sales 0 400"}));
}

TEST(ReportQuery, BankStatementOfTheWorkedExample) {
  // Books at 10,000 Dr with a deposit of 2,000 and a cheque of 3,000 not yet through the bank:
  // the bank shows 11,000 Dr.
  ledgerkit_test::AccountsDatabase db;
  // The opening is signed, so -9000 is 9000 Dr. The three postings below bring the books to 10000
  // Dr: 9000 and twice 2000, less 3000.
  db.exec("SELECT Stp_LedgerInsert(0,'Bank','','',0,'','',23,-9000,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'')");
  // The serial of the ledger just added; a new database already has ledgers 1 to 3.
  const int bank = 4;
  auto post = [&](int date, Money debit, Money credit, int bankDate) {
    clsVoucher v;
    v.setVchType(4);
    v.setSeriesSno(4);
    v.setVchDate(date);
    v.setUserSno(1);
    auto bankLedger = std::make_shared<clsLedger>();
    bankLedger->setLedSno(bank);
    auto cash = std::make_shared<clsLedger>();
    cash->setLedSno(2);
    // Add takes the credit before the debit, the other way round from this lambda's own arguments.
    // The cash line swaps the two, so the voucher balances.
    v.Entries().Add(1, bankLedger, credit, debit, bankDate, "", nullptr, "");
    v.Entries().Add(2, cash, debit, credit, 0, "", nullptr, "");
    int alter = 0;
    int sno = 0;
    v.Save(db.cnn(), alter, sno);
    // ASSERT leaves only this lambda and not the test; the failure is recorded, but the postings
    // after it still run.
    ASSERT_NE(sno, 0) << v.ErrorText().toStdString();
  };
  // Seen from 45150, the first deposit has cleared, the second has no bank date, and the cheque
  // clears only on 45200. So just the last two are open.
  post(45100, Money::fromUnits(2000), Money(), 45105);
  post(45110, Money::fromUnits(2000), Money(), 0);
  post(45120, Money(), Money::fromUnits(3000), 45200);
  clsAccQuery q;
  Money balance;
  Money deposits;
  Money issued;
  ASSERT_TRUE(q.BankRecStatement(db.cnn(), bank, 45150, 0, 0, balance, deposits, issued));
  EXPECT_EQ(balance, -Money::fromUnits(10000));
  EXPECT_EQ(deposits, -Money::fromUnits(2000));
  EXPECT_EQ(issued, Money::fromUnits(3000));
  // Taking the open items back out of the books gives the bank's figure: -10000 + 2000 - 3000 =
  // -11000.
  EXPECT_EQ(balance - deposits - issued, -Money::fromUnits(11000));
}

TEST(ReportQuery, VoucherRegisterDayBookAndPaging) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsVoucher v;
  auto all = v.List(db.cnn(), Year1, Year1End, 0, 0, "", 0, false, 0);
  ASSERT_TRUE(all) << v.ErrorText().toStdString();
  EXPECT_EQ(all->RecordCount(), 22);  // eleven vouchers of two lines, the cancelled one flagged
  EXPECT_EQ(rowsOf(all.get(), {"Vch_Date", "RowNo", "Led_Name", "Led_GrpName", "Debit", "Credit", "User_Name"}).mid(0, 4),
            QStringList({"45030 1 Customer A Trade Debtors 5000 0 Admin", "45030 2 Sales Sales Accounts 0 5000 Admin",
                         "45040 1 Cash Cash-in-Hand 2000 0 Admin", "45040 2 Customer A Trade Debtors 0 2000 Admin"}));
  all->setFilter("Vch_Cancel = 1");
  // Cancelling marks the voucher, so the flag and its reason come back on both of its lines.
  EXPECT_EQ(rowsOf(all.get(), {"Mas_Sno", "Vch_CRemarks"}), QStringList({n(b.cancelled) + " entered twice",
                                                                          n(b.cancelled) + " entered twice"}));
  EXPECT_EQ(rowsOf(v.List(db.cnn(), Year1, Year1End, 0, 0, "", 0, false, 2).get(), {"Vch_Date", "Ref_No"}),
            QStringList({"45040 501", "45040 501"}));
  // The number asked for has blanks around it and still finds voucher 2. Both of its lines are
  // listed.
  EXPECT_EQ(rowsOf(v.List(db.cnn(), Year1, Year1End, 0, 3, " 2 ", 0, false, 1).get(), {"Vch_Date", "Vch_No"}),
            QStringList({"45070 2", "45070 2"}));
  auto grouped = v.List(db.cnn(), Year1, Year1End, 0, 0, "", 0, true, 0);
  EXPECT_EQ(grouped->RecordCount(), 20);
  grouped->setFilter("Vch_Date = 45040");
  // In the grouped form a line stands for a ledger group: the ledger serial is 0, and the name is
  // that of the group.
  EXPECT_EQ(rowsOf(grouped.get(), {"Led_Sno", "Led_Name", "Led_Grpsno", "Debit", "Credit", "IndRemarks"}),
            QStringList({"0 Cash-in-Hand 22 2000 0 ", "0 Trade Debtors " + n(b.tradeDebtors) + " 0 2000 "}));

  EXPECT_EQ(v.OpeningTotal(db.cnn(), Year1 - 1, 0, 0), Money());
  // This is the 1300 Cr at which cash closes the first year in the trial balance, again with
  // credit above 0. Before the book begins the total is 0.
  EXPECT_EQ(v.OpeningTotal(db.cnn(), Year1End, 0, 0), Money::fromUnits(1300));
  // In branch 2 cash paid 300 in the first year and took in 800 in the second, which leaves 500
  // Dr.
  EXPECT_EQ(v.OpeningTotal(db.cnn(), Year2End, 2, 0), Money::fromUnits(300 - 800));

  struct Case {
    int branch;
    int view;
    QStringList dates;
  };
  // The latest voucher comes first. The ten rows without a limit are the eight of branch 1 in the
  // main book, the one of branch 2 and the one in the suspense book.
  const QList<Case> cases = {
      {0, 0, {"45120", "45110", "45100", "45090", "45080", "45075", "45070", "45060", "45050", "45030"}},
      {2, 0, {"45080"}},
      {0, 2, {"45100"}},
      {1, 1, {"45120", "45110", "45090", "45075", "45070", "45060", "45050", "45030"}},
  };
  for (const Case& c : cases) {
    auto pages = v.PageList(db.cnn(), Year1End, c.branch, c.view);
    EXPECT_EQ(rowsOf(pages.get(), {"Vch_Date"}), c.dates) << c.branch << " " << c.view;
  }
  auto pages = v.PageList(db.cnn(), Year1End);
  pages->MoveFirst();
  // A caller may take the voucher's key by position, so Mas_Sno has to stay the first column.
  EXPECT_EQ(pages->Fields(0).toInt(), pages->Fields("Mas_Sno").toInt());
}

TEST(ReportQuery, ExportOpeningsAreEachBooksTrialBalanceOpeningOfTheYearInEachBranch) {
  ReportBookDatabase db;
  clsLedger l;
  clsAccQuery q;
  for (int branch : {0, 1, 2}) {
    for (int year : {Year1, Year2}) {
      auto exported = l.ExportList(db.cnn(), year, branch);
      ASSERT_TRUE(exported) << l.ErrorText().toStdString();
      for (int view : {1, 2}) {
        // The period is the single first day of the year, because only the opening columns are
        // used. Branch and book are passed on, so each export column is held against its own trial
        // balance.
        auto trial = q.TrialBalance(db.cnn(), 0, year, year, 2, branch, view);
        ASSERT_TRUE(trial) << q.ErrorText().toStdString();
        std::map<QString, Money> opening;
        for (trial->MoveFirst(); !trial->Eof(); trial->MoveNext())
          opening[trial->Fields("Name").toText()] = trial->Fields("OpnCr").toMoney() - trial->Fields("OpnDr").toMoney();
        std::map<QString, Money> carried;
        // The same recordset is read once for each book, so it has to go back to its first row.
        // Led_Opn holds the main book and Sus_Opn the suspense book.
        for (exported->MoveFirst(); !exported->Eof(); exported->MoveNext())
          carried[exported->Fields("Led_Name").toText()] = exported->Fields(view == 1 ? "Led_Opn" : "Sus_Opn").toMoney();
        // The maps must hold the same names as well as the same amounts, so a ledger missing from
        // one side fails even if its opening is 0.
        EXPECT_EQ(carried, opening) << "branch " << branch << ", year " << year << ", book " << view;
      }
    }
  }
  // The second year opens where the first closed: the customer's sale less its collection, and
  // the first year's rent and sales (2300 Dr, 5000 Cr; the suspense sale 250) in the profit and
  // loss account, the nominal ledgers themselves at nothing.
  auto second = l.ExportList(db.cnn(), Year2, 0);
  second->setFilter("Led_Name = 'Customer A' OR Led_Name = 'Rent' OR Led_Name = 'Sales' OR Led_Name = 'Profit & Loss A/c'");
  // The customer opens at 2200 Dr, buys for 5000 and pays 2000, which gives -5200. In the suspense
  // book it is 200 and 250. The profit and loss account gets 5000 less 2300.
  EXPECT_EQ(rowsOf(second.get(), {"Led_Name", "Led_Opn", "Sus_Opn"}),
            QStringList({"Customer A -5200 -450", "Profit & Loss A/c 2700 250", "Rent 0 0", "Sales 0 0"}));
}

TEST(ReportQuery, ExportBillsArePendingAtTheYearStartAndEachLinesBillRowsInListOrder) {
  ReportBookDatabase db;
  clsLedger l;
  // The two ledgers' opening bills, then at the second year with the bills raised in the first,
  // INV1 less the 2000 collected, SB2 less the 100 paid against it; the bank keeps no bills.
  EXPECT_EQ(rowsOf(l.ExportBills(db.cnn(), Year1, 0, 0).get(), {"Led_Name", "Ref_Name", "Bill_Date", "Pending"}),
            QStringList({"Customer A OP1 45000 -1500", "Supplier B OPS 45010 600"}));
  EXPECT_EQ(rowsOf(l.ExportBills(db.cnn(), Year2, 0, 1).get(), {"Led_Name", "Ref_Name", "Bill_Date", "Pending"}),
            QStringList({"Customer A OP1 45000 -1500", "Customer A INV1 45030 -3000", "Supplier B OPS 45010 600",
                         "Supplier B SB1 45070 400", "Supplier B SB2 45120 500"}));

  clsVoucher v;
  auto bills = v.ExportBills(db.cnn(), Year1, Year1End, 1, 0);
  ASSERT_TRUE(bills) << v.ErrorText().toStdString();
  EXPECT_EQ(rowsOf(bills.get(), {"Vch_Date", "RowNo", "AdjNo", "Ref_Name", "DueDays", "Amount"}),
            QStringList({"45030 1 1 INV1 30 -5000", "45040 2 2 INV1 0 2000", "45070 2 1 SB1 15 400",
                         "45100 1 0  0 -250", "45110 1 2 SB2 0 -100", "45120 2 1 SB2 20 600"}));
  // Each bill row's line is a line of the voucher list, in the list's order.
  auto lines = v.List(db.cnn(), Year1, Year1End, 1, 0, QString(), 0, false, 0);
  QStringList lineKeys;
  // Date, voucher and row number together identify a line. The list is read for the same dates and
  // limits as the bills, otherwise a bill row could lack its line.
  for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext())
    lineKeys << QStringLiteral("%1 %2 %3").arg(lines->Fields("Vch_Date").toInt()).arg(lines->Fields("Mas_Sno").toInt())
                    .arg(lines->Fields("RowNo").toInt());
  for (bills->MoveFirst(); !bills->Eof(); bills->MoveNext())
    EXPECT_TRUE(lineKeys.contains(QStringLiteral("%1 %2 %3")
                                      .arg(bills->Fields("Vch_Date").toInt())
                                      .arg(bills->Fields("Mas_Sno").toInt())
                                      .arg(bills->Fields("RowNo").toInt())));
}

TEST(ReportQuery, MasterAndExportLists) {
  ReportBookDatabase db;
  const auto& b = db.book();
  clsLedger l;
  auto ledgers = l.List(db.cnn(), 0, 0, 0);
  ASSERT_TRUE(ledgers) << l.ErrorText().toStdString();
  // OrgBal and SusBal are what the ledger itself holds in each book. The customer's further 700 of
  // branch 2 is not in the -1500, but it is in the -2200 that ExportList gives below.
  EXPECT_EQ(rowsOf(ledgers.get(), {"Led_Name", "Led_GrpName", "OrgBal", "SusBal"}),
            QStringList({"Capital Capital Account 50000 0", "Cash Cash-in-Hand 0 0", "City Bank Bank Accounts -10000 0",
                         "Customer A Trade Debtors -1500 -200", "Direct Agents 0 0", "Profit & Loss A/c Primary 0 0",
                         "Rent Indirect Expenses 0 0", "Round Off Difference Primary 0 0", "Sales Sales Accounts 0 0",
                         "Supplier B Sundry Creditors 600 0"}));
  // The whole subtree of group 6 is searched, so Customer A is found two groups further down.
  EXPECT_EQ(rowsOf(l.List(db.cnn(), 6, 0, 0).get(), {"Led_Name"}),
            QStringList({"Cash", "City Bank", "Customer A", "Direct"}));
  // Branch 2 in the main book: the standard ledgers belong to every branch and are flagged, and of
  // the book's own ledgers only Supplier B is left.
  EXPECT_EQ(rowsOf(l.List(db.cnn(), 0, 2, 1).get(), {"Led_Name", "OrgBal", "Std_Flag"}),
            QStringList({"Cash 0 Y", "Direct 0 Y", "Profit & Loss A/c 0 Y", "Supplier B 600 N"}));

  auto exported = l.ExportList(db.cnn(), Year1, 0);
  exported->setFilter("Led_Name = 'Customer A'");
  EXPECT_EQ(rowsOf(exported.get(),
                   {"Led_Name", "Led_Alias", "Led_St", "Led_GrpName", "Led_Opn", "Sus_Opn", "Led_ByBill"}),
            QStringList({"Customer A   Trade Debtors -2200 -200 Y"}));

  clsLedGroup g;
  auto groups = g.List(db.cnn(), 0);
  ASSERT_TRUE(groups) << g.ErrorText().toStdString();
  // Collects the serials already passed, to show that a parent is listed before its children. A
  // reader can then build the tree in one pass. Primary has parent 0 and needs none.
  QList<int> seen;
  for (groups->MoveFirst(); !groups->Eof(); groups->MoveNext()) {
    const int under = groups->Fields("Led_GrpUnder").toInt();
    EXPECT_TRUE(under == 0 || seen.contains(under)) << groups->Fields("Led_GrpName").toText().toStdString();
    seen << groups->Fields("Led_Grpsno").toInt();
  }
  groups->MoveFirst();
  EXPECT_EQ(groups->Fields("Led_GrpName").toText(), "Primary");
  EXPECT_EQ(groups->Fields("Led_GrpUnderName").toText(), "");
  // With a serial the list holds that one group, still with the name of its parent and its level
  // in the whole tree.
  EXPECT_EQ(rowsOf(g.List(db.cnn(), b.tradeDebtors).get(),
                   {"Led_GrpName", "Led_GrpUnder", "Led_GrpUnderName", "Led_GrpLevel", "GrpNature", "AffectGP"}),
            QStringList({"Trade Debtors 21 Sundry Debtors 3 2 N"}));

  clsVchType t;
  auto types = t.List(db.cnn(), 2);
  ASSERT_TRUE(types) << t.ErrorText().toStdString();
  // With 2 there are eleven types, the class 2 Opening Entry among them. With 1 there are nine, as
  // many as the voucher type pick list offers for class 1.
  EXPECT_EQ(types->RecordCount(), 11);
  types->setFilter("VchType_Sno = 8");
  EXPECT_EQ(rowsOf(types.get(), {"VchType_Name", "Short_Name", "VchType_Ref", "VchClass", "AllowDuplicate"}),
            QStringList({"Opening Entry Opng Journal 2 Y"}));
  EXPECT_EQ(t.List(db.cnn(), 1)->RecordCount(), 9);
}

TEST(ReportQuery, AFailingCallGivesNothingAndTheServersText) {
  ReportBookDatabase db;
  // Taking functions away makes the calls fail on a connection that works, so the error text comes
  // from the server. CASCADE also drops what depends on them.
  db.exec("DROP FUNCTION Udf_AccBalanceLines(integer, integer, integer, integer, integer) CASCADE");
  db.exec("DROP FUNCTION Udf_AccBalanceSums(integer, integer, integer, integer, integer, integer[]) CASCADE");
  clsAccQuery q;
  EXPECT_FALSE(q.TrialBalance(db.cnn(), 1, Year1, Year1End, 0, 0, 0));
  EXPECT_TRUE(q.ErrorText().contains("does not exist")) << q.ErrorText().toStdString();
  // Holds an amount beforehand, so the 0 after the call shows that a failure resets it and leaves
  // no stale balance on a screen.
  Money opening = Money::fromUnits(5);
  EXPECT_FALSE(q.DailyLedger(db.cnn(), 2, Year1, Year1End, 0, 0, 0, opening));
  EXPECT_EQ(opening, Money());
  EXPECT_FALSE(q.ErrorText().isEmpty());
  // the opening failing, no row is read
  opening = Money::fromUnits(5);
  // Counts the callbacks. When the opening fails, the callback must not run at all, or a caller
  // would show rows without a valid balance above them.
  int pieces = 0;
  EXPECT_FALSE(q.LedgerVouchersInPieces(db.cnn(), 2, Year1, Year1End, 0, false, 0, 0, opening,
                                        [&pieces](db::Recordset&) { ++pieces; }));
  EXPECT_EQ(opening, Money());
  EXPECT_EQ(pieces, 0);
  EXPECT_FALSE(q.ErrorText().isEmpty());
  Money balance = Money::fromUnits(1);
  Money deposits = Money::fromUnits(1);
  Money issued = Money::fromUnits(1);
  EXPECT_FALSE(q.BankRecStatement(db.cnn(), 2, Year1End, 0, 0, balance, deposits, issued));
  EXPECT_EQ(balance, Money());
  EXPECT_EQ(issued, Money());
  clsVoucher v;
  // 0 is also a proper total, as the day before the first year shows, so only the error text tells
  // a failed call from an empty one.
  EXPECT_EQ(v.OpeningTotal(db.cnn(), Year1End, 0, 0), Money());
  EXPECT_FALSE(v.ErrorText().isEmpty());
  clsLedger l;
  db.exec("DROP FUNCTION Stp_AccLedgerList(integer, integer, integer)");
  EXPECT_FALSE(l.List(db.cnn(), 0, 0, 0));
  EXPECT_TRUE(l.ErrorText().contains("stp_accledgerlist")) << l.ErrorText().toStdString();
}
