// Receipts: saving, altering and removing them with their voucher, lines and loan balances.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "Connection.h"
#include "DbError.h"
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using collection_test::units;
using core::Money;

// Every test starts from a new LoanBook holding one party and one loan with a total of 1100.
// GoogleTest builds a new fixture object for each test, so no receipt carries over from one to the
// next, and the tests can count whole tables or read the only receipt without a WHERE.
class ReceiptTest : public ::testing::Test {
protected:
  void SetUp() override {
    partySno = book.party("Ravi Kumar");
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a missing
    // party or loan.
    ASSERT_NE(partySno, 0) << book.lastError().toStdString();
    LoanTerms terms;
    terms.partySno = partySno;
    loanSno = book.loan(terms);  // total 1100
    ASSERT_NE(loanSno, 0) << book.lastError().toStdString();
    // The serial is given by the save, not by the test, so it is read back here for the refusal
    // texts that name it.
    serial = book.value("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1",
                        {db::Value::integer(loanSno)});
  }
  // The table name is joined into the statement because SQL cannot bind a name as a parameter, so
  // pass literal names only.
  int count(const char* table) const {
    return book.intValue(QStringLiteral("SELECT count(*) FROM ") + table);
  }
  LoanBook book;
  int partySno = 0;
  int loanSno = 0;
  QString serial;
};

