// The books agree with each other on the fixture book: a ledger's or group's voucher list closes
// on its opening plus the period's movements, and on the daily and monthly summaries' balance
// of the To date; the day book closes on the cash in hand; bills add up to balances and a group's
// outstanding to its ledgers' bills. Every ledger and group of the table, two periods, all
// branches and the main one, the three book views.
#include <QDate>
#include "Recordset.h"
#include "books_fixture.h"
#include "clsAccQuery.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsVoucher.h"
#include "day_book_rows.h"
#include "globals.h"
#include "ledger_monthly_rows.h"
#include "ledger_voucher_rows.h"
#include "modColFunction.h"
#include "outstanding_group_rows.h"
#include "outstanding_ledger_rows.h"

using namespace accountreports;

namespace {

// The same mask goes to the row builders and to balanceText, so shown balances can be compared as
// text.
const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));

// Turns a shown amount back into money: "1,000.00" loses its comma and gives 1000, and an empty
// cell counts as zero.
core::Money amountIn(const QString& text) {
  QString plain = text;
  plain.remove(u',');
  return plain.isEmpty() ? core::Money() : core::Money::parseNumeric(plain).value();
}

struct Period {
  const char* name;
  core::DayNumber from, to;
};

class BookCrossCheck : public accountbookstest::BooksFixture {
protected:
  // The first period starts after the year does, so its opening has to take in whatever was posted
  // from 1 to 4 April; the second covers the whole year.
  std::vector<Period> periods() const {
    return {{"part of April", day(2024, 4, 5), day(2024, 4, 20)}, {"the year", day(2024, 4, 1), day(2025, 3, 31)}};
  }
};

}  // namespace

// Takes the voucher list's closing balance as the yardstick: first it is checked against the
// list's own opening and totals, then the daily and monthly summaries must show the same balance
// on their row for the To date. Each summary fetches its own data and opening, so an error in one
// of the three ways shows up as a disagreement.
TEST_F(BookCrossCheck, VoucherListClosesOnTheDailyAndMonthlyBalanceOfTheToDate) {
  const struct {
    const char* name;
    bool isGrp;
    int sno;
  } subjects[] = {{"customer", false, keys().book.customer}, {"supplier", false, keys().book.supplier},
                  {"bank", false, keys().book.bank},         {"rent", false, keys().book.rent},
                  {"capital", false, keys().book.capital},   {"cash", false, 2},
                  {"borrower", false, keys().partyLedger},   {"trade debtors", true, keys().book.tradeDebtors},
                  {"cash group", true, CashGroup},           {"bank group", true, 23},
                  {"whole book", true, 1}};
  for (const Period& period : periods())
    for (int branch : {0, loanstest::MainBranch})
      for (int view : {0, 1, 2})
        for (const auto& subject : subjects) {
          // None of the three data calls below takes a view, so it has to be set here before the
          // first of them.
          gAccountsType = view;
          const std::string where = std::string(subject.name) + ", " + period.name + ", branch " +
                                    std::to_string(branch) + ", view " + std::to_string(view);
          core::Money opening;
          auto vouchers = GetLedgerVoucherData(subject.isGrp, subject.sno, period.from, period.to,
                                               gCompany->YearFrom(), branch, opening);
          const LedgerVoucherRows list = ledgerVoucherRows(*vouchers, opening, Mask);
          // The period's totals stand on the last row but one. The caption is asserted first, so a
          // changed layout stops the test instead of comparing the wrong cells.
          const ReportRow& current = list.rows[list.rows.size() - 2];
          ASSERT_EQ(current.cell(5), QStringLiteral("Current Total")) << where;
          // Column 9 raises the balance and column 8 lowers it: an opening of 100 with 30 in
          // column 8 and 50 in column 9 closes on 120.
          EXPECT_EQ(list.closing, opening + amountIn(current.cell(9)) - amountIn(current.cell(8))) << where;

          core::Money dailyOpening;
          auto days = GetLedgerDailyData(subject.isGrp, subject.sno, period.from, period.to, gCompany->YearFrom(),
                                         branch, dailyOpening);
          const SummaryRows daily = ledgerDailyRows(*days, period.from, period.to, dailyOpening, Mask);
          // The From date stands at index 2 and each day has its own row, so 5 to 20 April ends at
          // 2 + 15 = 17 and the whole year at 2 + 364 = 366.
          EXPECT_EQ(daily.rows[2 + period.to - period.from].cell(5), balanceText(list.closing, Mask)) << where;

          core::Money monthlyOpening;
          auto months = GetLedgerMonthlyData(subject.isGrp, subject.sno, period.from, period.to, period.from, branch,
                                             monthlyOpening);
          const SummaryRows monthly =
              ledgerMonthlyRows(*months, period.from, period.to, gCompany->YearTo(), monthlyOpening, Mask);
          const QDate from = core::toDate(period.from), to = core::toDate(period.to);
          // One row per month, again from index 2: April to April gives 2, and April 2024 to March
          // 2025 gives 2 + 12 + 3 - 4 = 13.
          const int monthRow = 2 + (to.year() - from.year()) * 12 + to.month() - from.month();
          EXPECT_EQ(monthly.rows[static_cast<size_t>(monthRow)].cell(5), balanceText(list.closing, Mask)) << where;
        }
}

