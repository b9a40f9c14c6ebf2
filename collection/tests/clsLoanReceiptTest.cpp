// Receipts through clsLoanReceipt: the receipt voucher's lines, and save, alteration, load,
// lists and delete end to end with the received-amount trigger.
#include <gtest/gtest.h>
#include "Connection.h"
#include "clsLoanReceipt.h"
#include "commit_fault.h"
#include "loan_object_book.h"
#include "receipt_voucher.h"

using namespace collection_test;

namespace {

// One voucher entry flattened to plain values. The defaulted comparison lets a test compare a
// whole voucher with one EXPECT_EQ, so a missing, extra or reordered entry fails as well as a
// wrong amount.
struct VoucherLine {
  int row;
  int ledger;
  core::Money credit, debit;
  QString remarks;
  bool operator==(const VoucherLine&) const = default;
};

// GoogleTest uses this operator to print both vectors when a comparison fails. Without it a
// mismatch would show only raw bytes.
std::ostream& operator<<(std::ostream& out, const VoucherLine& l) {
  return out << "row " << l.row << " ledger " << l.ledger << " Cr " << l.credit.toText4().toStdString()
             << " Dr " << l.debit.toText4().toStdString() << " '" << l.remarks.toStdString() << "'";
}

// Only the key is set, because the voucher checks compare ledgers by LedSno and need no stored
// ledger row.
std::shared_ptr<clsLedger> ledgerNo(int sno) {
  auto ledger = std::make_shared<clsLedger>();
  ledger->setLedSno(sno);
  return ledger;
}

// The key goes onto the party's own ledger, since that is the ledger the voucher credits for a
// receipt line.
std::shared_ptr<clsLoanLedger> loanOf(int loanSno, int partyLedger) {
  auto loan = std::make_shared<clsLoanLedger>();
  loan->setSno(loanSno);
  loan->Party()->Ledger()->setLedSno(partyLedger);
  return loan;
}

// A receipt whose default, add/less, excess and cash ledgers are 6, 7, 8 and 2.
void setLedgers(clsLoanReceipt& receipt) {
  // The four keys differ, so an amount posted to the wrong ledger changes the compared lines.
  receipt.setDefLedger(ledgerNo(6));
  receipt.setAddLessLedger(ledgerNo(7));
  receipt.setExcessLedger(ledgerNo(8));
  receipt.setRcvdBy(ledgerNo(2));
  receipt.setRcptDate(45310);
}

// Builds the voucher and reduces each entry to a VoucherLine. On the way it checks that the entry
// carries exactly one bill, repeating its row number and amounts and dated with the receipt date
// from setLedgers. These are EXPECT checks because ASSERT cannot be used in a function that
// returns a value.
std::vector<VoucherLine> voucherOf(clsLoanReceipt& receipt) {
  const auto voucher = collection::buildReceiptVoucher(receipt);
  std::vector<VoucherLine> lines;
  for (const auto& entry : voucher->Entries()) {
    EXPECT_EQ(entry->Bills()->Count(), 1);
    const auto bill = entry->Bills()->Item(1);
    EXPECT_EQ(bill->RowNo(), entry->RowNo());
    EXPECT_EQ(bill->BillDate(), 45310);
    EXPECT_EQ(bill->CrAmount(), entry->CrAmount());
    EXPECT_EQ(bill->DrAmount(), entry->DrAmount());
    lines.push_back({entry->RowNo(), entry->Ledger()->LedSno(), entry->CrAmount(),
                     entry->DrAmount(), entry->Remarks()});
  }
  return lines;
}

// The parsed result is dereferenced unchecked, so the text must be a valid amount.
core::Money m(const char* text) { return *core::Money::parse(QString::fromLatin1(text)); }

}  // namespace

