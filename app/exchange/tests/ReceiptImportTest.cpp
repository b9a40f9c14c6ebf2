// The receipt import the USB device and the hand-held machines share: checks, one look-up,
// running balances, the device's cap and the machines' questions, groups, and one transaction.
#include <gtest/gtest.h>
#include <limits>
#include "clsLoanReceipt.h"
#include "exchange_fixture.h"
#include "globals.h"
#include "clsGenCompany.h"
#include "entry_date_check.h"
#include "receipt_import.h"

namespace {

using exchange::ImportOptions;
using exchange::IncomingReceipt;
using exchange::ReceiptImport;
using Outcome = exchange::ReceiptImport::Outcome;
using testsupport::PromptKind;

class ReceiptImportTest : public exchangetest::ExchangeFixture {
protected:
  // A date or agent of 0 means the default, 3 June 2024 and the fixture's agent, so neither can be
  // passed as 0; an agent of -1 goes through as given. Bill and line numbers follow bills_, which
  // runs on through the whole test.
  IncomingReceipt record(const QString& key, int amount, int penalty = 0, core::DayNumber date = 0, int agent = 0) {
    IncomingReceipt r;
    r.loanKey = key;
    r.amount = units(amount);
    r.penalty = units(penalty);
    r.date = date == 0 ? day(2024, 6, 3) : date;
    r.agentSno = agent == 0 ? this->agent() : agent;
    r.refNo = QStringLiteral("R%1").arg(++bills_);
    r.billText = QStringLiteral("Bill No: ") + r.refNo;
    r.source = QStringLiteral("Line %1 of test").arg(bills_);
    return r;
  }
  // Apart from the log name these are the defaults of ImportOptions: loans are found by serial and
  // an amount above the balance is capped.
  static ImportOptions usb() {
    ImportOptions options;
    options.logObject = QStringLiteral("frmTest");
    return options;
  }
  // Differs from the device in three ways: a record names its loan by Loan_Sno instead of by
  // serial, an amount above the balance is asked about, and a change of date or agent starts a new
  // receipt.
  static ImportOptions machine() {
    ImportOptions options = usb();
    options.lookUpBy = collection::LookUpBy::LoanKey;
    options.rule = exchange::ImportRule::AskAboveBalance;
    options.grouping = exchange::Grouping::RunsOfDateAndAgent;
    return options;
  }
  // Worked out from the stored columns and not taken from the import, so it shows what the
  // database holds after a commit or rollback.
  core::Money balanceOf(int loan) {
    return money(QStringLiteral("SELECT Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt FROM ColLoanPayment "
                                "WHERE Loan_Sno = $1"),
                 {db::Value::integer(loan)});
  }
  // The stored lines of a loan as "amount/default/less" texts in line order.
  QStringList linesOf(int loan) {
    QStringList lines;
    db::Recordset copy = database_.query(
        QStringLiteral("SELECT Rcpt_Amount, Rcpt_Default, Rcpt_Less FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1 "
                       "ORDER BY Det_Sno"),
        {db::Value::integer(loan)});
    for (copy.MoveFirst(); !copy.Eof(); copy.MoveNext())
      lines << copy.Fields(0).toMoney().toShortText() + u'/' + copy.Fields(1).toMoney().toShortText() + u'/' +
                   copy.Fields(2).toMoney().toShortText();
    return lines;
  }
  // The record with an import key: its bill number, date and a digest of what it carries.
  static IncomingReceipt keyed(IncomingReceipt r, const QString& bill) {
    // The digest covers the bill, loan, amount and penalty, so a bill that comes again with
    // another amount has a different key and counts as new. The amounts must be final before this
    // is called.
    r.key = {QStringLiteral("USB"), QString(), bill, r.date,
             exchange::importDigest({bill, r.loanKey, r.amount.toShortText(), r.penalty.toShortText()})};
    return r;
  }
  // Counted per record() call, not per import: a second import in the same test goes on from the
  // last bill number, which the expected prompt texts depend on.
  int bills_ = 0;
};

TEST_F(ReceiptImportTest, DeviceCapsAtTheRunningBalanceAndPutsTheExcessInLess) {
  // Each loan owes 500. 600 received books 500 and puts 100 in less. Two records of 300 book 300,
  // then the 200 still left with 100 in less. A penalty alone makes a line, while a record with no
  // amounts makes none.
  const int over = loanOf(units(500));
  const int twice = loanOf(units(500));
  const int penaltyOnly = loanOf(units(500));
  const int nothing = loanOf(units(500));
  ReceiptImport import(usb());
  import.add(record(serialOf(over), 600, 10));
  import.add(record(serialOf(twice), 300));
  import.add(record(serialOf(twice), 300));
  import.add(record(serialOf(penaltyOnly), 0, 25));
  import.add(record(serialOf(nothing), 0, 0, day(2024, 6, 4)));
  ASSERT_EQ(import.resolve(), Outcome::Ready) << import.errorText().toStdString();
  ASSERT_EQ(import.store(), Outcome::Stored) << import.errorText().toStdString();

  EXPECT_EQ(linesOf(over), QStringList{QStringLiteral("500/10/100")});
  EXPECT_EQ(linesOf(twice), (QStringList{QStringLiteral("300/0/0"), QStringLiteral("200/0/100")}))
      << "the second collection is capped by what the first left";
  EXPECT_EQ(linesOf(penaltyOnly), QStringList{QStringLiteral("0/25/0")});
  EXPECT_TRUE(linesOf(nothing).isEmpty());
  EXPECT_EQ(balanceOf(over), core::Money());
  EXPECT_EQ(balanceOf(twice), core::Money());
  ASSERT_EQ(import.storedKeys().size(), 1U);
  const int receipt = import.storedKeys()[0];
  // The total takes the full amounts collected, with the excess that went to less and the
  // penalties: 600 + 10 + 600 + 25 = 1235.
  EXPECT_EQ(money(QStringLiteral("SELECT Rcpt_Total FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(receipt)}),
            units(600 + 10 + 600 + 25));
  EXPECT_EQ(count(QStringLiteral("SELECT Rcpt_Date FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(receipt)}),
            day(2024, 6, 3))
      << "the receipt carries its lines' date; a record of another date without amounts makes none";
  // Receipt and voucher point at each other: Rcpt_VchSno leads to the voucher, and the voucher's
  // Ref_No must lead back.
  const int voucher = count(QStringLiteral("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"),
                            {db::Value::integer(receipt)});
  EXPECT_EQ(count(QStringLiteral("SELECT Ref_No FROM AccVoucher_Master WHERE Mas_Sno = $1"), {db::Value::integer(voucher)}),
            receipt);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Credit) - sum(Debit) FROM AccVoucher_Detail WHERE Mas_Sno = $1"),
                  {db::Value::integer(voucher)}),
            core::Money())
      << "the voucher balances";
  // A successful store() moves the last entry date on by itself. It follows the stored receipt,
  // not the 4 June record that made no line.
  EXPECT_EQ(gCompany->lEntry(), day(2024, 6, 3));
}

TEST_F(ReceiptImportTest, DevicePassesOverUnknownSharedAndZeroKeysAndLogsThem) {
  const int shared = loanOf(units(900));
  openingLoanOf(units(800), serialOf(shared));  // an opening loan whose serial a new loan shares
  const int good = loanOf(units(500));
  const int lettered = loanOf(units(500));
  // The record below asks for "t12" in small letters and must still find this loan.
  database_.exec(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = 'T12' WHERE Loan_Sno = %1").arg(lettered));
  ReceiptImport import(usb());
  import.add(record(QStringLiteral("t12"), 30));
  import.add(record(QStringLiteral("0"), 50));
  import.add(record(QString(), 50));
  import.add(record(QStringLiteral("x"), 50));
  import.add(record(QStringLiteral("777"), 60));
  import.add(record(serialOf(shared), 70));
  import.add(record(serialOf(good), 80));
  // Seven records, but only two boxes: the keys "0", empty and "x" are passed over without one.
  // The unknown serial 777 and the shared serial are shown, as bills R5 and R6.
  prompts_->expect(PromptKind::Box, QStringLiteral("No Loan found for this\r\nBill No: R5"), basekit::AnswerOk)
      .expect(PromptKind::Box, QStringLiteral("Serial used by more than one Loan..\r\nBill No: R6"), basekit::AnswerOk);
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  EXPECT_EQ(prompts_->shown()[0].title, "Invalid Loan A/c..");
  EXPECT_EQ(lineCount(), 2);
  EXPECT_EQ(linesOf(good), QStringList{QStringLiteral("80/0/0")});
  EXPECT_EQ(linesOf(lettered), QStringList{QStringLiteral("30/0/0")}) << "a serial with letters first names its loan";
  EXPECT_EQ(balanceOf(shared), units(900)) << "a shared serial is never booked";
  ASSERT_EQ(import.passedOver().size(), 5U);
  const QStringList log = errorLog();
  ASSERT_EQ(log.size(), 5);
  EXPECT_TRUE(log[3].contains(QStringLiteral("Line 5 of test"))) << log[3].toStdString();
  EXPECT_TRUE(log[3].contains(QStringLiteral("Loan 777, Amount 60"))) << log[3].toStdString();
}

TEST_F(ReceiptImportTest, FailedChecksPassTheRecordOverWithItsTitleAndTheRestIsStored) {
  const int loan = loanOf(units(1000));
  ImportOptions options = usb();
  // A check returns the title of its complaint, or an empty text to let the record through.
  options.checks.push_back([](const IncomingReceipt& r) {
    return r.amount < core::Money() || r.penalty < core::Money() ? QStringLiteral("Invalid Amount..") : QString();
  });
  options.checks.push_back(
      [](const IncomingReceipt& r) { return r.agentSno < 0 ? QStringLiteral("Invalid Agent Code..") : QString(); });
  ReceiptImport import(options);
  import.add(record(serialOf(loan), -5));
  import.add(record(serialOf(loan), 5, 0, 0, -1));
  import.add(record(serialOf(loan), 40));
  // On the device's rule a failed check only informs: the one answer is OK, and the record is
  // passed over.
  prompts_->expect(PromptKind::Box, QStringLiteral("Bill No: R1"), basekit::AnswerOk)
      .expect(PromptKind::Box, QStringLiteral("Bill No: R2"), basekit::AnswerOk);
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  EXPECT_EQ(prompts_->shown()[0].title, "Invalid Amount..");
  EXPECT_EQ(prompts_->shown()[1].title, "Invalid Agent Code..");
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("40/0/0")});
  const QStringList log = errorLog();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(QStringLiteral("Invalid Amount.. Passed over: Line 1 of test, Bill No: R1")))
      << log[0].toStdString();
}

