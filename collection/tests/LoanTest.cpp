// Loans with their vouchers: saving, altering and deleting, and the serial look-ups.
#include <gtest/gtest.h>
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using core::Money;

// The voucher's own fields are compared with the loan's, so the check covers both directions:
// Loan_VchSno leads to the voucher and the voucher's Ref_No leads back to the loan.
TEST(LoanTest, ANewLoanTakesItsVouchersNumberAndBranchAndLinksBack) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int loan = book.loan(terms);
  ASSERT_NE(loan, 0) << book.lastError().toStdString();
  EXPECT_EQ(book.value("SELECT L.Loan_Serial = V.Vch_No AND V.Ref_No = L.Loan_Sno "
                       "AND V.Vch_Date = L.Loan_Date AND L.Loan_BranchSno = 1 "
                       "FROM ColLoanPayment L JOIN Vi_VoucherMaster V ON V.Mas_Sno = L.Loan_VchSno"),
            "True");
}

TEST(LoanTest, AnOpeningLoansVoucherIsUndatedWhileTheLoanKeepsItsDate) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  terms.entryType = 2;
  terms.received = Money::fromUnits(300);
  // An opening loan needs a series of its own voucher type, so the lowest series of type 8 in
  // branch 1 that is not a suspense one replaces the default in the terms.
  terms.seriesSno = book.intValue("SELECT min(Series_Sno) FROM AccVchSeries_Table "
                                  "WHERE VchType_Sno = 8 AND Branch_Sno = 1 AND NOT Suspense");
  ASSERT_NE(book.loan(terms), 0) << book.lastError().toStdString();
  // The expected text is the voucher date, a blank and the loan date: 0 for the undated voucher,
  // 45306 for the loan, which this test never sets itself.
  EXPECT_EQ(book.value("SELECT V.Vch_Date || ' ' || L.Loan_Date FROM ColLoanPayment L "
                       "JOIN AccVoucher_Master V ON V.Mas_Sno = L.Loan_VchSno"),
            "0 45306");
}

TEST(LoanTest, ARefusedLoanLeavesNoVoucherAndAnAlterationKeepsBranchAndReceipts) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  // Vouchers are compared with a count taken beforehand, so the check does not depend on what a
  // new book already holds.
  const int vouchers = book.intValue("SELECT count(*) FROM AccVoucher_Master");
  terms.received = Money::fromUnits(1101);  // more than principal and interest
  EXPECT_EQ(book.loan(terms), 0);
  // The refusal comes from the table's check constraint. PostgreSQL folds unquoted names to lower
  // case, so the comparison ignores case.
  EXPECT_TRUE(book.lastError().contains("ck_colloanpayment", Qt::CaseInsensitive));
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccVoucher_Master"), vouchers);

  // The same terms are used again, so the amount that caused the refusal has to be cleared before
  // the valid save.
  terms.received = Money();
  const int loan = book.loan(terms);
  ASSERT_NE(book.receipt({{loan, Money::fromUnits(500)}}), 0) << book.lastError().toStdString();
  // No WHERE is needed: the refused save stored nothing, so this is the only loan in the table.
  const int vch = book.intValue("SELECT Loan_VchSno FROM ColLoanPayment");
  // Altered through the second branch's series: the branch and the receipts stay.
  terms.seriesSno = book.loanSeries(2);
  // Passing the loan's key and its voucher's key makes the save an alteration, which answers with
  // the same loan key.
  EXPECT_EQ(book.loan(terms, loan, vch), loan) << book.lastError().toStdString();
  EXPECT_EQ(book.value("SELECT Loan_BranchSno || ' ' || Loan_SeriesSno FROM ColLoanPayment"),
            QStringLiteral("1 %1").arg(book.loanSeries(2)));
  EXPECT_EQ(book.receivedOn(loan), Money::fromUnits(500));
  // Lowering the principal below what was received is refused; the loan stays as it was.
  terms.amount = Money::fromUnits(300);
  // The total is now 300 + 0 against 500 already received, so the alteration has to fail and the
  // principal stays 1000.
  terms.interest = Money();
  EXPECT_EQ(book.loan(terms, loan, vch), 0);
  EXPECT_EQ(book.money("SELECT Loan_Amount FROM ColLoanPayment"), Money::fromUnits(1000));
  // A key that no loan has is refused with a plain text of its own, not with a constraint's
  // message.
  EXPECT_EQ(book.loan(terms, loan + 50, vch), 0);
  EXPECT_EQ(book.lastError(), "No Loan Found..");
}