TEST(LoanReceiptVoucher, CreditsPartiesAndSumsThenDebitsTheTotal) {
  const core::Money none;
  clsLoanReceipt receipt;
  setLedgers(receipt);
  // The last three arguments are amount, default and less. Each line's amount is credited to its
  // own party, while defaults and lesses are summed over the lines: 5 + 0 = 5 is credited to
  // ledger 6, and 0 - 2 = -2 becomes a debit of 2 on ledger 7.
  receipt.ReceiptDetails()->Add(0, loanOf(1, 40), "R1", m("100"), m("5"), m("0"));
  receipt.ReceiptDetails()->Add(0, loanOf(2, 41), "R2", m("50"), m("0"), m("-2"));
  // The total is set by the caller: 100 + 50 + 5 - 2 = 153. With it both sides come to 155,
  // credits 100 + 50 + 5 and debits 2 + 153.
  receipt.setTotalAmt(m("153"));
  EXPECT_EQ(voucherOf(receipt), (std::vector<VoucherLine>{{1, 40, m("100"), none, "R1"},
                                                          {2, 41, m("50"), none, "R2"},
                                                          {3, 6, m("5"), none, ""},
                                                          {4, 7, none, m("2"), ""},
                                                          {5, 2, none, m("153"), ""}}));
}

TEST(LoanReceiptVoucher, ZeroAmountsAndCancellingSumsGiveNoLine) {
  const core::Money none;
  clsLoanReceipt receipt;
  setLedgers(receipt);
  // A zero amount gives loan 1's party no line, yet its default of 10 still counts. The lesses 4
  // and -4 cancel, so ledger 7 gets no line either, and row numbers run on without gaps over the
  // lines that are written.
  receipt.ReceiptDetails()->Add(0, loanOf(1, 40), "", m("0"), m("10"), m("4"));
  receipt.ReceiptDetails()->Add(0, loanOf(2, 41), "", m("20"), m("0"), m("-4"));
  // A negative excess turns into a debit of 3 on ledger 8. The total is then 20 + 10 - 3 = 27, and
  // both sides come to 30.
  receipt.setExcessAmt(m("-3"));
  receipt.setTotalAmt(m("27"));
  EXPECT_EQ(voucherOf(receipt), (std::vector<VoucherLine>{{1, 41, m("20"), none, ""},
                                                          {2, 6, m("10"), none, ""},
                                                          {3, 8, none, m("3"), ""},
                                                          {4, 2, none, m("27"), ""}}));

  clsLoanReceipt empty;
  setLedgers(empty);
  EXPECT_EQ(voucherOf(empty), (std::vector<VoucherLine>{{1, 2, none, none, ""}}))
      << "the receiving line is always there";
}

TEST(LoanReceiptVoucher, BillTextFollowsTheLastVoucherBuilt) {
  clsLoanReceipt receipt;
  setLedgers(receipt);
  EXPECT_EQ(receipt.BrkData(), "");
  receipt.setTotalAmt(m("5"));
  // Building the voucher text is what fills BrkData, which was empty until now. Code that needs
  // both texts must therefore call VchData first.
  const QString lines = receipt.VchData();
  EXPECT_FALSE(lines.isEmpty());
  EXPECT_FALSE(receipt.BrkData().isEmpty());
  // Repeated reads must give the same ledger object, so that a change made through one read is
  // seen by the next.
  EXPECT_EQ(receipt.DefLedger(), receipt.DefLedger());
  // No agent was assigned, and the getter then answers 1 rather than 0.
  EXPECT_EQ(receipt.AgentSno(), 1);
}

// Gives each test two stored loans and helpers to build receipts against them. GoogleTest creates
// a new fixture per test, and the row counts in the tests rely on the book starting without
// receipts.
class LoanReceiptSave : public ::testing::Test {
protected:
  void SetUp() override {
    // The two figures together bound what a loan can receive: 1000 + 100 = 1100 for the first loan
    // and 500 + 50 = 550 for the second. The refusal tests go just past these limits.
    first = book.newLoan(book.saveParty("Asha Rao"), units(1000), units(100))->Save(book.cnn(), 0);
    second = book.newLoan(book.saveParty("Bala Devi"), units(500), units(50))->Save(book.cnn(), 0);
    // A fatal failure in SetUp keeps the test body from running, so no test works with a loan key
    // of 0.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
  }

  // Loans loaded as the receipt entry screen has them, with their party ledgers.
  std::shared_ptr<clsLoanLedger> loan(int sno) {
    auto loaded = std::make_shared<clsLoanLedger>();
    loaded->Load(book.cnn(), sno);
    return loaded;
  }