TEST_F(ReceiptImportTest, MachineRunsOfDateAndAgentMakeOneReceiptEach) {
  const int loan = loanOf(units(5000));
  const int other = book().addAgent(loanstest::MainBranch, QStringLiteral("Second Agent"));
  // The machines' look-up goes by the loan's own key, so Loan_Sno is used here and not the serial.
  const QString key = QString::number(loan);
  ReceiptImport import(machine());
  const core::DayNumber a = day(2024, 6, 3);
  const core::DayNumber b = day(2024, 6, 4);
  import.add(record(key, 10, 0, a));
  import.add(record(key, 20, 0, a));
  import.add(record(key, 30, 0, b));
  import.add(record(key, 40, 0, a));
  import.add(record(key, 50, 0, a, other));
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  ASSERT_EQ(receiptCount(), 4) << "A, A, B, A and another agent: four runs";
  db::Recordset copy = database_.query(
      QStringLiteral("SELECT Rcpt_Date, Rcpt_AgentSno, Rcpt_Total FROM ColLoanReceipt_Master ORDER BY Mas_Sno"));
  // A receipt ends as soon as the date or the agent differs from the record before. The 40 of 3
  // June comes after a record of 4 June, so it starts a receipt of its own and does not join the
  // first, which holds 10 + 20.
  const std::tuple<int, int, int> expected[] = {{a, agent(), 30}, {b, agent(), 30}, {a, agent(), 40}, {a, other, 50}};
  copy.MoveFirst();
  for (const auto& [date, agentSno, total] : expected) {
    ASSERT_FALSE(copy.Eof());
    EXPECT_EQ(copy.Fields(0).toInt(), date);
    EXPECT_EQ(copy.Fields(1).toInt(), agentSno);
    EXPECT_EQ(copy.Fields(2).toMoney(), units(total));
    copy.MoveNext();
  }
}

