// The masters sent to the second hand-held model: every step in order with its statuses, a
// failing step logged and shown while the next ones run, and what the machine received.
#include <gtest/gtest.h>
#include "batch_export.h"
#include "batch_fixture.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "globals.h"

namespace exchangetest {
namespace {

using testsupport::PromptKind;
using testsupport::ScopedPrompts;

// `statuses_` stands before `machine_` because the callback appends to it: members are built in
// this order and destroyed in reverse, so the list outlives the exporter.
class BatchExportTest : public BatchFixture {
 protected:
  QStringList statuses_;
  exchange::BatchExport machine_{[this](const QString& text) { statuses_ << text; }};
  // The date lies after the receipts of 01/05/2024 that a test below stores, so these count as
  // paid in the export.
  exchange::BatchSelection asOnYearEnd() {
    exchange::BatchSelection selection;
    selection.asOn = day(2025, 3, 31);
    return selection;
  }
};

// Only the user step is made to fail. The parties and loans after it must still go out and the
// machine must still be shut down, though the export as a whole returns false.
TEST_F(BatchExportTest, StepsRunInOrderAndAFailingStepIsLoggedAndShownOnceAtTheEnd) {
  sim_.failOn(QStringLiteral("SendUsers"), QStringLiteral("User table full.."));
  loanOf(units(1000));
  ScopedPrompts prompts;
  prompts->expect(PromptKind::Message, QStringLiteral("Export to Machine failed at ExportUser: User table full.."),
                  basekit::AnswerOk);

  EXPECT_FALSE(machine_.ExportToMachine(agent(), QStringLiteral(" Ravi "), asOnYearEnd()));
  // Comparing the whole list fixes the order as well as the texts. The failure shows twice: once
  // where the user step would report its end, and once in the closing line that names the step.
  EXPECT_EQ(statuses_,
            (QStringList{"Resetting Master..", "Master Reset..", "Try Connecting..",
                         "Machine Connected..", "Set Date and Time..", "Uploading Settings ..",
                         "Settings Uploaded..", "Uploading Splash Screen..",
                         "Splash Screen Uploaded..", "Uploading Company Details..",
                         "Company Details Uploaded..", "Exporting User..", "User table full..",
                         "Exporting Party..", "Party Exported..", "Exporting Loans..",
                         "Loans Exported..", "Shutting Down..",
                         "Export failed at ExportUser: User table full.."}));
  // The calls as the machine saw them: the reset has its own EndOperation before Connect, and
  // SendParties, SendLoans and ShutDown still follow the refused SendUsers.
  EXPECT_EQ(
      sim_.operations(),
      (QStringList{"ResetMaster", "EndOperation", "Connect", "SetDateTime", "EndOperation",
                   "SendSettings", "EndOperation", "SendSplash", "EndOperation", "SendCompany",
                   "EndOperation", "SendUsers", "SendParties", "SendLoans", "ShutDown"}));
  // The text reaches the status line twice and the message once, but the log holds a single entry.
  EXPECT_EQ(errorLog().filter(QStringLiteral("User table full..")).size(), 1);
  EXPECT_FALSE(sim_.hasMaster(QStringLiteral("users.txt")));
}

TEST_F(BatchExportTest, TheMachineGetsTheCompanyTheTrimmedAgentAndTheLiveLoansWithWhatTheyPaid) {
  const int paidPart = loanOf(units(1000));
  // 300 lent and 300 received leave no balance, so this loan must be missing from both the parties
  // and the loans checked below.
  const int paidUp = loanOf(units(300));
  receive(paidPart, units(200), day(2024, 5, 1));
  receive(paidUp, units(300), day(2024, 5, 1));
  ASSERT_TRUE(machine_.ExportToMachine(agent(), QStringLiteral("  Ravi  "), asOnYearEnd()));

  EXPECT_EQ(sim_.master(QStringLiteral("settings.txt")), (QList<QStringList>{{"Receipt", "1"}}));
  EXPECT_EQ(sim_.master(QStringLiteral("splash.txt")),
            (QList<QStringList>{{gCompany->Name(), ""}}));
  EXPECT_EQ(sim_.master(QStringLiteral("company.txt")),
            (QList<QStringList>{{gCompany->Name(), "3", gCompany->Add1(), "1", gCompany->Add2(),
                                 "1", gCompany->Add3(), "1"}}));
  // The name was passed with two spaces on either side and must arrive without them.
  EXPECT_EQ(sim_.master(QStringLiteral("users.txt")),
            (QList<QStringList>{{"1", QString::number(agent()), "836", "Ravi", ""}}));
  const QList<QStringList> parties = sim_.master(QStringLiteral("parties.txt"));
  ASSERT_EQ(parties.size(), 2);  // the area and the one party with a balance
  EXPECT_EQ(parties[0], (QStringList{"A", "Market", ""}));
  // Only the first five fields of the party are compared; what follows them is not checked here.
  EXPECT_EQ(parties[1].mid(0, 5),
            (QStringList{"P", gCompany->File(), gBranch->BranchCode(), "B1", "Borrower 1"}));

  const QList<QStringList> loans = sim_.master(QStringLiteral("loans.txt"));
  ASSERT_EQ(loans.size(), 1);
  const QStringList& loan = loans[0];
  EXPECT_EQ(loan[0], QStringLiteral("B1"));
  EXPECT_EQ(loan[1], QString::number(paidPart));
  EXPECT_EQ(loan[2], serialOf(paidPart));
  EXPECT_EQ(loan[7], QStringLiteral("1000"));
  EXPECT_EQ(loan[8], QStringLiteral("200"));
  // The due is read from the database, so the checks on fields 9 and 5 hold whatever instalment
  // the fixture's loan is given.
  const core::Money due =
      money(QStringLiteral("SELECT Loan_DueAmt FROM ColLoanPayment WHERE Loan_Sno = $1"),
            {db::Value::integer(paidPart)});
  EXPECT_EQ(loan[9], due.toShortText());
  // Both raw values have the same scale, so it cancels out, and the integer division drops a
  // part-paid due: with a due of 60, the 200 paid would give 3.
  EXPECT_EQ(loan[5].toLongLong(), units(200).raw() / due.raw());  // whole dues paid
  // Takes everything from field 10 to the end, so an added or a missing field fails here too.
  EXPECT_EQ(loan.mid(10), (QStringList{"0", "0", "30/12/1899 00:00:00", "0", ""}));
}

TEST_F(BatchExportTest, TheEraseReportsItsOutcome) {
  EXPECT_TRUE(machine_.EraseTransactions());
  EXPECT_EQ(statuses_, (QStringList{"Erasing Transaction..", "Transaction Erased.."}));
  // The list grows over every call on the same exporter, so it is emptied before the second erase
  // is checked.
  statuses_.clear();
  sim_.switchOff();
  ScopedPrompts prompts;
  prompts->expect(PromptKind::Message, QStringLiteral("Machine Not Connected.."),
                  basekit::AnswerOk);
  EXPECT_FALSE(machine_.EraseTransactions());
  EXPECT_EQ(statuses_, (QStringList{"Erasing Transaction..", "Erase failed: Machine Not Connected.."}));
  // failure() puts the step's name before the text, which the status line leaves out.
  EXPECT_EQ(machine_.failure(), "EraseTransactions: Machine Not Connected..");
}

TEST_F(BatchExportTest, AMachineThatStopsAnsweringMidExportGivesOneMessageNamingTheFirstFailedStep) {
  loanOf(units(1000));
  // The steps before SendCompany succeed, so UploadCompany is the first to fail. Five operations
  // are refused, ShutDown among them, hence one step named in the message and 5 - 1 = 4 counted
  // after it.
  for (const char* operation : {"SendCompany", "SendUsers", "SendParties", "SendLoans", "ShutDown"})
    sim_.failOn(QString::fromLatin1(operation), QStringLiteral("Machine Not Responding.."));
  ScopedPrompts prompts;  // one message only: a second would find no script
  prompts->expect(PromptKind::Message,
                  QStringLiteral("Export to Machine failed at UploadCompany: Machine Not Responding..\r\n"
                                 "(4 more steps failed after it)"),
                  basekit::AnswerOk);
  EXPECT_FALSE(machine_.ExportToMachine(agent(), QStringLiteral("Ravi"), asOnYearEnd()));
  EXPECT_EQ(statuses_.last(), "Export failed at UploadCompany: Machine Not Responding..");
  EXPECT_EQ(errorLog().filter(QStringLiteral("Machine Not Responding..")).size(), 5) << "every failure is logged";
}

}  // namespace
}  // namespace exchangetest