  // Builds an unsaved receipt with one line per pair of loan key and amount. Default and less stay
  // zero, so the sum of the amounts is the total that balances the voucher.
  clsLoanReceipt receiptOf(const std::vector<std::pair<int, core::Money>>& lines,
                           const QString& refNo = QStringLiteral("R")) {
    clsLoanReceipt receipt;
    setLedgers(receipt);
    receipt.setSeriesSno(book.receiptSeries());
    receipt.setUserSno(1);
    receipt.setRemarks("Collection");
    core::Money total;
    for (const auto& [sno, amount] : lines) {
      receipt.ReceiptDetails()->Add(0, loan(sno), refNo, amount, {}, {});
      total += amount;
    }
    receipt.setTotalAmt(total);
    return receipt;
  }

  ObjectBook book;
  int first = 0;
  int second = 0;
};

TEST_F(LoanReceiptSave, SaveAlterAndDeleteKeepLoanBalances) {
  clsLoanReceipt receipt = receiptOf({{first, units(300)}, {second, units(200)}});
  // Key 0 asks for a new receipt. Save returns the new key but leaves the object's own Sno at 0,
  // so a caller has to keep the returned value.
  const int key = receipt.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << receipt.SQLError().toStdString();
  EXPECT_EQ(receipt.Sno(), 0);
  EXPECT_EQ(book.receivedOn(first), units(300));
  EXPECT_EQ(book.receivedOn(second), units(200));
  EXPECT_EQ(book.count("SELECT Rcpt_AgentSno FROM ColLoanReceipt_Master"), 1)
      << "no agent is stored as ledger 1";

  // A fresh object is loaded so that the checks see what the database holds and not values left
  // over from saving.
  clsLoanReceipt stored;
  stored.Load(book.cnn(), key);
  EXPECT_EQ(stored.Sno(), key);
  EXPECT_EQ(stored.RcptDate(), 45310);
  EXPECT_EQ(stored.TotalAmt(), units(500));
  EXPECT_EQ(stored.Remarks(), "Collection");
  EXPECT_GT(stored.VchSno(), 0);
  ASSERT_EQ(stored.ReceiptDetails()->Count(), 2);
  const auto line = stored.ReceiptDetails()->Item(1);
  EXPECT_EQ(line->LoanLedger()->Sno(), first);
  EXPECT_EQ(line->LoanLedger()->Party()->Ledger()->LedName(), "Asha Rao");
  EXPECT_EQ(line->Amount(), units(300));
  // The count is text, and after this load it matches the two lines read.
  EXPECT_EQ(stored.RecordsAffected(), "2");

  // The alteration replaces the lines: the first loan now takes 100, the second none.
  clsLoanReceipt altered = receiptOf({{first, units(100)}});
  // The alteration was built from scratch, so it must be given the key of the voucher already
  // stored. The count below confirms that this voucher is still there exactly once.
  altered.setVchSno(stored.VchSno());
  ASSERT_EQ(altered.Save(book.cnn(), key), key) << altered.SQLError().toStdString();
  // The old lines no longer count: the first loan goes from 300 to 100, and the second from 200 to
  // 0 because its line is gone.
  EXPECT_EQ(book.receivedOn(first), units(100));
  EXPECT_EQ(book.receivedOn(second), units(0));
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master WHERE Mas_Sno = $1",
                       {db::Value::integer(stored.VchSno())}),
            1);

  // Delete needs only the key, so nothing is loaded first. The received amounts and the receipt's
  // voucher go with the receipt.
  clsLoanReceipt deleter;
  ASSERT_TRUE(deleter.Delete(book.cnn(), key)) << deleter.SQLError().toStdString();
  EXPECT_EQ(book.receivedOn(first), units(0));
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanReceipt_Master"), 0);
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master WHERE Mas_Sno = $1",
                       {db::Value::integer(stored.VchSno())}),
            0);
  // The receipt is already gone, so a repeated delete returns false and leaves an error text.
  EXPECT_FALSE(deleter.Delete(book.cnn(), key));
  EXPECT_FALSE(deleter.SQLError().isEmpty());
}