TEST_F(ReceiptImportTest, MachineQuestionsIgnoreRetryAndAbort) {
  const int loan = loanOf(units(100));
  // The blocks share one bill counter, so their bills are R1 and R2, then R3 and R4, then R5, then
  // R6 and R7. None of them calls store(), so each starts again from the full balance of 100.
  const QString key = QString::number(loan);
  {
    SCOPED_TRACE("the second collection goes past the running balance: Ignore leaves it out of the total");
    ReceiptImport import(machine());
    import.add(record(key, 80));
    import.add(record(key, 30, 5));
    // The balance of 20 is 100 less the 80 of the record before, which is not stored yet:
    // resolve() keeps a running balance per loan.
    prompts_->expect(PromptKind::Box, QStringLiteral("Balance: 20\r\nRcvd Amount: 30"), basekit::AnswerIgnore);
    ASSERT_EQ(import.resolve(), Outcome::Ready);
    EXPECT_EQ(prompts_->shown().back().title, "Received Amount Exceed than Balance..");
    ASSERT_EQ(import.receipts().size(), 1U);
    // The ignored record takes its penalty of 5 with it, so the total is 80 and not 85.
    EXPECT_EQ(import.receipts()[0]->TotalAmt(), units(80));
    EXPECT_EQ(import.passedOver().size(), 1U);
  }
  {
    SCOPED_TRACE("Abort abandons the whole import");
    ReceiptImport import(machine());
    import.add(record(key, 10));
    import.add(record(QStringLiteral("98765"), 10));
    prompts_->expect(PromptKind::Box, QStringLiteral("There is no Loan found for this Bill No: R4...!"),
                     basekit::AnswerAbort);
    EXPECT_EQ(import.resolve(), Outcome::Abandoned);
    // The good record before the aborted one is given up too, so no half import can be stored.
    EXPECT_TRUE(import.receipts().empty());
  }
  {
    SCOPED_TRACE("Retry looks the loan up again");
    ReceiptImport import(machine());
    import.add(record(QStringLiteral("abc"), 10));
    // The loan is still missing after Retry, so the same question comes a second time, and Ignore
    // ends it.
    prompts_->expect(PromptKind::Box, QStringLiteral("Bill No: R5"), basekit::AnswerRetry)
        .expect(PromptKind::Box, QStringLiteral("Bill No: R5"), basekit::AnswerIgnore);
    EXPECT_EQ(import.resolve(), Outcome::Ready);
    EXPECT_TRUE(import.receipts().empty()) << "a group without lines stores nothing";
  }
  {
    SCOPED_TRACE("a failed check asks the same question under its own title; Ignore logs the record");
    ImportOptions options = machine();
    options.checks.push_back(
        [](const IncomingReceipt& r) { return r.agentSno < 0 ? QStringLiteral("Invalid Agent No..") : QString(); });
    ReceiptImport import(options);
    import.add(record(key, 10, 0, 0, -1));
    import.add(record(key, 15));
    prompts_->expect(PromptKind::Box, QStringLiteral("Invalid Agent No..\r\nBill No: R6...!\r\nWhat to do..?"),
                     basekit::AnswerIgnore);
    ASSERT_EQ(import.resolve(), Outcome::Ready);
    EXPECT_EQ(prompts_->shown().back().title, "Invalid Agent No..");
    ASSERT_EQ(import.receipts().size(), 1U);
    EXPECT_EQ(import.receipts()[0]->TotalAmt(), units(15));
    // The logged reason gets "Ignored" added, which tells a record the user gave up from one
    // passed over without a question.
    EXPECT_TRUE(errorLog().last().contains(QStringLiteral("Invalid Agent No.. Ignored Passed over: Line 6 of test")))
        << errorLog().last().toStdString();
  }
  // resolve() only builds the receipts in memory. Nothing reaches the tables until store() is
  // called.
  EXPECT_EQ(receiptCount(), 0);
}

