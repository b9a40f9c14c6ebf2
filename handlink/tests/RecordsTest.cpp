// The machine's records and collections: each Add argument lands in its property, amounts are
// exact, and 16-bit counts refuse what does not fit.
#include <gtest/gtest.h>
#include <stdexcept>
#include "clsCompany.h"
#include "clsExpenses.h"
#include "clsLoanPayments.h"
#include "clsLoanReceipts.h"
#include "clsLoans.h"
#include "clsUsers.h"
#include "record_values.h"

using namespace handlink;

using handlink::testing::at;
using handlink::testing::money;

// A default-built record reads as empty texts, zero amounts and counts, and 30 December 1899, the
// day OLE dates count from, so an unset date is still a real date.
TEST(HandlinkRecords, ANewRecordHoldsEmptyTextsZerosAndDayZero) {
  const clsLoan loan;
  EXPECT_EQ(loan.Sno(), "");
  EXPECT_EQ(loan.Limit(), core::Money());
  EXPECT_EQ(loan.TotDue(), 0);
  EXPECT_EQ(loan.Loan_Start(), at(1899, 12, 30));
  EXPECT_EQ(clsCompany().Name(), "");
}

TEST(HandlinkRecords, AddFillsThePropertiesItsArgumentsName) {
  clsLoans loans;
  // The figures hang together: 3 + 97 = 100 dues, 3 x 112 = 336, 97 x 112 = 10864, and 336 + 10864
  // = 11200 = 10000 + 1200. Nearly every amount differs, so two arguments swapped inside Add would
  // show.
  const auto loan = loans.Add("7", "S1", "P9", money("5000"), "D", "MON", money("10000"), money("1200"), money("50"),
                              money("112"), 100, 3, 97, money("336"), money("10864"), at(2026, 1, 1),
                              at(2026, 4, 10), "L", money("0"), money("1.5"));
  EXPECT_EQ(loan->Coln_Day(), "MON") << "Coin_Day fills Coln_Day";
  EXPECT_EQ(loan->PendDue(), 97);
  EXPECT_EQ(loan->Loan_less(), money("1.5"));

  clsLoanReceipts receipts;
  const auto receipt = receipts.Add("B1", "7", money("112"), money("5"), money("0"), money("117"),
                                    money("10752"), 4, 96, at(2026, 1, 5, QTime(9, 30)), "U1");
  EXPECT_EQ(receipt->Loan_bal(), money("10752")) << "Bal_Amt fills Loan_bal";
  EXPECT_EQ(receipt->Pend_Due(), 96);

  clsExpenses expenses;
  EXPECT_EQ(expenses.Add(at(2026, 1, 5), "U1", money("10"), money("20"), money("0"), money("30"))->DateTime(),
            at(2026, 1, 5))
      << "DT fills DateTime";
}

TEST(HandlinkRecords, MachineLoanAmountsAreExactAndItsCountsHoldSixteenBits) {
  clsLoanPayments payments;
  // A 32-bit float would turn 999999.99 into 1000000, its nearest value, so these two amounts show
  // that Money keeps the paise.
  const auto payment = payments.Add("L1", "S", "P", money("5000"), "D", "MON", money("10000"), {}, {}, {}, 10, 2, 8,
                                    money("99999.99"), money("999999.99"), {}, {}, "", "", {});
  EXPECT_EQ(payment->RcvdAmount(), money("99999.99"));
  EXPECT_EQ(payment->BalAmount(), money("999999.99"));
  EXPECT_EQ(payment->Loan_Amount(), money("10000")) << "LoanAmount fills Loan_Amount";
  payment->setPaidDue(-32768);
  payment->setPendDue(32767);
  // 32768 and -32769 are the first values past each end of the 16-bit range. The refused setter
  // must leave the last accepted value in place, hence the -32768 read back below.
  EXPECT_THROW(payment->setPaidDue(32768), std::overflow_error);
  EXPECT_THROW(payment->setPendDue(-32769), std::overflow_error);
  EXPECT_EQ(payment->PaidDue(), -32768);
  // Add applies the same limit: 40000 is over 32767, and the throw has to come before the
  // collection grows, so Count stays at 1.
  EXPECT_THROW(payments.Add("L2", "S", "P", {}, "D", "MON", {}, {}, {}, {}, 10, 40000, 8, {}, {}, {}, {}, "", "", {}),
               std::overflow_error);
  EXPECT_EQ(payments.Count(), 1);
}

TEST(HandlinkRecords, CollectionsFindKeysWhateverTheirCase) {
  clsUsers users;
  // The last argument matches the name but for its case, and the lookup by AGENT1 must still reach
  // this record.
  users.Add("15", "AGENT1", "pw", "2", "Agent1");
  users.Add("16", "AGENT2", "pw", "2");
  EXPECT_EQ(users.Item("AGENT1")->UserSno(), "15");
  // Positions count from 1 and close up after a removal: the second user becomes Item(1), and
  // position 2 is then out of range.
  users.Remove(1);
  EXPECT_EQ(users.Item(1)->Name(), "AGENT2");
  EXPECT_THROW(users.Item(2), std::out_of_range);
}