TEST_F(LoanReceiptSave, ALineBeyondTheBalanceIsRefusedAndNothingIsStored) {
  // The acceptable line comes first and the second exceeds its limit of 1100 by 1. The refusal
  // must also undo the first line, which is why the second loan's received amount is checked to be
  // 0.
  clsLoanReceipt receipt = receiptOf({{second, units(300)}, {first, units(1101)}});
  EXPECT_EQ(receipt.Save(book.cnn(), 0), 0);
  clsLoanLedger refused;
  // The refusal names the loan's serial number, which is read from the stored loan to build the
  // expected text.
  refused.Load(book.cnn(), first);
  EXPECT_EQ(receipt.SQLError(), "Receipt Amt exceed than the Loan Amt..Party Name : Asha Rao"
                                "  Serial : " + refused.SerialNo());
  EXPECT_EQ(book.receivedOn(second), units(0));
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanReceipt_Master"), 0);
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master"), 2) << "only the two loans'";

  // The limit itself is allowed: 1000 + 100 = 1100 can be received in full.
  clsLoanReceipt exact = receiptOf({{first, units(1100)}});
  EXPECT_GT(exact.Save(book.cnn(), 0), 0) << exact.SQLError().toStdString();
  EXPECT_EQ(exact.SQLError(), "") << "a success clears nothing stale";
}

TEST_F(LoanReceiptSave, ASaveWhoseCommitAnswerWasLostIsReportedAsTheServerDidIt) {
  // The server's answer to the save's flight never arrives: the first receipt was stored and
  // says so; the second (over the balance) was refused by the server, so not stored, and says
  // that much (the refusal's own text was lost with the answer).
  clsLoanReceipt stored = receiptOf({{first, units(300)}});
  clsLoanReceipt refused = receiptOf({{second, units(551)}});
  // The hook first waits for the server's answer, so the outcome is settled, and then drops the
  // socket before the client can read it. Save has to find out afterwards whether its record was
  // stored.
  db::setAfterCommitSent([](db::Connection& connection) {
    db::waitForAnswer(connection);
    db::dropSocket(connection);
  });
  const int key = stored.Save(book.cnn(), 0);
  const int refusedKey = refused.Save(book.cnn(), 0);
  // The hook is set through a free function, outside this fixture, and would also hit later
  // commits. It is cleared before the checks, so none of them can run with it in place.
  db::setAfterCommitSent({});
  EXPECT_GT(key, 0) << stored.SQLError().toStdString();
  EXPECT_EQ(stored.SQLError().toStdString(), "");
  EXPECT_EQ(book.receivedOn(first), units(300));
  EXPECT_EQ(refusedKey, 0);
  EXPECT_EQ(refused.SQLError(), "The connection to the Server was lost.. the Record was not stored..");
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanReceipt_Master"), 1);
}

TEST_F(LoanReceiptSave, AReferenceWithMarkupCharactersIsStoredLiterally) {
  // Unescaped, the quote would end the attribute and the embedded tag could pass for another row.
  // The test expects the exact text back and only one detail row.
  const QString refNo = QStringLiteral("A\"<ROW>&'x");
  clsLoanReceipt receipt = receiptOf({{first, units(10)}}, refNo);
  const int key = receipt.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << receipt.SQLError().toStdString();
  EXPECT_EQ(book.value("SELECT Rcpt_RefNo FROM ColLoanReceipt_Detail"), refNo);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanReceipt_Detail"), 1);
}

