// The machine's loans and receipts taken into the books in one transaction: the receipts'
// checks, Ignore and Retry on a receipt, and a refusal in the last group storing nothing.
#include <gtest/gtest.h>
#include <functional>
#include <QFile>
#include "clsGenCompany.h"
#include "clsLoanReceipt.h"
#include "entry_date_check.h"
#include "clsMain.h"
#include "handheld_fixture.h"
#include "machine_import.h"
#include "shell/globals.h"

namespace handheldtest {
namespace {

using exchange::IncomingReceipt;
using exchange::MachineImport;
using testsupport::PromptKind;

// The import's less is the machine's with the sign turned, 2 becoming -2. Blanks around the loan
// key are cut, and an agent that is no number becomes 0 instead of raising an error, which leaves
// the refusal to the agent check.
TEST(MachineReceipt, ReadsTheMachinesFieldsAsTheImportTakesThem) {
  handlink::clsLoanReceipt r;
  r.setBillNO("000000000123456");
  r.setLoan_Sno(" 42 ");
  r.setCollected_Amt(core::Money::fromUnits(100));
  r.setRcpt_Default(core::Money::fromUnits(5));
  r.setRcpt_less(core::Money::fromUnits(2));
  r.setUser_Sno("x");
  r.setDateAndTime(basekit::dateValue(QDate(2024, 5, 20), QTime(10, 0)));
  const IncomingReceipt in = exchange::machineReceipt(r);
  EXPECT_EQ(in.loanKey, "42");
  EXPECT_EQ(in.less, -core::Money::fromUnits(2)) << "the machine's less comes off the line";
  EXPECT_EQ(in.agentSno, 0) << "an agent that is not a number";
  EXPECT_EQ(in.refNo, "000000000123456") << "the bill number whole";
  EXPECT_EQ(in.billText, "Bill No: 000000000123456");
  EXPECT_EQ(in.date, core::toDayNumber(QDate(2024, 5, 20)));
}

TEST(MachineReceiptChecks, NameTheFirstCheckAReceiptFails) {
  const core::DayNumber from = core::toDayNumber(QDate(2024, 4, 1));
  const exchange::ImportOptions options = exchange::machineReceiptOptions({7}, EntryDateLimits());
  // Each check returns its complaint, or an empty text when the receipt passes. The first
  // complaint ends the search, so the order of the checks decides which text a receipt with two
  // faults gets.
  const auto failed = [&](const IncomingReceipt& r) {
    for (const auto& check : options.checks)
      if (const QString text = check(r); !text.isEmpty()) return text;
    return QString();
  };
  IncomingReceipt good;
  good.agentSno = 7;
  good.amount = core::Money::fromUnits(100);
  good.date = from;
  // Each case after the first spoils one field of a receipt that passes. A less of +1 is the
  // refused one, because machineReceipt turns the sign: a less of -1 on the machine arrives here
  // as +1.
  struct Case {
    const char* what;
    std::function<void(IncomingReceipt&)> change;
    const char* check;
  } cases[] = {
      {"passes", [](IncomingReceipt&) {}, ""},
      {"not an agent", [](IncomingReceipt& r) { r.agentSno = 8; }, "Invalid Agent No.."},
      {"agent not a number", [](IncomingReceipt& r) { r.agentSno = 0; }, "Invalid Agent No.."},
      {"negative amount", [](IncomingReceipt& r) { r.amount = -core::Money::fromUnits(1); }, "Invalid Amount.."},
      {"negative default", [](IncomingReceipt& r) { r.penalty = -core::Money::fromUnits(1); }, "Invalid Amount.."},
      {"negative less", [](IncomingReceipt& r) { r.less = core::Money::fromUnits(1); }, "Invalid Amount.."},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's change does not carry into the next.
    IncomingReceipt r = good;
    c.change(r);
    EXPECT_EQ(failed(r), c.check) << c.what;
  }
}

class MachineImportTest : public HandheldFixture {
 protected:
  MachineImport::Outcome run(bool payments = true, bool receipts = true) {
    return MachineImport(*link, [this](const QString& s) {
             statuses_ << s;
             // The status text serves as the hook for acting between the checks and the store.
             // std::exchange empties beforeStore_ before the call, so the action runs once, at the
             // first attempt; should a Retry report the same status again, it is not repeated.
             if (s == "Saving Receipt.." && beforeStore_) std::exchange(beforeStore_, {})();
           }).run(payments, receipts);
  }
  QString agentText() { return QString::number(agent()); }
  QStringList statuses_;
  std::function<void()> beforeStore_;
};

// Only B1 is sound: B2 names an unknown loan, B3 an agent x, B4 a loan key with a letter. Of the
// 190 staged, 100 is stored, so the total must leave out 40, 30 and 20.
TEST_F(MachineImportTest, IgnoreIsLoggedAndLeftOutOfTheReceiptsTotal) {
  const int loan = loanOf(units(1000));
  stageReceipt("B1", QString::number(loan), "100.00", agentText(), "20/05/2024 10:00");
  stageReceipt("B2", "999999", "40.00", agentText(), "20/05/2024 10:05");
  stageReceipt("B3", QString::number(loan), "30.00", "x", "20/05/2024 10:10");
  stageReceipt("B4", "L12", "20.00", agentText(), "20/05/2024 10:15");  // a loan key that is no number
  // The answers are scripted before run() because the boxes open while it is still running.
  prompts_->expect(PromptKind::Box, "Bill No: B2", basekit::AnswerIgnore);
  prompts_->expect(PromptKind::Box, "Bill No: B3", basekit::AnswerIgnore);
  prompts_->expect(PromptKind::Box, "Bill No: B4", basekit::AnswerIgnore);
  ASSERT_EQ(run(), MachineImport::Outcome::Stored);
  EXPECT_EQ(prompts_->shown().at(0).title, "Invalid Loan A/c..");
  EXPECT_EQ(prompts_->shown().at(1).title, "Invalid Agent No..");
  EXPECT_EQ(prompts_->shown().at(2).title, "Invalid Loan A/c..");
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(money(QStringLiteral("SELECT Rcpt_Total FROM ColLoanReceipt_Master")), units(100));
  const QString log = errorText();
  EXPECT_TRUE(log.contains("Bill B2")) << log.toStdString();
  EXPECT_TRUE(log.contains("Amount 40")) << log.toStdString();
  EXPECT_TRUE(log.contains("Bill B3")) << log.toStdString();
  EXPECT_EQ(statuses_.last(), "Import Receipt Finished..");
}

TEST_F(MachineImportTest, RetryAfterTheLoanWasEnteredFindsIt) {
  const int before = loanOf(units(1000));
  // before + 1 is the key the next loan is expected to get, so the receipt has no loan until the
  // retry action enters one. This relies on consecutive keys and on no other loan being entered in
  // between.
  stageReceipt("B1", QString::number(before + 1), "100.00", agentText(), "20/05/2024 10:00");
  MachineImport::Outcome outcome{};
  const QStringList titles = retryingAfter([this] { loanOf(units(1000)); }, [&] { outcome = run(); });
  EXPECT_EQ(outcome, MachineImport::Outcome::Stored);
  EXPECT_EQ(titles, QStringList{"Invalid Loan A/c.."});
  EXPECT_EQ(lineCount(), 1);
}

// Both receipts pass their checks; only the store finds that the second no longer fits, since the
// counter has taken the full 1000. Cancel then leaves out the machine's loan and the first receipt
// as well.
TEST_F(MachineImportTest, ARefusedStoreIsPutToTheUserAndCancelStoresNothingAtAll) {
  const int first = loanOf(units(1000));
  const int last = loanOf(units(1000));
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  stageReceipt("B1", QString::number(first), "100.00", agentText(), "20/05/2024 10:00");
  stageReceipt("B2", QString::number(last), "100.00", agentText(), "21/05/2024 10:00");
  // Between the questions and the store the last loan is paid off at the counter.
  beforeStore_ = [&] { receive(last, units(1000), day(2024, 5, 21)); };
  prompts_->expect(PromptKind::Box, "Nothing was stored: Receipt Amt exceed than the Loan Amt", basekit::AnswerCancel);
  EXPECT_EQ(run(), MachineImport::Outcome::Refused);
  EXPECT_EQ(prompts_->shown().back().title, "Can't Save..");
  EXPECT_EQ(receiptCount(), 1) << "only the counter's receipt";
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanPayment WHERE Loan_Date = $1"),
                  {db::Value::integer(day(2024, 5, 15))}),
            0)
      << "the machine's loan went back with the receipts";
  // Both receipts are still on the machine, so the import can be run again after a refusal.
  EXPECT_EQ(machine.transactions('T').size(), 2);
}