TEST(LoanTest, DeletingTheLastLoanTakesThePartyAlongButNotWhileReceiptsExist) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int first = book.loan(terms);
  const int second = book.loan(terms);
  // Only the second loan gets a receipt, so the first can still be deleted while the second is
  // held.
  ASSERT_NE(book.receipt({{second, Money::fromUnits(10)}}), 0) << book.lastError().toStdString();
  EXPECT_EQ(book.call("Stp_ColLoanPaymentDelete", {db::Value::integer(second)}), 0);
  EXPECT_EQ(book.lastError(), "Having Receipts..");

  EXPECT_EQ(book.call("Stp_ColLoanPaymentDelete", {db::Value::integer(first)}), 1)
      << book.lastError().toStdString();
  // The party stays because its second loan still exists; it goes only with the last one.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColPartyMaster"), 1);
  // Only the receipt's line is removed and its header stays, so the delete that follows shows that
  // it is the line that holds a loan back.
  book.exec("DELETE FROM ColLoanReceipt_Detail");
  // The ledger key must be read now: once the last loan goes, the party row that holds it is gone
  // too.
  const int ledger = book.intValue("SELECT Party_LedSno FROM ColPartyMaster");
  EXPECT_EQ(book.call("Stp_ColLoanPaymentDelete", {db::Value::integer(second)}), 1)
      << book.lastError().toStdString();
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColPartyMaster"), 0);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Master WHERE Led_Sno = $1",
                          {db::Value::integer(ledger)}),
            0);
}

TEST(LoanTest, ALastLoanWhoseLedgerCannotGoIsNotDeletedAtAll) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int loan = book.loan(terms);
  ASSERT_NE(loan, 0) << book.lastError().toStdString();
  // The accounts refuse to delete a standard ledger.
  book.exec("UPDATE AccLedger_Master SET Std_Flag = true "
            "WHERE Led_Sno = (SELECT Party_LedSno FROM ColPartyMaster)");
  // Loan, party and voucher are all checked after the refusal, because deleting a last loan
  // touches each of them and a failure at the ledger must undo the whole delete.
  const int vouchers = book.intValue("SELECT count(*) FROM AccVoucher_Master");
  EXPECT_EQ(book.call("Stp_ColLoanPaymentDelete", {db::Value::integer(loan)}), 0);
  EXPECT_EQ(book.lastError(), "Cant Delete..");
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanPayment"), 1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColPartyMaster"), 1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccVoucher_Master"), vouchers);
}

TEST(LoanTest, SerialLookUpsStayInTheirBranchAndRefuseAnAmbiguousSerial) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int mainLoan = book.loan(terms);
  terms.seriesSno = book.loanSeries(2);
  const int otherLoan = book.loan(terms);
  // The product is zero if either save failed, so one check covers both loans.
  ASSERT_NE(mainLoan * otherLoan, 0) << book.lastError().toStdString();
  // Both loans are given one serial directly in the table, in lower case. The look-ups ask for
  // "A7", so they also show that case does not matter.
  book.exec("UPDATE ColLoanPayment SET Loan_Serial = 'a7'");
  EXPECT_EQ(book.call("Stp_GetLoanSno", {db::Value::text("A7"), db::Value::integer(1)}), mainLoan);
  EXPECT_EQ(book.call("Stp_GetLoanSno", {db::Value::text("A7"), db::Value::integer(2)}), otherLoan);
  EXPECT_EQ(book.call("Stp_IsDuplicateLoanSerial", {db::Value::text("A7")}), 1);
  EXPECT_EQ(book.call("Stp_GetLoanDetails", {db::Value::text("A7"), db::Value::integer(2)}), 1);
  // Without a branch both loans match, and the call refuses rather than picking one; with branch 2
  // the same serial was found.
  EXPECT_EQ(book.call("Stp_GetLoanDetails", {db::Value::text("A7")}), 0);
  EXPECT_EQ(book.lastError(), "Serial used by more than one Loan..");
  // An unknown serial answers 0 as well, but with an empty text. The text is what tells "not
  // found" from "ambiguous", so the earlier message must not linger.
  EXPECT_EQ(book.call("Stp_GetLoanDetails", {db::Value::text("B1")}), 0);
  EXPECT_EQ(book.lastError(), "");
}

}  // namespace