// Answers the unknown-loan question with Retry once, after entering the loan as another user
// would while the box is open.
class EntersTheLoanThenRetries : public testsupport::ScriptedPrompts {
public:
  explicit EntersTheLoanThenRetries(std::function<void()> enter) : enter_(std::move(enter)) {}
  int box(const basekit::BoxRequest&) override {
    ++asked;
    // Entering the loan on the first call only keeps a repeated question from adding a second one.
    // The answer is Retry each time, so the import moves on only when the loan is found.
    if (asked == 1) enter_();
    return basekit::AnswerRetry;
  }
  int asked = 0;

private:
  std::function<void()> enter_;
};

TEST_F(ReceiptImportTest, RetryFindsALoanEnteredMeanwhile) {
  const int before = loanOf(units(100));
  // Relies on loan keys being given out in sequence, so that the loan entered while the box is
  // open gets this key.
  const QString next = QString::number(before + 1);
  auto service = std::make_unique<EntersTheLoanThenRetries>([this] { loanOf(units(100)); });
  // Taken before the pointer is moved into install(), because `service` is empty afterwards and
  // the counter is still needed.
  EntersTheLoanThenRetries& prompts = *service;
  auto previous = basekit::PromptService::install(std::move(service));
  ReceiptImport import(machine());
  import.add(record(next, 60));
  const Outcome outcome = import.resolve();
  // The fixture's prompts go back before the first assertion, so a failing ASSERT can't leave this
  // test's service installed for later tests.
  const auto taken = basekit::PromptService::install(std::move(previous));  // keeps `prompts` alive
  EXPECT_EQ(outcome, Outcome::Ready);
  EXPECT_EQ(prompts.asked, 1);
  ASSERT_EQ(import.store(), Outcome::Stored);
  EXPECT_EQ(linesOf(before + 1), QStringList{QStringLiteral("60/0/0")});
}