TEST_F(MachineImportTest, RetryAfterARefusedStoreStoresAgain) {
  const int first = loanOf(units(1000));
  const int last = loanOf(units(1000));
  stageReceipt("B1", QString::number(first), "100.00", agentText(), "20/05/2024 10:00");
  stageReceipt("B2", QString::number(last), "100.00", agentText(), "21/05/2024 10:00");
  int counter = 0;
  beforeStore_ = [&] { counter = receive(last, units(1000), day(2024, 5, 21)); };
  // Works only because beforeStore_ fires once: a second firing after the deletion would pay the
  // loan off again, and the repeated store would be refused like the first.
  MachineImport::Outcome outcome{};
  // The counter's receipt was a mistake and is deleted before Retry.
  const QStringList titles = retryingAfter([&] { clsLoanReceipt().Delete(gCnnStr, counter); }, [&] { outcome = run(); });
  EXPECT_EQ(titles, QStringList{"Can't Save.."});
  EXPECT_EQ(outcome, MachineImport::Outcome::Stored);
  // 100 + 100: the counter's 1000 is gone with its receipt, and neither machine receipt went in
  // twice.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(200));
}

// The machine's loan is staged without a fault of its own, but loans and receipts are one import:
// when the receipts cannot be read, the loan is not stored either.
TEST_F(MachineImportTest, AReadFailureStoresNothing) {
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  handheld::Fault lost;
  lost.command = 'T';
  lost.action = handheld::FaultAction::Silent;
  // -1 makes the fault strike every time, so asking the machine again does not help.
  lost.times = -1;
  machine.addFault(lost);
  stageReceipt("B1", QString::number(loanOf(units(1000))), "100.00", agentText(), "20/05/2024 10:00");
  prompts_->expect(PromptKind::Message, "", basekit::AnswerOk);
  EXPECT_EQ(run(), MachineImport::Outcome::ReceiptsReadFailed);
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanPayment WHERE Loan_Date = $1"),
                  {db::Value::integer(day(2024, 5, 15))}),
            0);
}

