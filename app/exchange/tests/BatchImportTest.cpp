// The second hand-held model's receipts through the start process: one receipt per run of the
// same date and agent, each under its own agent; one transaction; the machine erased only after
// that commit, so an abandoned, refused or unreadable import is read again by the next run and
// stored once.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <random>
#include "batch_fixture.h"
#include "batch_import.h"
#include "clsBatchDevice.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "frmLoanImpExpMachine1.h"
#include "globals.h"
#include "rejects_file.h"
#include "sim_fields.h"

namespace exchangetest {
namespace {

using testsupport::PromptKind;

class BatchImportTest : public BatchFixture {};

// Covers the grouping of records into receipts, the agent used when a record carries none, and the
// order of read and erase. Each stored receipt is compared as agent/date/total.
TEST_F(BatchImportTest,
       EachRunOfDateAndAgentIsOneReceiptUnderItsOwnAgentAndTheMachineIsErasedAfter) {
  const int first = loanOf(units(1000));
  const int second = loanOf(units(1000));
  const int other = book().addAgent(loanstest::MainBranch, QStringLiteral("Second Agent"));
  const core::DayNumber nextDay = day(2024, 6, 4);
  // The screen's agent is the other one: only the receipt carrying 0 goes to it.
  sim_.writeReceipts({taken(first, 100, agent()), taken(second, 50, agent()),
                      taken(first, 30, other), taken(second, 20, 0),
                      taken(first, 10, agent(), nextDay)});
  screen(other);
  start();

  const QString a = QString::number(agent());
  const QString b = QString::number(other);
  // The first agent's 100 + 50 make 150. The other's 30 and the 20 carrying agent 0 make 50, as
  // the screen's agent is the other one. The last 10 belongs to the first agent again but has its
  // own date, so it makes a third receipt.
  EXPECT_EQ(storedReceipts(),
            (QStringList{a + "/03/06/2024/150", b + "/03/06/2024/50", a + "/04/06/2024/10"}));
  EXPECT_TRUE(sim_.readRaw(QStringLiteral("receipts.txt")).isEmpty());
  const QStringList ops = sim_.operations();
  EXPECT_LT(ops.indexOf(QStringLiteral("ReadReceipts")),
            ops.indexOf(QStringLiteral("EraseTransactions")));
  // The count is of the records read from the machine, five, and not of the three receipts they
  // were grouped into.
  EXPECT_EQ(screen_->statusLine()->text(), QStringLiteral("5 Receipts Stored.. Finished Successfully.."));
  // Storing moves the company's date on to the latest receipt's, 04/06/2024.
  EXPECT_EQ(gCompany->lDo(), nextDay);
}

TEST_F(BatchImportTest, AnAbandonedImportErasesNothingAndAnIgnoredReceiptIsKeptOnDiskBeforeTheErase) {
  const int loan = loanOf(units(1000));
  // The first record is good and the second names a loan that does not exist, which shows what
  // each answer does to the good one.
  sim_.writeReceipts({taken(loan, 100, agent()), taken(999999, 10, agent())});
  screen(agent());
  start([](testsupport::ScriptedPrompts& prompts) {
    prompts.expect(PromptKind::Box, QStringLiteral("There is no Loan found for this Bill No: R2"),
                   basekit::AnswerAbort);
  });
  // Abort gives up the whole import: the good 100 is not stored either.
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_FALSE(erased());
  // Nothing was erased, so the second run reads the same two records and puts the same question,
  // this time answered with Ignore.
  start([](testsupport::ScriptedPrompts& prompts) {
    prompts.expect(PromptKind::Box, QStringLiteral("Bill No: R2"), basekit::AnswerIgnore);
    prompts.expect(PromptKind::Message,
                   QStringLiteral("Not stored: 1 Record read from the Machine, Amount 10.00.\r\nKept in ") +
                       QDir::toNativeSeparators(exchange::machineRejectsFile(QStringLiteral("HandHeld2_Data"))) +
                       QStringLiteral(".\r\nErase the Machine..? What was not stored will leave the Machine.."),
                   basekit::AnswerYes);
  });
  EXPECT_EQ(storedReceipts(), QStringList{QString::number(agent()) + "/03/06/2024/100"});
  EXPECT_TRUE(erased()) << "the ignored receipt is kept in the rejects file, and the user let it go";
  EXPECT_EQ(screen_->statusLine()->text(),
            QStringLiteral("1 Receipts Stored, 1 Not Stored.. Finished.. 1 Record not Stored, Amount 10.00.."));
  QFile rejects(exchange::machineRejectsFile(QStringLiteral("HandHeld2_Data")));
  ASSERT_TRUE(rejects.open(QIODevice::ReadOnly));
  const QByteArray kept = rejects.readAll();
  EXPECT_TRUE(kept.contains("\"bill\":\"Bill No: R2\"")) << kept.toStdString();
  // A line of the rejects file is the record, a tab, the reason and a line end. Compact JSON
  // escapes a tab inside a text, so the bare tab marks where the record ends.
  EXPECT_TRUE(kept.endsWith("\tInvalid Loan A/c.. Ignored\r\n")) << kept.toStdString();
  // Two runs met this bill, yet the log holds it once.
  EXPECT_TRUE(errorLog().filter(QStringLiteral("Bill No: R2")).size() == 1);
}

TEST_F(BatchImportTest, ARefusedStoreStoresNothingErasesNothingAndTheNextRunStoresItAll) {
  const int loan = loanOf(units(1000));
  sim_.writeReceipts({taken(loan, 100, agent()), taken(loan, 50, agent(), day(2024, 6, 4))});
  // The trigger refuses only the receipt of 04/06/2024, so the failure comes when the group of
  // 03/06/2024 has already been inserted in the same transaction.
  database_.exec(
      QStringLiteral("CREATE FUNCTION zz_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF NEW.Rcpt_Date = %1 THEN RAISE EXCEPTION 'Refused for the test..'; END IF; "
                     "RETURN NEW; END $$; "
                     "CREATE TRIGGER zz_refuse BEFORE INSERT ON ColLoanReceipt_Master FOR EACH ROW "
                     "EXECUTE FUNCTION zz_refuse();")
          .arg(day(2024, 6, 4)));
  screen(agent());
  start([](testsupport::ScriptedPrompts& prompts) {
    prompts.expect(PromptKind::Message, QStringLiteral("Refused for the test.."),
                   basekit::AnswerOk);
  });
  EXPECT_EQ(receiptCount(), 0);  // the first group went back with the second
  EXPECT_FALSE(erased());

  // The trigger must go before the next run or it would refuse the same receipt again. The
  // function left behind is then called by nothing.
  database_.exec(QStringLiteral("DROP TRIGGER zz_refuse ON ColLoanReceipt_Master"));
  // Both records are still on the machine, and no message beyond those of an ordinary run is
  // expected.
  start();
  const QString a = QString::number(agent());
  EXPECT_EQ(storedReceipts(), (QStringList{a + "/03/06/2024/100", a + "/04/06/2024/50"}));
  EXPECT_TRUE(erased());
}

TEST_F(BatchImportTest,
       AnUnreadableMachineShowsItsTextStoresAndErasesNothingAndTheExportStillRuns) {
  const int loan = loanOf(units(1000));
  sim_.writeRaw(QStringLiteral("receipts.txt"),
                "R\t1\t" + QByteArray::number(loan) + "\t100\t0\t0\t" +
                    QByteArray::number(agent()) + "\t03/06/2024 10:00:00\nR\t2\t" +
                    QByteArray::number(loan) + "\t1e3\t0\t0\t1\t03/06/2024 10:00:00\n");
  // The second argument has the run go on to an export, which users.txt proves below.
  screen(agent(), true);
  start([](testsupport::ScriptedPrompts& prompts) {
    prompts.expect(PromptKind::Message,
                   QStringLiteral("Receipt line 2: Invalid Collected Amount.."), basekit::AnswerOk);
  });
  // The export runs whatever the import gave.
  EXPECT_TRUE(sim_.hasMaster(QStringLiteral("users.txt")));
  EXPECT_EQ(screen_->statusLine()->text(), QStringLiteral("Nothing Stored.. Finished with errors.."))
      << "a refused machine file never ends in a success text";
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_FALSE(erased());
}

// Each round puts one good record beside one bad one. The good one must be stored and the bad one
// logged once, whether or not a question was asked about it.
TEST_F(BatchImportTest, RecordsFailingACheckAskAndIgnoreLogsThemAndStoresTheRest) {
  const int loan = loanOf(units(1000));
  const int notAnAgent = 777777;  // no ledger of the agents' group
  struct Case {
    const char* title;
    clsBatchReceipt bad;
  };
  clsBatchReceipt negative = taken(loan, 40, agent());
  // An add/less of -5 is enough to have the record refused as an invalid amount, though the 40
  // collected is good.
  negative.LessAmount = units(-5);
  // A date the book's rules refuse asks nothing: no answer could mend it.
  const Case cases[] = {{"Invalid Amount..", negative},
                        {"", taken(loan, 40, agent(), day(2024, 3, 31))},
                        {"Invalid Agent No..", taken(loan, 40, notAnAgent)}};
  screen(agent());
  // Also sets the good record's amount: 25, 26 and 27 over the three rounds, so that none looks
  // like a collection stored in an earlier round.
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    sim_.writeReceipts({taken(loan, 25 + stored, agent()), c.bad});  // an amount of its own each time
    start([&c](testsupport::ScriptedPrompts& prompts) {
      // An empty title marks the case that asks nothing; a box shown for it would find no script.
      if (*c.title != 0)
        prompts.expect(PromptKind::Box, QString::fromLatin1(c.title) + QStringLiteral("\r\nBill No: R") + c.bad.BillNumber,
                       basekit::AnswerIgnore);
      // With No the records stay on the machine, and the next round's writeReceipts puts its own
      // in their place.
      prompts.expect(PromptKind::Message, QStringLiteral("Erase the Machine..?"), basekit::AnswerNo);
    });
    // The count goes up inside this check, so the next line takes 1 off again: in the first round
    // stored becomes 1 and the amount is 25 + 1 - 1 = 25.
    EXPECT_EQ(receiptCount(), ++stored);
    EXPECT_EQ(storedReceipts().last(), QString::number(agent()) + "/03/06/2024/" + QString::number(25 + stored - 1));
    // The comma ends the bill number in the search, so that R2 does not also find R20. The log is
    // not emptied between rounds, and each bad record is found by its own bill.
    EXPECT_EQ(errorLog()
                  .filter(QStringLiteral("Bill No: R") + c.bad.BillNumber + QLatin1Char(','))
                  .size(),
              1);
  }
}

// Random damage to a good store of six records, with amounts 10 to 15. Only damage that makes the
// store unreadable is put through the screen.
TEST_F(BatchImportTest, DamagedMachineStoresThatAreRefusedStoreNothingAndEraseNothing) {
  const int loan = loanOf(units(100000));
  QByteArray clean;
  for (int i = 0; i < 6; ++i)
    clean += batchlink::receiptLine(taken(loan, 10 + i, agent())).toUtf8() + "\r\n";
  screen(agent());
  // A fixed seed gives the same sequence of numbers on each run, so a failing round can be
  // repeated.
  std::mt19937 rng(1212);
  int refused = 0;
  // Some damage still leaves a readable store, so up to 40 tries are allowed for finding five
  // refused ones.
  for (int round = 0; round < 40 && refused < 5; ++round) {
    const QByteArray damaged = batchlink::testing::damagedStore(clean, rng);
    sim_.writeRaw(QStringLiteral("receipts.txt"), damaged);
    // The store is first read directly, to learn whether it is refused. A readable one is passed
    // over, since the script below expects the refusal message.
    clsBatchReceipts probe;
    bool readable = false;
    clsBatchDevice().ReadReceipts(probe, readable);
    if (readable) continue;
    ++refused;
    SCOPED_TRACE(round);
    start([](testsupport::ScriptedPrompts& prompts) {
      prompts.expect(PromptKind::Message, QStringLiteral("Receipt line "), basekit::AnswerOk);
    });
    EXPECT_EQ(receiptCount(), 0);
    EXPECT_FALSE(erased());
    // The bytes must be just as they were written: a refused store is neither erased nor
    // rewritten.
    EXPECT_EQ(sim_.readRaw(QStringLiteral("receipts.txt")), damaged);
  }
  // Without this the test would pass even if no damaged store had been refused and the checks
  // above had never run.
  EXPECT_EQ(refused, 5);
}

// The erase comes after the commit, so when it fails the two collections are stored and also still
// on the machine. The next run has to recognise them by itself.
TEST_F(BatchImportTest, ARefusedEraseIsSaidAndTheNextRunStoresNothingTwice) {
  const int loan = loanOf(units(1000));
  // Two real collections of the same loan, day and amount: both are kept.
  sim_.writeReceipts({taken(loan, 100, agent()), taken(loan, 100, agent())});
  sim_.failOn(QStringLiteral("EraseTransactions"), QStringLiteral("Flash write error.."));
  screen(agent());
  start([](testsupport::ScriptedPrompts& prompts) {
    prompts.expect(PromptKind::Message, QStringLiteral("Erase failed at EraseTransactions: Flash write error.."),
                   basekit::AnswerOk);
  });
  // Both 100s count, giving one receipt of 200; taking the second for a repeat of the first would
  // give 100.
  const QStringList once{QString::number(agent()) + "/03/06/2024/200"};
  EXPECT_EQ(storedReceipts(), once);
  EXPECT_EQ(screen_->statusLine()->text(),
            QStringLiteral("2 Receipts Stored.. Erase failed: EraseTransactions: Flash write error.. Finished with "
                           "errors.."));
  EXPECT_FALSE(sim_.readRaw(QStringLiteral("receipts.txt")).isEmpty());

  // Emptying fail.txt takes back the failure set above, so the next erase goes through.
  sim_.writeRaw(QStringLiteral("fail.txt"), QByteArray());
  start();
  // The receipt is still 200: both equal records were recognised, each counted as already stored,
  // and the machine could then be emptied.
  EXPECT_EQ(storedReceipts(), once);
  EXPECT_TRUE(sim_.readRaw(QStringLiteral("receipts.txt")).isEmpty());
  EXPECT_EQ(screen_->statusLine()->text(),
            QStringLiteral("0 Receipts Stored, 2 Already Stored.. Finished Successfully.."));
}

// Stands for a program that dies between the commit and the erase, the one point where the same
// records are both in the database and on the machine.
TEST_F(BatchImportTest, ARunKilledAfterItsCommitIsFinishedByTheNextWithNothingStoredTwice) {
  const int loan = loanOf(units(1000));
  sim_.writeReceipts({taken(loan, 100, agent()), taken(loan, 40, agent())});
  screen(agent());
  {
    // Works for as long as it is in scope; the block ends before the second run so that this one
    // can finish.
    StopAfterCommit stop;
    testsupport::ScopedPrompts prompts;  // stopped before its summary
    prompts->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes);
    // The process is called directly here, so that the exception thrown after the commit reaches
    // this check.
    EXPECT_THROW(screen_->StartProcess(), StoppedAfterCommit);
  }
  EXPECT_FALSE(erased()) << "killed before the erase";
  // A new screen, as after a restart: nothing kept in the first one can help to recognise the
  // records, only what was stored.
  screen(agent());
  start();
  EXPECT_EQ(storedReceipts(), QStringList{QString::number(agent()) + "/03/06/2024/140"});
  EXPECT_TRUE(erased());
  EXPECT_EQ(screen_->statusLine()->text(),
            QStringLiteral("0 Receipts Stored, 2 Already Stored.. Finished Successfully.."));
}

// Needs neither database nor screen, so it stands outside the fixture. A number loses its spaces,
// leading zeros and trailing zeros: " 007" gives R7 and "12.50" gives 12.5. A text that is no
// number, such as x9, is kept as it is, and an empty one leaves just the prefix, B and not B0.
TEST(BatchBillNoTest, ABillNumberIsWrittenAsAPlainNumberWhenItIsOne) {
  const struct {
    const char* prefix;
    const char* number;
    const char* bill;
  } cases[] = {{"R", " 007", "R7"}, {"", "12.50", "12.5"}, {"A-", "x9", "A-x9"}, {"B", "", "B"}};
  for (const auto& c : cases) {
    clsBatchReceipt r;
    r.BillPrefix = QString::fromLatin1(c.prefix);
    r.BillNumber = QString::fromLatin1(c.number);
    EXPECT_EQ(exchange::batchBillNo(r), QString::fromLatin1(c.bill)) << c.number;
  }
}

}  // namespace
}  // namespace exchangetest