TEST_F(ReceiptImportTest, ARefusalRollsEveryGroupBackAndKeepsTheLastEntryDate) {
  const int loan = loanOf(units(1000));
  const QString key = QString::number(loan);
  const core::DayNumber lastEntry = gCompany->lEntry();
  ReceiptImport import(machine());
  import.add(record(key, 10, 0, day(2024, 6, 3)));
  import.add(record(key, 20, 0, day(2024, 6, 4)));
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.receipts().size(), 2U);
  // The caller's own writes come first in the same transaction; their refusal stores nothing.
  EXPECT_EQ(import.store([] { return QStringLiteral("Cant't Save Loan payments.."); }), Outcome::Failed);
  EXPECT_EQ(import.errorText(), "Cant't Save Loan payments..");
  EXPECT_EQ(receiptCount(), 0);
  // A refusal of the last receipt undoes the first.
  database_.exec(QStringLiteral(
      "CREATE FUNCTION refuse_june_4() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.Rcpt_Date = 45447 THEN RAISE EXCEPTION 'Refused for the test..'; END IF; RETURN NEW; END $$; "
      "CREATE TRIGGER refuse_june_4 BEFORE INSERT ON ColLoanReceipt_Master FOR EACH ROW EXECUTE FUNCTION refuse_june_4();"));
  // Ties the number written in the trigger to its date. The receipt of 3 June gets past the
  // trigger and the one of 4 June is refused, so an empty table proves that the first was rolled
  // back.
  ASSERT_EQ(day(2024, 6, 4), 45447);
  EXPECT_EQ(import.store(), Outcome::Failed);
  EXPECT_TRUE(import.errorText().contains(QStringLiteral("Refused for the test.."))) << import.errorText().toStdString();
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_EQ(balanceOf(loan), units(1000));
  // The last entry date lives in memory and no rollback would restore it, so a failed store must
  // not have touched it.
  EXPECT_EQ(gCompany->lEntry(), lastEntry);
}

TEST_F(ReceiptImportTest, ATotalPastWhatMoneyHoldsFailsTheImport) {
  const int loan = loanOf(units(1000));
  ReceiptImport import(usb());
  for (int i = 0; i < 2; ++i) {
    IncomingReceipt r = record(serialOf(loan), 1);
    // Just over half of the largest amount: 4611686018427388000 raw fits, but two of them make
    // 9223372036854776000, past the limit of 9223372036854775807. Being a multiple of 100 raw it
    // has two decimals, so the rule on finer amounts does not set the record aside first.
    r.penalty = core::Money::fromRaw((std::numeric_limits<std::int64_t>::max() / 200 + 1) * 100);
    import.add(r);
  }
  // The overflow is caught while the receipts are built, before anything is written, and leaves
  // none of them behind.
  EXPECT_EQ(import.resolve(), Outcome::Failed);
  EXPECT_FALSE(import.errorText().isEmpty());
  EXPECT_TRUE(import.receipts().empty());
}

TEST_F(ReceiptImportTest, CancelledVoucherNumberStoresNothing) {
  // With this series the voucher number is typed in by the user, so resolve() has to ask for it
  // and can be cancelled.
  receiptSeriesByHand();
  const int loan = loanOf(units(1000));
  ReceiptImport import(usb());
  import.add(record(serialOf(loan), 10));
  prompts_->expectInputCancelled(QStringLiteral("Enter Serial Number"));
  EXPECT_EQ(import.resolve(), Outcome::Cancelled);
  EXPECT_TRUE(import.receipts().empty());
  prompts_->expectInput(QStringLiteral("Enter Serial Number"), QStringLiteral("H1"));
  // The cancelled import still holds its records, so it can be resolved again without adding them
  // anew.
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  EXPECT_EQ(database_.value(QStringLiteral("SELECT V.Vch_No FROM AccVoucher_Master V JOIN ColLoanReceipt_Master R "
                                           "ON R.Rcpt_VchSno = V.Mas_Sno")),
            "H1");
}

TEST_F(ReceiptImportTest, ARecordAlreadyStoredIsLeftOutAndEqualRecordsOfOneRunAreAllKept) {
  const int loan = loanOf(units(1000));
  const QString serial = serialOf(loan);
  // Two collections of the same loan, day and amount under their own bills, and two records
  // equal in every field (the same bill read twice in one run is two collections, not one).
  const std::vector<IncomingReceipt> day = {keyed(record(serial, 50), "B1"), keyed(record(serial, 50), "B2"),
                                            keyed(record(serial, 20), "B3"), keyed(record(serial, 20), "B3")};
  ReceiptImport first(usb());
  for (const IncomingReceipt& r : day) first.add(r);
  ASSERT_EQ(first.resolve(), Outcome::Ready) << first.errorText().toStdString();
  ASSERT_EQ(first.store(), Outcome::Stored) << first.errorText().toStdString();
  EXPECT_EQ(linesOf(loan).size(), 4);
  EXPECT_EQ(first.summary(), "4 Receipts Stored..");

  // The same records again with one more, and a bill whose values changed: only the new ones.
  ReceiptImport again(usb());
  for (const IncomingReceipt& r : day) again.add(r);
  again.add(keyed(record(serial, 30), "B4"));
  // Bill B3 again, but with 21 in place of 20: the digest differs, so it is a new record and not
  // one already stored.
  again.add(keyed(record(serial, 21), "B3"));
  ASSERT_EQ(again.resolve(), Outcome::Ready) << again.errorText().toStdString();
  ASSERT_EQ(again.store(), Outcome::Stored) << again.errorText().toStdString();
  EXPECT_EQ(again.alreadyStored(), 4);
  // Records left out because an earlier run stored them count as stored here, so a repeated import
  // can still be complete.
  EXPECT_TRUE(again.allStored());
  EXPECT_EQ(again.summary(), "2 Receipts Stored, 4 Already Stored..");
  EXPECT_EQ(linesOf(loan), (QStringList{"50/0/0", "50/0/0", "20/0/0", "20/0/0", "30/0/0", "21/0/0"}));
  // 50 + 50 + 20 + 20 from the first run and 30 + 21 from the second make 191.
  EXPECT_EQ(balanceOf(loan), units(1000 - 191));
  // Four keys from the first run and two from the second. The two equal B3 records have a row
  // each, which is how the next run knows to leave out both.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColImportKey")), 6);
}