TEST_F(ReceiptTest, ALineThatClosesTheLoanExactlyIsAcceptedAndLinksItsVoucher) {
  // The loan's total is 1100, so this line meets the limit exactly; the limit itself still counts
  // as within it.
  const int rcpt = book.receipt({{loanSno, units(1100)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  EXPECT_EQ(book.receivedOn(loanSno), units(1100));
  // With 1100 of 1100 received, the view has to report the loan with status 1.
  EXPECT_EQ(book.intValue("SELECT Status FROM Vi_ColLoanPayment WHERE Loan_Sno = $1",
                          {db::Value::integer(loanSno)}),
            1);
  // The link is followed both ways: Rcpt_VchSno leads from the receipt to the voucher, and the
  // voucher's Ref_No must name the receipt.
  EXPECT_EQ(book.intValue("SELECT V.Ref_No FROM AccVoucher_Master V JOIN ColLoanReceipt_Master R "
                          "ON R.Rcpt_VchSno = V.Mas_Sno WHERE R.Mas_Sno = $1",
                          {db::Value::integer(rcpt)}),
            rcpt);
}

TEST_F(ReceiptTest, ALineBeyondTheBalanceRefusesTheWholeReceiptNamingPartyAndSerial) {
  const int vouchersBefore = count("AccVoucher_Master");
  struct Case {
    const char* what;
    std::vector<collection_test::ReceiptLine> lines;
  };
  // Raw money counts ten-thousandths, so 11000100 is 1100.01, one paisa past the total. In the
  // second case 600 and 501 would each fit alone, and only their sum of 1101 is too much, so lines
  // on the same loan have to be tested together.
  const Case cases[] = {
      {"one line a paisa over", {{loanSno, Money::fromRaw(11000100)}}},
      {"two lines of one loan together over", {{loanSno, units(600)}, {loanSno, units(501)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(book.receipt(c.lines), 0);
    EXPECT_EQ(book.lastError(),
              "Receipt Amt exceed than the Loan Amt..Party Name : Ravi Kumar  Serial : " + serial);
    // Voucher, header, lines and balance are each checked, since a save writes to all four. Both
    // cases share one book, so the second also relies on the first having left nothing behind.
    EXPECT_EQ(count("AccVoucher_Master"), vouchersBefore);
    EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
    EXPECT_EQ(count("ColLoanReceipt_Detail"), 0);
    EXPECT_EQ(book.receivedOn(loanSno), Money());
  }
}

// Money is kept to the paisa by the database itself, whatever road a finer amount comes by: a
// save meeting the rule answers with the program's text and stores nothing.
TEST_F(ReceiptTest, TheDatabaseRefusesAnAmountWithMoreThanTwoDecimals) {
  const int vouchersBefore = count("AccVoucher_Master");
  // Raw 10050 is 1.005. It lies far below the loan's total, so only the rule on decimals can
  // refuse it.
  EXPECT_EQ(book.receipt({{loanSno, Money::fromRaw(10050)}}), 0) << "a line of 1.005";
  EXPECT_EQ(book.lastError(), "Amount has more than 2 decimals..");
  EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
  EXPECT_EQ(count("AccVoucher_Master"), vouchersBefore);
  EXPECT_EQ(book.receivedOn(loanSno), Money());

  // A valid receipt is stored first, because the direct inserts below need a header to belong to.
  const int rcpt = book.receipt({{loanSno, units(1)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  // The amount goes into the statement as literal text, so the server gets 1.005 exactly as
  // written, without passing through Money or the save. The two keys stay bound parameters; arg()
  // replaces only %1 and leaves $1 and $2 alone.
  const auto insertLine = [&](const char* amount) {
    book.query(QStringLiteral("INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_Amount) VALUES ($1, $2, %1)")
                   .arg(QLatin1String(amount)),
               {db::Value::integer(rcpt), db::Value::integer(loanSno)});
  };
  try {
    insertLine("1.005");
    // Reached only when the insert did not throw, which means that the table accepted the amount.
    ADD_FAILURE() << "an insert of 1.005 into a receipt line was stored";
  } catch (const db::DbError& refused) {
    // 23514 is PostgreSQL's code for a check violation. With the constraint's name it shows that
    // the rule on decimals refused the line, and not a missing key or some other constraint.
    EXPECT_EQ(refused.sqlState(), "23514");
    EXPECT_EQ(refused.constraintName().toLower(), "ck_colloanreceipt_detail_cents");
  }
  // Two decimals must pass; without this, a constraint that refused every amount would satisfy the
  // test as well.
  EXPECT_NO_THROW(insertLine("1.01"));
  // For the other tables it is only checked that a constraint of the expected name exists. The
  // name is lowered because PostgreSQL stores unquoted names in lower case.
  for (const char* table : {"ColLoanReceipt_Master", "ColLoanPayment", "AccVoucher_Detail", "AccBillBreak_Detail"})
    EXPECT_EQ(book.intValue(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = lower($1)"),
                            {db::Value::text(QStringLiteral("CK_%1_Cents").arg(QLatin1String(table)))}),
              1)
        << table;
}

TEST_F(ReceiptTest, AReceiptThatWaitedForAnotherOnItsLoanIsTestedAgainstWhatTheOtherLeft) {
  const QString call = QStringLiteral("SELECT * FROM Stp_ColLoanReceiptInsert($1, $2, $3, $4, $5, $6, $7, $8, "
                                      "$9, $10, $11, $12, $13, $14, $15, $16)");
  // The first receipt takes 700 of the loan's 1100 and holds it, not yet committed.
  db::Connection first;
  // The first receipt needs a connection of its own, so that its transaction can stay open while
  // the book's calls go on watching the server.
  first.open(book.cnn());
  first.begin();
  first.executeUntyped(call, book.receiptParams({{loanSno, units(700)}}));

  // The second, for 700 as well and in another series (so no voucher numbering puts it behind
  // the first), must wait for it and then find only 400 left.
  QString secondError;
  // The thread writes secondError by reference, and the main thread reads it only after join(), so
  // the two never touch it at the same time.
  std::thread second([&] {
    db::Connection connection;
    // An exception that left the thread's function would end the whole program, so the expected
    // refusal is caught here and kept as text.
    try {
      connection.open(book.cnn());
      db::TransactionGuard transaction(connection);
      // The trailing arguments are the date, key 0 for a new receipt, and branch 2, which brings
      // the other series.
      connection.executeUntyped(call, book.receiptParams({{loanSno, units(700)}}, 45310, 0, 2));
      transaction.commit();
    } catch (const db::DbError& error) {
      secondError = error.message();
    }
  });
  // Until the second waits on a lock; the bound is only for a second that never does.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool waited = false;
  // Each round asks the server whether any session of this database is waiting on a lock, then
  // pauses for 10 ms. The query comes before the clock test, so "waited" always holds the latest
  // answer when the loop ends.
  while (!(waited = book.intValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                  "AND wait_event_type = 'Lock'") > 0) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The commit has to come after the wait was seen, or the second receipt might start only when
  // the first was finished and nothing would be tested. It also has to come before join(), because
  // the second cannot end while the first holds the loan.
  first.commit();
  second.join();
  // Checked only after join(): leaving the test early with the thread still joinable would
  // terminate the program.
  EXPECT_TRUE(waited);

  EXPECT_EQ(secondError.toStdString(),
            ("Receipt Amt exceed than the Loan Amt..Party Name : Ravi Kumar  Serial : " + serial).toStdString());
  // Two receipts of 700 would make 1400 against 1100. The second passes its test if it goes by the
  // balance from before its wait, so a balance of 700 shows that it used the one the first left.
  EXPECT_EQ(book.receivedOn(loanSno), units(700));
  EXPECT_EQ(count("ColLoanReceipt_Master"), 1);
}

TEST_F(ReceiptTest, ReSavingAReceiptThatPaidItsLoansInFullSucceeds) {
  // 600 + 500 fills the loan's 1100 completely, so nothing is left for a second set of lines.
  const int rcpt = book.receipt({{loanSno, units(600)}, {loanSno, units(500)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  const int vchSno = book.intValue("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master");
  // The old lines have to come off before the new ones are tested; otherwise the same 1100 would
  // count twice, as 2200, and the unchanged receipt would be refused.
  EXPECT_EQ(book.receipt({{loanSno, units(600)}, {loanSno, units(500)}}, 45311, rcpt), rcpt)
      << book.lastError().toStdString();
  // Still two lines, not four: the alteration replaces the old lines instead of adding to them.
  EXPECT_EQ(count("ColLoanReceipt_Detail"), 2);
  EXPECT_EQ(book.receivedOn(loanSno), units(1100));
  // The receipt keeps its voucher through an alteration, while the date moves to the new 45311.
  EXPECT_EQ(book.intValue("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master"), vchSno);
  EXPECT_EQ(book.intValue("SELECT Rcpt_Date FROM ColLoanReceipt_Master"), 45311);
}

TEST_F(ReceiptTest, AnAlterationToAnotherBranchKeepsTheBranchOfTheFirstSave) {
  const int rcpt = book.receipt({{loanSno, units(100)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  // The same receipt is saved again, now through branch 2. The header must keep branch 1, and the
  // loan must show 200, the new amount, not 300.
  ASSERT_NE(book.receipt({{loanSno, units(200)}}, 45310, rcpt, 2), 0)
      << book.lastError().toStdString();
  EXPECT_EQ(book.intValue("SELECT Rcpt_BranchSno FROM ColLoanReceipt_Master"), 1);
  EXPECT_EQ(book.receivedOn(loanSno), units(200));
}

TEST_F(ReceiptTest, ALineForAMissingLoanLeavesNothingBehind) {
  const int vouchersBefore = count("AccVoucher_Master");
  // The first line is good and only the second names a loan that does not exist. The balance must
  // return to zero, so the good line may not survive alone.
  EXPECT_EQ(book.receipt({{loanSno, units(100)}, {loanSno + 99, units(1)}}), 0);
  EXPECT_FALSE(book.lastError().isEmpty());
  EXPECT_EQ(count("AccVoucher_Master"), vouchersBefore);
  EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
  EXPECT_EQ(book.receivedOn(loanSno), Money());
}

TEST_F(ReceiptTest, AlteringAReceiptThatDoesNotExistFails) {
  // No receipt has been saved in this book, so key 77 cannot exist, while the loan in the line is
  // valid. The save must refuse and not store the lines as a new receipt.
  EXPECT_EQ(book.receipt({{loanSno, units(100)}}, 45310, 77), 0);
  EXPECT_EQ(book.lastError(), "No Receipt Found..");
  EXPECT_EQ(book.receivedOn(loanSno), Money());
}

TEST_F(ReceiptTest, RemovalLowersEachLoanAndDeletesReceiptAndVoucher) {
  const int rcpt = book.receipt({{loanSno, units(300)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  // The voucher's key is read before the removal, since the row that holds it is deleted with the
  // receipt.
  const int vchSno = book.intValue("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master");
  // With true as the second argument the receipt is removed altogether; with false it is only
  // marked as cancelled and its rows stay.
  EXPECT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(rcpt), db::Value::boolean(true)}),
            1)
      << book.lastError().toStdString();
  EXPECT_EQ(book.receivedOn(loanSno), Money());
  EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccVoucher_Master WHERE Mas_Sno = $1",
                          {db::Value::integer(vchSno)}),
            0);
}

TEST_F(ReceiptTest, ARemovalTheAccountsRefuseLeavesTheReceiptWhole) {
  const int rcpt = book.receipt({{loanSno, units(300)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  // A voucher that stands as a ledger's opening entry cannot be removed by the accounts.
  book.exec("UPDATE AccLedger_Branch SET Mas_Sno = (SELECT Rcpt_VchSno FROM ColLoanReceipt_Master) "
            "WHERE Led_Sno = (SELECT Party_LedSno FROM ColPartyMaster)");
  // Counted after the receipt is saved, so its own voucher is included and must still be there
  // after the refusal.
  const int vouchers = count("AccVoucher_Master");
  EXPECT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(rcpt), db::Value::boolean(true)}),
            0);
  EXPECT_EQ(book.lastError(), "Cant Delete the Acc Voucher");
  EXPECT_EQ(count("ColLoanReceipt_Master"), 1);
  EXPECT_EQ(count("ColLoanReceipt_Detail"), 1);
  EXPECT_EQ(count("AccVoucher_Master"), vouchers);
  // A removal lowers the loan by the receipt's lines. When the accounts refuse the voucher, that
  // has to be undone too, so the full 300 still stands.
  EXPECT_EQ(book.receivedOn(loanSno), units(300));
}

TEST_F(ReceiptTest, AReceiptWithoutLinesKeepsHeaderAndVoucherAndAnAlterationCanDropEveryLine) {
  const int vouchers = count("AccVoucher_Master");
  // An empty list of lines is a valid receipt: it gets a header and one voucher, but no lines.
  const int rcpt = book.receipt({});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  EXPECT_EQ(count("ColLoanReceipt_Master"), 1);
  EXPECT_EQ(count("AccVoucher_Master"), vouchers + 1);
  EXPECT_EQ(count("ColLoanReceipt_Detail"), 0);

  ASSERT_EQ(book.receipt({{loanSno, units(400)}}, 45310, rcpt), rcpt) << book.lastError().toStdString();
  EXPECT_EQ(book.receivedOn(loanSno), units(400));
  // Altering to an empty list takes the 400 off the loan again and deletes the line, while the
  // receipt keeps its key.
  ASSERT_EQ(book.receipt({}, 45310, rcpt), rcpt) << book.lastError().toStdString();
  EXPECT_EQ(count("ColLoanReceipt_Detail"), 0);
  EXPECT_EQ(book.receivedOn(loanSno), Money());
}

TEST_F(ReceiptTest, CancellingInPlaceKeepsLinesAndMarksTheVoucherCancelled) {
  const int rcpt = book.receipt({{loanSno, units(300)}});
  ASSERT_NE(rcpt, 0) << book.lastError().toStdString();
  EXPECT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(rcpt), db::Value::boolean(false)}),
            1)
      << book.lastError().toStdString();
  // Cancelling in place does not give the amount back: the loan still counts the 300, unlike after
  // a removal.
  EXPECT_EQ(book.receivedOn(loanSno), units(300));
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanReceipt_Master WHERE Rcpt_Cancel"), 1);
  // The call that fetches a receipt for alteration returns no row for a cancelled one, although
  // its header is still in the table.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM Stp_ColLoanReceiptAlter($1)",
                          {db::Value::integer(rcpt)}),
            0);
}

TEST_F(ReceiptTest, RemovingOrphanVouchersTouchesOnlyVouchersOfReceiptsThatAreGone) {
  // Two receipts alike in everything but their fate: one stays whole, the other loses its header
  // and line below while its voucher remains.
  const int kept = book.receipt({{loanSno, units(100)}});
  const int gone = book.receipt({{loanSno, units(100)}});
  ASSERT_NE(kept * gone, 0) << book.lastError().toStdString();
  const int goneVch = book.intValue("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master WHERE Mas_Sno = $1",
                                    {db::Value::integer(gone)});
  // The receipt leaves its voucher behind, as old versions did; a voucher of the type entered
  // by hand names no receipt at all.
  book.exec(QStringLiteral(
                "INSERT INTO AccVchType_Master (VchType_Sno, VchType_Name, VchType_mName) "
                "VALUES (13, 'Loan Receipt', 'LOANRECEIPT');"
                "UPDATE AccVoucher_Master SET VchType_Sno = 13 WHERE VchType_Sno = 1;"
                "INSERT INTO AccVoucher_Master (VchType_Sno, Series_Sno, Ref_No, User_Sno) "
                "SELECT 13, Series_Sno, 0, 1 FROM AccVoucher_Master WHERE Mas_Sno = %2;"
                "DELETE FROM ColLoanReceipt_Detail WHERE Mas_Sno = %1;"
                "DELETE FROM ColLoanReceipt_Master WHERE Mas_Sno = %1;")
                .arg(gone)
                .arg(goneVch));
  // Taken after the setup, so the voucher entered by hand with Ref_No 0 is already in the count.
  const int before = count("AccVoucher_Master");
  EXPECT_EQ(book.call("Stp_RemoveInvalidRcptVouchers", {}), 1) << book.lastError().toStdString();
  // Exactly one voucher may go. The kept receipt's voucher still has its receipt, and the one
  // entered by hand names none, so neither counts as an orphan.
  EXPECT_EQ(count("AccVoucher_Master"), before - 1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccVoucher_Master WHERE Mas_Sno = $1",
                          {db::Value::integer(goneVch)}),
            0);
}

}  // namespace

// This test stands after the unnamed namespace has closed, but names from an unnamed namespace
// stay visible in the rest of the file, so the fixture and the using declarations still apply.
TEST_F(ReceiptTest, TheDaysUncollectedListLeavesOutLoansWithAnyLineThatDayAndLoansIssuedLater) {
  // loanSno is collected on the day; a second loan only on a receipt of that day cancelled
  // since; a third is issued the day after; a fourth was collected the day before only.
  LoanTerms terms;
  terms.partySno = partySno;
  const int cancelledOn = book.loan(terms);
  const int collectedBefore = book.loan(terms);
  // Changed only after two loans were saved, so the later date applies to the third loan alone.
  terms.date = 45311;
  const int issuedLater = book.loan(terms);
  ASSERT_TRUE(cancelledOn && collectedBefore && issuedLater) << book.lastError().toStdString();
  ASSERT_NE(book.receipt({{loanSno, units(110)}}, 45310), 0) << book.lastError().toStdString();
  const int cancelled = book.receipt({{cancelledOn, units(110)}}, 45310);
  ASSERT_NE(cancelled, 0) << book.lastError().toStdString();
  // Cancelled in place, so its line of 45310 remains in the table and still counts as a collection
  // on that day.
  ASSERT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(cancelled), db::Value::boolean(false)}), 1);
  // Dated 45309, one day before the day asked for, so this loan has a receipt but no line on the
  // day itself.
  ASSERT_NE(book.receipt({{collectedBefore, units(110)}}, 45309), 0) << book.lastError().toStdString();

  db::Recordset rows = book.query("SELECT Loan_Sno FROM Stp_ColLoanNonPaidList($1) ORDER BY Loan_Sno",
                                  {db::Value::integer(45310)});
  std::vector<int> listed;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) listed.push_back(rows.Fields(0).toInt());
  // Of the four loans only this one qualifies: two have a line on 45310, one of them cancelled,
  // and one was issued on 45311. The braces make a list holding this one key, not a list of that
  // length.
  EXPECT_EQ(listed, std::vector<int>{collectedBefore});
}