// Device and mobile files can carry longer references than a line holds.
TEST_F(LoanReceiptSave, AReferenceLongerThanALineHoldsKeepsItsFirstTwentyCharacters) {
  // Of the 26 letters the first 20 are kept, A to T. The save succeeds with the shortened
  // reference instead of being refused.
  clsLoanReceipt receipt = receiptOf({{first, units(10)}}, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  ASSERT_GT(receipt.Save(book.cnn(), 0), 0) << receipt.SQLError().toStdString();
  EXPECT_EQ(book.value("SELECT Rcpt_RefNo FROM ColLoanReceipt_Detail"), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(LoanReceiptSave, ListsShowReceiptsOrTheirLinesForThePeriod) {
  clsLoanReceipt receipt = receiptOf({{first, units(30)}, {second, units(20)}});
  ASSERT_GT(receipt.Save(book.cnn(), 0), 0) << receipt.SQLError().toStdString();

  clsLoanReceipt lists;
  // The receipt is dated 45310 and has two lines. A period from 0 lists it once as a receipt or
  // twice as lines, and a period starting one day later, at 45311, lists nothing.
  const struct {
    int from, to;
    bool detail;
    int rows;
  } cases[] = {{0, 99999, false, 1}, {0, 99999, true, 2}, {45311, 99999, false, 0}};
  for (const auto& c : cases) {
    auto rows = lists.Display(book.cnn(), c.from, c.to, 0, AccTypeAll, c.detail);
    ASSERT_TRUE(rows) << lists.SQLError().toStdString();
    EXPECT_EQ(rows->RecordCount(), c.rows) << c.from << (c.detail ? " lines" : " receipts");
  }
  // Branch 0 in the calls above still found the receipt, while branch 2 has none. An empty list is
  // still a valid result, not a null one.
  auto branchTwo = lists.Display(book.cnn(), 0, 99999, 2);
  ASSERT_TRUE(branchTwo);
  EXPECT_EQ(branchTwo->RecordCount(), 0);
}

TEST_F(LoanReceiptSave, LoadAddsTheStoredLinesInLineKeyOrder) {
  clsLoanReceipt receipt = receiptOf({{first, units(30)}, {second, units(20)}});
  const int key = receipt.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << receipt.SQLError().toStdString();
  // The first line stored now carries the higher key, so it must come back second.
  book.exec(QStringLiteral("UPDATE ColLoanReceipt_Detail SET Det_Sno = Det_Sno + 100 "
                           "WHERE Loan_Sno = %1").arg(first));

  clsLoanReceipt stored;
  stored.Load(book.cnn(), key);
  ASSERT_EQ(stored.ReceiptDetails()->Count(), 2);
  EXPECT_EQ(stored.ReceiptDetails()->Item(1)->LoanLedger()->Sno(), second);
  EXPECT_EQ(stored.ReceiptDetails()->Item(2)->LoanLedger()->Sno(), first);
  EXPECT_GT(stored.ReceiptDetails()->Item(2)->DetSno(), stored.ReceiptDetails()->Item(1)->DetSno());

  // Load does not clear the lines first: 2 held plus 2 read gives 4. Use a new object when only
  // the stored lines are wanted.
  stored.Load(book.cnn(), key);
  EXPECT_EQ(stored.ReceiptDetails()->Count(), 4) << "a second load adds to the lines held";
}

TEST_F(LoanReceiptSave, LoadOfAMissingReceiptChangesNothing) {
  clsLoanReceipt receipt;
  receipt.setRemarks("kept");
  // There is no receipt 999. The object keeps its values and the error text stays empty, so that
  // text cannot tell a caller that the receipt was missing.
  receipt.Load(book.cnn(), 999);
  EXPECT_EQ(receipt.Remarks(), "kept");
  EXPECT_EQ(receipt.ReceiptDetails()->Count(), 0);
  EXPECT_EQ(receipt.SQLError(), "");
}

// The receipt's own area is not its loans' area: the loaded receipt brings it back, so saving
// the alteration keeps it, and a receipt stored without an area loads with none.
TEST_F(LoanReceiptSave, LoadBringsBackTheReceiptsOwnAreaAndAnAlterationKeepsIt) {
  const int ward = book.intValue(QStringLiteral(
      "INSERT INTO AccArea_Master (Area_Name, Branch_Sno) VALUES ('North Ward', 1) "
      "RETURNING Area_Sno"));
  clsLoanReceipt receipt = receiptOf({{first, units(30)}});
  receipt.setAreaSno(ward);
  const int key = receipt.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << receipt.SQLError().toStdString();

  clsLoanReceipt stored;
  stored.Load(book.cnn(), key);
  EXPECT_EQ(stored.AreaSno(), ward);
  EXPECT_EQ(stored.AreaName(), "North Ward");
  setLedgers(stored);  // the screen's ledgers; Load brings none
  // The loaded object itself is saved back, so the area can only come from what Load put into it.
  ASSERT_EQ(stored.Save(book.cnn(), key), key) << stored.SQLError().toStdString();
  EXPECT_EQ(book.count("SELECT Rcpt_AreaSno FROM ColLoanReceipt_Master WHERE Mas_Sno = $1",
                       {db::Value::integer(key)}),
            ward);

  clsLoanReceipt noArea = receiptOf({{second, units(20)}});
  const int plain = noArea.Save(book.cnn(), 0);
  ASSERT_GT(plain, 0) << noArea.SQLError().toStdString();
  clsLoanReceipt loadedPlain;
  // The name is set beforehand to show that Load overwrites it with an empty one, so no area name
  // from earlier use remains.
  loadedPlain.setAreaName("stale");
  loadedPlain.Load(book.cnn(), plain);
  EXPECT_EQ(loadedPlain.AreaSno(), 0);
  EXPECT_EQ(loadedPlain.AreaName(), "");
}