TEST_F(ReceiptImportTest, RecordsStoredByAnotherRunMeanwhileRefuseTheWholeImport) {
  const int loan = loanOf(units(1000));
  ReceiptImport late(usb());
  late.add(keyed(record(serialOf(loan), 40), "B1"));
  late.add(keyed(record(serialOf(loan), 60), "B2"));
  // At this point neither bill is stored, so both are prepared. The other import then stores B2
  // before this one does.
  ASSERT_EQ(late.resolve(), Outcome::Ready);
  ReceiptImport early(usb());
  early.add(keyed(record(serialOf(loan), 60), "B2"));
  ASSERT_EQ(early.resolve(), Outcome::Ready);
  ASSERT_EQ(early.store(), Outcome::Stored);
  // store() has to find the clash itself, as resolve() looked too early. B1 is refused along with
  // B2, so that only the other run's 60 is on the loan.
  EXPECT_EQ(late.store(), Outcome::Failed) << "its record B2 is stored already";
  EXPECT_EQ(linesOf(loan), QStringList{"60/0/0"});
  // Run again, it takes what is left.
  ASSERT_EQ(late.resolve(), Outcome::Ready);
  ASSERT_EQ(late.store(), Outcome::Stored) << late.errorText().toStdString();
  EXPECT_EQ(late.alreadyStored(), 1);
  EXPECT_EQ(linesOf(loan), (QStringList{"60/0/0", "40/0/0"}));
}

TEST_F(ReceiptImportTest, AnIgnoredRecordIsNotMarkedStoredAndComesInOnTheNextRun) {
  const int loan = loanOf(units(1000));
  ReceiptImport import(machine());
  import.add(keyed(record(QString::number(loan), 40), "B1"));
  import.add(keyed(record(QStringLiteral("999999"), 60), "B2"));
  prompts_->expect(PromptKind::Box, QStringLiteral("Bill No: R2"), basekit::AnswerIgnore);
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  // No key is written for a passed over record. A true result here could let the caller clear a
  // machine that still holds the only copy.
  EXPECT_FALSE(import.allStored()) << "the ignored record must stay on the machine";
  EXPECT_EQ(import.summary(), "1 Receipts Stored, 1 Not Stored..");
  // The same import is resolved again: B1 is now known by its key, while B2 has none and must be
  // asked about once more. The count of two boxes covers both runs.
  prompts_->expect(PromptKind::Box, QStringLiteral("Bill No: R2"), basekit::AnswerIgnore);
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  EXPECT_EQ(import.alreadyStored(), 1);
  EXPECT_EQ(prompts_->shown().size(), 2U) << "the ignored record is asked about again";
}

TEST_F(ReceiptImportTest, DatesTheBooksRefusePassTheRecordOverWithTheRuleAndNoQuestion) {
  const int loan = loanOf(units(1000));
  ImportOptions options = machine();
  EntryDateLimits limits;
  limits.bookFrom = limits.yearFrom = day(2024, 4, 1);
  limits.yearTo = day(2025, 3, 31);
  // The lock includes its last day, so 31 May is refused. The upper limit includes its day as
  // well: 3 June is accepted and 4 June is not.
  limits.lockedUpto = day(2024, 5, 31);
  limits.notAfter = day(2024, 6, 3);
  options.dateRules = limits;
  ReceiptImport import(options);
  import.add(record(QString::number(loan), 10, 0, day(2024, 5, 31)));
  import.add(record(QString::number(loan), 20, 0, day(2024, 6, 4)));
  import.add(record(QString::number(loan), 30, 0, day(2024, 6, 3)));
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.store(), Outcome::Stored);
  EXPECT_TRUE(prompts_->shown().empty()) << "no question can mend a date";
  ASSERT_EQ(import.passedOver().size(), 2U);
  // The reason is the rule's own text without "Ignored", since the user was not asked.
  EXPECT_EQ(import.passedOver()[0].reason, "Data Locked Upto 31/05/2024");
  EXPECT_EQ(import.passedOver()[1].reason, "Date above Today..");
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("30/0/0")});
}