// The day book builds its closing from an opening and the listed vouchers, while OpeningTotal
// gives the cash at the To date directly. Grouping may change the rows but not the closing.
TEST_F(BookCrossCheck, DayBookClosesOnTheCashInHandInBothViews) {
  for (const Period& period : periods())
    for (int branch : {0, loanstest::MainBranch})
      for (int view : {0, 1, 2})
        for (bool grouped : {false, true}) {
          const std::string where = std::string(period.name) + ", branch " + std::to_string(branch) + ", view " +
                                    std::to_string(view) + (grouped ? ", grouped" : "");
          clsVoucher vouchers;
          auto list = vouchers.List(gCnnStr, period.from, period.to, branch, 0, QString(), view, grouped, 0);
          ASSERT_TRUE(list) << vouchers.ErrorText().toStdString();
          // The opening is asked for the day before From, because the list itself already holds
          // From's own vouchers and they would otherwise count twice.
          const DayBookRows book =
              dayBookRows(*list, vouchers.OpeningTotal(gCnnStr, period.from - 1, branch, view), grouped, true);
          const ReportRow& closing = book.rows.back();
          ASSERT_EQ(closing.cell(4), QStringLiteral("Closing Balance")) << where;
          // Cash in hand is a debit balance; the total is the cash's credit less its debit.
          EXPECT_EQ(amountIn(closing.cell(8)) - amountIn(closing.cell(7)),
                    -vouchers.OpeningTotal(gCnnStr, period.to, branch, view))
              << where;
        }
}

// Checks two levels. A ledger's bills as on the To date must add up to its balance on that date,
// and a group's outstanding total must equal the sum of its ledgers' bills, each worked out
// separately.
TEST_F(BookCrossCheck, BillsAddUpToBalancesAndGroupsToTheirLedgersBills) {
  // Serves both checks, so the ledger's balance and the group's total are measured against the
  // same sum of bills.
  const auto billTotal = [](int ledger, core::DayNumber asOn, int view) {
    clsAccQuery query;
    auto bills = query.OutstandingLedger(gCnnStr, ledger, 0, asOn, 0, 0, false, view);
    return outstandingLedgerRows(*bills, asOn, 0, false).total;
  };
  for (const Period& period : periods())
    for (int view : {0, 1, 2}) {
      const std::string where = std::string(period.name) + ", view " + std::to_string(view);
      for (int ledger : {keys().book.customer, keys().book.supplier, keys().partyLedger})
        EXPECT_EQ(billTotal(ledger, period.to, view), clsLedger().Balance(gCnnStr, ledger, period.to, 0, 0, view))
            << where << ", ledger " << ledger;
      for (int group : {keys().book.tradeDebtors, 21, 17}) {
        clsAccQuery query;
        auto normal = query.OutstandingGroup(gCnnStr, group, period.to, 0, 0, view);
        // The same group is asked for twice: the normal list gives the total under test, the
        // ledger-wise one tells which ledgers belong to it.
        auto ledgerWise = query.OutstandingGroup(gCnnStr, group, period.to, LedgerWise, 0, view);
        // Both lists are used through their pointers below, so the test stops here if either is
        // null.
        ASSERT_TRUE(normal && ledgerWise) << query.ErrorText().toStdString();
        const OutstandingGroupRows rows = outstandingGroupRows(*normal, 0, 0);
        core::Money ledgersBills;
        // Only Sno is read from these rows. The amounts come from each ledger's own bills, which
        // keeps this sum independent of the group query's figures.
        for (ledgerWise->MoveFirst(); !ledgerWise->Eof(); ledgerWise->MoveNext())
          ledgersBills += billTotal(ledgerWise->Fields("Sno").toInt(), period.to, view);
        EXPECT_EQ(rows.total, ledgersBills) << where << ", group " << group;
      }
    }
}