// Line faults through the simulator: a fault the line makes once is asked for again and every
// receipt of the machine is stored whole, once; a frame whose structure fails every sending
// stores nothing, says why (shown and in the error log), and the machine keeps every receipt; a
// record that comes whole but unreadable alike every time is set aside with its bytes and the
// rest is stored.
TEST_F(MachineImportTest, EachDownloadStoresExactlyTheMachinesReceiptsOrNothing) {
  const int loan = loanOf(units(5000));
  const QStringList bills{"K00001", "S00001", "B25"};
  for (const QString& bill : bills)
    stageReceipt(bill, QString::number(loan), "112.00", agentText(), "20/05/2024 10:00");
  // The order of the cases matters. The three faults that strike once come first and store all
  // three bills, so the case garbled every time still finds 3 lines although its own download sets
  // one record aside. An empty why marks a run that stores.
  const struct {
    const char* what;
    handheld::FaultAction action;
    int times;
    const char* why;  // "": stored
  } cases[] = {
      {"a dropped % once", handheld::FaultAction::DropPercent, 1, ""},
      {"a garbled amount digit once", handheld::FaultAction::GarbleAmount, 1, ""},
      {"a shifted field once", handheld::FaultAction::ShiftField, 1, ""},
      {"a dropped % every time", handheld::FaultAction::DropPercent, -1, "Downloading Error.."},
      {"a garbled amount digit every time", handheld::FaultAction::GarbleAmount, -1, ""},
      {"a shifted field every time", handheld::FaultAction::ShiftField, -1, "Downloading Error.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines and log entries pile up over the cases, so a failing case is compared with the counts
    // at its own start.
    const int before = lineCount();
    const int logged = static_cast<int>(errorLog().size());
    // A fault with times -1 does not wear off; without this it would still act in the next case.
    machine.clearFaults();
    handheld::Fault fault;
    fault.command = 'T';
    fault.block = 2;
    fault.action = c.action;
    fault.times = c.times;
    machine.addFault(fault);
    const bool stores = QString(c.why).isEmpty();
    if (!stores) prompts_->expect(PromptKind::Message, c.why, basekit::AnswerOk);
    EXPECT_EQ(run(false, true), stores ? MachineImport::Outcome::Stored : MachineImport::Outcome::ReceiptsReadFailed);
    EXPECT_EQ(machine.transactions('T').size(), 3);
    if (stores) {
      // The machine keeps its receipts between these downloads: each is stored once, and a
      // misread one would come in as another line.
      EXPECT_EQ(lineCount(), 3);
      // Counting the lines of exactly 112 against all lines catches a misread amount: a digit
      // changed on the way would leave a line outside the first count.
      EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail WHERE Rcpt_Amount = $1"),
                      {db::Value::money(units(112))}),
                lineCount())
          << "no amount read from shifted or garbled bytes";
    } else {
      EXPECT_EQ(lineCount(), before);
      EXPECT_EQ(errorLog().size(), logged + 1);
      EXPECT_TRUE(errorLog().last().contains(c.why)) << errorLog().last().toStdString();
    }
  }
  // The file is read once, after the loop, and one match is expected for all the cases together: a
  // record garbled only once reads well when asked for again and must not be set aside.
  QFile rejects(MachineImport::rejectsFile());
  ASSERT_TRUE(rejects.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(rejects.readAll()).count("\tBlock 2: The field at byte 49 does not read"), 1)
      << "the record garbled every time, set aside once";
  // The machine's bill numbers stored whole: "K00001" and "S00001" stay apart.
  db::Recordset refs = database_.query(QStringLiteral("SELECT DISTINCT Rcpt_RefNo FROM ColLoanReceipt_Detail ORDER BY 1"));
  // If bills were cut to their digits, K00001 and S00001 would fall together under DISTINCT and
  // two rows would come back instead of three.
  QStringList stored;
  for (refs.MoveFirst(); !refs.Eof(); refs.MoveNext()) stored << refs.Fields(0).toText();
  EXPECT_EQ(stored, (QStringList{"B25", "K00001", "S00001"}));
}

}  // namespace
}  // namespace handheldtest