TEST_F(ReceiptImportTest, ReceiptsHoldAtMostTheirLinesAndARefusedPieceLeavesThePiecesBeforeItForALaterStore) {
  const int loan = loanOf(units(1000));
  ImportOptions options = usb();
  // Five records at two lines each make three receipts, of 2, 2 and 1 lines.
  options.linesPerReceipt = 2;
  ReceiptImport import(options);
  for (int i = 1; i <= 5; ++i) import.add(keyed(record(serialOf(loan), i), QStringLiteral("B%1").arg(i)));
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(import.receipts().size(), 3U);
  // Refuses the third record, which is the first line of the second receipt, so one whole receipt
  // goes in before the failure.
  database_.exec(QStringLiteral(
      "CREATE FUNCTION refuse_line() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.Rcpt_RefNo = 'R3' THEN RAISE EXCEPTION 'Refused for the test..'; END IF; RETURN NEW; END $$; "
      "CREATE TRIGGER refuse_line BEFORE INSERT ON ColLoanReceipt_Detail FOR EACH ROW "
      "EXECUTE FUNCTION refuse_line();"));
  EXPECT_EQ(import.store(), Outcome::Failed);
  // After a failed store() with split receipts, something may still have been stored, so a caller
  // can't take Failed to mean that nothing was.
  EXPECT_TRUE(import.anyStored());
  EXPECT_EQ(linesOf(loan), (QStringList{"1/0/0", "2/0/0"})) << "the first piece stands";
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColImportKey")), 2);
  const exchange::ImportSection waiting = import.section(QStringLiteral("test"), [](int i) { return QString::number(i); }, {});
  // Two lines stored and three waiting account for all five records, and the note carries the
  // database's reason for the wait.
  EXPECT_EQ(waiting.storedLines, 2);
  EXPECT_EQ(waiting.waiting, 3);
  EXPECT_TRUE(waiting.waitingNote.contains(QStringLiteral("Refused for the test.."))) << waiting.waitingNote.toStdString();

  database_.exec(QStringLiteral("DROP TRIGGER refuse_line ON ColLoanReceipt_Detail"));
  // Called without resolve(): the import remembers which pieces are in and goes on from the
  // second.
  ASSERT_EQ(import.store(), Outcome::Stored) << import.errorText().toStdString();
  EXPECT_EQ(linesOf(loan), (QStringList{"1/0/0", "2/0/0", "3/0/0", "4/0/0", "5/0/0"})) << "each once";
  EXPECT_EQ(import.storedKeys().size(), 3U);
  EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT Imp_MasSno) FROM ColImportKey")), 3)
      << "each key names the receipt that holds its record";
}

// Answers every box with its default, and keeps what was asked.
class DefaultAnswers : public testsupport::ScriptedPrompts {
public:
  int box(const basekit::BoxRequest& request) override {
    // Copies the request, so that its text and default answer can be checked after the box is
    // gone.
    boxes.push_back(request);
    return request.defaultAnswer;
  }
  std::vector<basekit::BoxRequest> boxes;
};

TEST_F(ReceiptImportTest, AMachinesQuestionNamesItsReasonAndWhereIgnoreKeepsTheRecordAndAClosedLoanTakesAddLess) {
  // With 100 owed, the unknown loan and the 150 each raise a box and are ignored. The 100 then
  // closes the loan, and the last 10 finds nothing left to receive.
  const int loan = loanOf(units(100));
  auto service = std::make_unique<DefaultAnswers>();
  DefaultAnswers& asked = *service;
  auto previous = basekit::PromptService::install(std::move(service));
  ImportOptions options = machine();
  options.setAsideIn = QStringLiteral("/rejects/15062024.TXT");
  ReceiptImport import(options);
  import.add(record(QStringLiteral("999999"), 10));
  import.add(record(QString::number(loan), 150));
  import.add(record(QString::number(loan), 100));  // takes the whole balance: the loan is closed
  import.add(record(QString::number(loan), 10));
  const Outcome resolved = import.resolve();
  const auto taken = basekit::PromptService::install(std::move(previous));  // keeps `asked` alive
  ASSERT_EQ(resolved, Outcome::Ready);
  ASSERT_EQ(asked.boxes.size(), 2U) << "a loan with nothing left to receive asks nothing";
  EXPECT_TRUE(asked.boxes[0].text.startsWith(QStringLiteral("Invalid Loan A/c..\r\n"))) << asked.boxes[0].text.toStdString();
  EXPECT_TRUE(asked.boxes[1].text.startsWith(QStringLiteral("Received Amount Exceed than Balance..\r\nCust Name: ")))
      << asked.boxes[1].text.toStdString();
  for (const basekit::BoxRequest& box : asked.boxes) {
    // The default must be Ignore, so that a key pressed in haste neither abandons the import nor
    // asks for ever.
    EXPECT_EQ(box.defaultAnswer, basekit::AnswerIgnore) << box.title.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("Ignore sets it aside in /rejects/15062024.TXT, and the machine keeps it..")))
        << box.text.toStdString();
  }
  ASSERT_EQ(import.passedOver().size(), 2U) << "kept aside for the caller, none stored";
  EXPECT_EQ(import.passedOver()[1].reason, QStringLiteral("Received Amount Exceed than Balance.. Ignored"));
  // The two ignored records, 10 for the unknown loan and 150 above the balance. The 10 on the
  // closed loan is not among them, as it is stored.
  EXPECT_EQ(import.passedOverAmount(), units(160));
  ASSERT_EQ(import.store(), Outcome::Stored);
  // With a balance of 0 the last record is capped to 0 and its whole 10 goes to less, which leaves
  // the balance unchanged.
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("100/0/0"), QStringLiteral("0/0/10")}))
      << "the closed loan's collection booked as Add/Less, as the device books it";
  const QStringList addLess =
      import.section(QStringLiteral("Machine"), [&](int i) { return import.record(i).source; }, QString()).addLess;
  EXPECT_EQ(addLess, QStringList{QStringLiteral("Line 4 of test: 10.00 stored as Add/Less: loan closed")});
}

TEST_F(ReceiptImportTest, AnAmountWithMoreThanTwoDecimalsIsSetAsideWithItsReasonOnEveryRoad) {
  const int loan = loanOf(units(1000));
  const core::Money before = balanceOf(loan);
  // Both roads run on the same loan, one after the other, so the lines and balance below are the
  // sum of the two.
  for (const ImportOptions& options : {usb(), machine()}) {
    const bool device = options.rule == exchange::ImportRule::CapAtBalance;
    SCOPED_TRACE(device ? "device" : "machine");
    ReceiptImport import(options);
    // The amount of 0 is only a placeholder. The copies made from this record share its bill,
    // which does no harm as none of them has an import key.
    IncomingReceipt finer = record(options.lookUpBy == collection::LookUpBy::Serial ? serialOf(loan) : QString::number(loan), 0);
    finer.amount = core::Money::fromRaw(901230);  // 90.123
    IncomingReceipt penalty = finer;
    penalty.amount = units(5);
    // The penalty is held to the same rule as the amount: 5 raw is 0.0005, so the record is set
    // aside although its amount of 5 is fine.
    penalty.penalty = core::Money::fromRaw(5);  // 0.0005
    import.add(finer);
    import.add(penalty);
    IncomingReceipt whole = finer;
    // 90.12 for the device and 80.12 for the machine, so the stored lines show which road each
    // came by. Together they are 170.24, or 1702400 raw.
    whole.amount = core::Money::fromRaw(device ? 901200 : 801200);
    import.add(whole);
    ASSERT_EQ(import.resolve(), Outcome::Ready) << "no question: the rule needs no answer";
    ASSERT_EQ(import.passedOver().size(), 2U);
    for (const exchange::PassedOverRecord& passed : import.passedOver())
      EXPECT_EQ(passed.reason, QStringLiteral("Amount has more than 2 decimals.."));
    ASSERT_EQ(import.store(), Outcome::Stored);
  }
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("90.12/0/0"), QStringLiteral("80.12/0/0")}));
  EXPECT_EQ(balanceOf(loan), before - core::Money::fromRaw(1702400)) << "the balance keeps two decimals";
  EXPECT_TRUE(prompts_->shown().empty());
}

TEST_F(ReceiptImportTest, TheDevicesBoxAboutALineSaysItsReasonAndWhereTheLineIsKept) {
  ImportOptions options = usb();
  // With this set, the box ends by naming the place, so the user knows where to find the line that
  // was not stored.
  options.setAsideIn = QStringLiteral("/work/Device_Data/Rejects/03062024.TXT");
  ReceiptImport import(options);
  import.add(record(QStringLiteral("999"), 10));
  prompts_->expect(PromptKind::Box,
                   QStringLiteral("Invalid Loan A/c..\r\nNo Loan found for this\r\nBill No: R1\r\n"
                                  "Set aside in /work/Device_Data/Rejects/03062024.TXT"),
                   basekit::AnswerOk);
  ASSERT_EQ(import.resolve(), Outcome::Ready);
  ASSERT_EQ(prompts_->shown().size(), 1U);
  EXPECT_EQ(prompts_->shown().back().title, QStringLiteral("Invalid Loan A/c.."));
  // The import hands the line back with its reason, the same text as the title of the box.
  ASSERT_EQ(import.setAsideLines().size(), 1);
  EXPECT_EQ(import.setAsideLines()[0].reason, QStringLiteral("Invalid Loan A/c.."));
}

}  // namespace
