// The USB device screen through the device simulator's folder: every day file becomes receipts
// (one per date) under the book's date rules, each line stored once, set aside in the rejects
// file or left waiting with the file; every run ends with a summary whose figures are the
// books'; failed checks pass a receipt over, and the masters go back in route order.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include "CmdButton.h"
#include "Txt.h"
#include "DayTransactionFile.h"
#include "cents.h"
#include "clsLoanReceipt.h"
#include "clsUtility.h"
#include "fieldpad_device.h"
#include "frmMain.h"
#include "agentsync_clock.h"
#include "key_driver.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "globals.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "usb_device_fixture.h"

namespace {

using exchangetest::UsbDeviceFixture;
using testsupport::PromptKind;

// summary() finds the summary box by this title, so it has to match the title of the box exactly;
// with any other wording summary() returns an empty string and the text checks fail.
const QString SummaryTitle = QStringLiteral("Import Summary");

// A test puts lines on the device with collect(), runs the screen with start(), then compares
// three views of the same run: the summary's text, the tables through linesOf() and
// receiptDates(), and the rejects file through rejected(). Agreement between them is the point, so
// expected texts come from the tables or from the raw lines wherever that can be done.
class UsbDeviceScreenTest : public UsbDeviceFixture {
protected:
  // The lock date sits in the global setup and outlives the test's screen. Left at 01/06/2024, it
  // would make a later test's lines of that day be refused, so it is cleared before the fixture
  // takes the rest down.
  void TearDown() override {
    gGenSetup->setLockedUpto(0);
    UsbDeviceFixture::TearDown();
  }
  // The start process answered Yes; `during` scripts the prompts of the import, then the summary
  // is closed, then `after` scripts what follows it (the export's).
  void start(bool exportData = false, const std::function<void(testsupport::ScriptedPrompts&)>& during = {},
             const std::function<void(testsupport::ScriptedPrompts&)>& after = {}) {
    // Expectations are queued in the order the prompts come up: the start question, whatever the
    // import asks, the summary, then the export's boxes. A prompt scripted through the wrong
    // callback would stand on the wrong side of the summary.
    prompts_->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes);
    if (during) during(*prompts_);
    prompts_->expect(PromptKind::Box, QStringLiteral("Day file "), basekit::AnswerOk);
    if (after) after(*prompts_);
    // StartProcess runs the whole process before it returns, so every prompt must be scripted by
    // now. The closed screen lives on until flushClosedScreens(), which is why the tests read
    // screen_->statusText() after start() but before that flush.
    openScreen(exportData).StartProcess();
  }
  // The text of the last summary shown.
  QString summary() {
    // Searched from the newest prompt back: the export's box can come after the summary, and a
    // test that starts twice must get the second run's text, not the first's.
    for (auto prompt = prompts_->shown().rbegin(); prompt != prompts_->shown().rend(); ++prompt)
      if (prompt->title == SummaryTitle) return prompt->text;
    return QString();
  }
  // Gives one text per stored line, as reference:amount/penalty/Add-Less, in the order the lines
  // were stored. A 600 collected as bill 11 against a balance of 500 reads "11:500/0/100". The
  // short money text drops trailing zeros, so 125.10 shows as 125.1.
  QStringList linesOf(int loan) {
    QStringList lines;
    db::Recordset rows = database_.query(
        QStringLiteral("SELECT Rcpt_RefNo, Rcpt_Amount, Rcpt_Default, Rcpt_Less FROM ColLoanReceipt_Detail "
                       "WHERE Loan_Sno = $1 ORDER BY Det_Sno"),
        {db::Value::integer(loan)});
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
      lines << rows.Fields(0).toText() + u':' + rows.Fields(1).toMoney().toShortText() + u'/' +
                   rows.Fields(2).toMoney().toShortText() + u'/' + rows.Fields(3).toMoney().toShortText();
    return lines;
  }
  // What the books hold, as the summary words it: "Stored: 3 Lines, Amount 120.00, in 1 Receipt".
  QString storedInTheBooks() {
    // The sentence is built from the tables, so a summary containing it is proved against the
    // books and not against its own counters. It counts whole tables, and so fits a summary only
    // when that one day file stored everything in them.
    const int lines = lineCount();
    const int receipts = receiptCount();
    // The three columns together give back what was collected, since a part above the balance only
    // moves to Rcpt_Less. Without coalesce an empty table would give a null sum in place of 0.
    const core::Money amount =
        money(QStringLiteral("SELECT coalesce(sum(Rcpt_Amount + Rcpt_Default + Rcpt_Less), 0) FROM ColLoanReceipt_Detail"));
    // Each arg() call fills the lowest place marker still open, so the calls must follow the order
    // %1 to %5; the call with two strings fills %2 and %3 together.
    return QStringLiteral("Stored: %1 Line%2, Amount %3, in %4 Receipt%5")
        .arg(lines)
        .arg(lines == 1 ? "" : "s", amount.toText2())
        .arg(receipts)
        .arg(receipts == 1 ? "" : "s");
  }
  // The name depends on the day alone, so several runs on one day share one rejects file, while
  // the next day gets another. The default date is invalid and selects the name from
  // dayFileName().
  QString rejectsFile(QDate day = QDate()) const {
    return agentsync::frmMain::workFolderPath() + QStringLiteral("/Rejects/") +
           (day.isValid() ? agentsync::DayTransactionFile::nameFor(day) : dayFileName());
  }
  // What the day's rejects file holds; empty when there is none.
  QByteArray rejected(QDate day = QDate()) const {
    QFile file(rejectsFile(day));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A line as its rejects file keeps it: the line as the device wrote it, its reason beside it.
  static QByteArray aside(const QByteArray& line, const QString& reason) {
    // The line stays a byte array and is never decoded, so bytes outside ASCII can be compared as
    // they came. A tab parts it from the reason and CR LF ends the record.
    return line + '\t' + reason.toLatin1() + "\r\n";
  }
  // Sorted by the receipts' own numbers and not by date, so the list shows in which order they
  // were stored. Nothing is merged: two receipts under one date would show that date twice.
  QStringList receiptDates() {
    QStringList dates;
    db::Recordset rows = database_.query(QStringLiteral("SELECT Rcpt_Date FROM ColLoanReceipt_Master ORDER BY Mas_Sno"));
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) dates << clsUtility::DateToText(rows.Fields(0).toInt(), 0);
    return dates;
  }
};

// Ten lines cover the ways a line can go: five are stored in a single receipt, and five are
// refused for an account that is zero, unreadable, unknown or ambiguous. The refused ones must not
// hold back the others or the archiving of the file.
TEST_F(UsbDeviceScreenTest, DayFileBecomesOneReceiptAndIsArchivedAfterTheCommit) {
  const int over = loanOf(units(500));
  const int twice = loanOf(units(500));
  const int penaltyOnly = loanOf(units(500));
  const int shared = loanOf(units(900));
  // A second loan is given the serial of the first, so bill 19 cannot be tied to one loan and has
  // to be refused, not booked to either.
  openingLoanOf(units(800), serialOf(shared));
  collect({line("11", serialOf(over), "600"), line("12", serialOf(twice), "300"), line("13", serialOf(twice), "300"),
           line("14", serialOf(penaltyOnly), "0", "25"), line("15", "0", "50"), line("16", "", "50"),
           line("17", "x", "50"), line("18", "777", "60"), line("19", serialOf(shared), "70"),
           line("", serialOf(penaltyOnly), "5")});
  // Boxes are scripted only for bills 18 and 19. Bills 15 to 17, whose account is "0", empty or
  // "x", are passed over without asking anything.
  start(false, [](testsupport::ScriptedPrompts& p) {
    p.expect(PromptKind::Box, QStringLiteral("No Loan found for this\r\nBill No: 18"), basekit::AnswerOk)
        .expect(PromptKind::Box, QStringLiteral("Serial used by more than one Loan..\r\nBill No: 19"), basekit::AnswerOk);
  });
  // "Receipts" in the status counts lines of the day file: five lines went in, yet the books hold
  // one receipt, as the next check shows.
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 5 Receipts Stored, 5 Not Stored..");
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(linesOf(over), QStringList{QStringLiteral("11:500/0/100")});
  // The balance runs on within the file: the first 300 leaves 200 of the 500, so of the second 300
  // only 200 goes to the loan and 100 to Add/Less.
  EXPECT_EQ(linesOf(twice), (QStringList{QStringLiteral("12:300/0/0"), QStringLiteral("13:200/0/100")}));
  EXPECT_EQ(linesOf(penaltyOnly), (QStringList{QStringLiteral("14:0/25/0"), QStringLiteral(":5/0/0")}))
      << "a receipt with an empty receipt number is stored like any other";
  EXPECT_TRUE(linesOf(shared).isEmpty());
  // The receipt's total is the full money handed in, with penalty and Add/Less: 600 + 600 + 25 + 5
  // = 1230, although only 1005 of it reduces loan balances.
  EXPECT_EQ(money(QStringLiteral("SELECT Rcpt_Total FROM ColLoanReceipt_Master")), units(600 + 600 + 25 + 5));
  EXPECT_EQ(count(QStringLiteral("SELECT Rcpt_AgentSno FROM ColLoanReceipt_Master")), agent());
  EXPECT_FALSE(QFile::exists(workDayFile()));
  EXPECT_EQ(archived().size(), 1);
  EXPECT_EQ(errorLog().filter(QStringLiteral("Passed over")).size(), 5)
      << "the three zero accounts and the two boxes are logged";
  // The rejects follow the order of the day file. Bills 18 and 19 share one reason here; only the
  // boxes tell the unknown serial from the one used twice.
  EXPECT_EQ(rejected(), aside(line("15", "0", "50"), "No Loan A/c..") + aside(line("16", "", "50"), "No Loan A/c..") +
                            aside(line("17", "x", "50"), "No Loan A/c..") + aside(line("18", "777", "60"), "Invalid Loan A/c..") +
                            aside(line("19", serialOf(shared), "70"), "Invalid Loan A/c.."))
      << "every receipt not stored is kept beside the archive, with its reason";
  const QString text = summary();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Day file ") + dayFileName() + QStringLiteral("\r\n") + storedInTheBooks()))
      << text.toStdString();
  for (const QString& part :
       {QStringLiteral("Set aside: 5 Lines, kept in ") + QDir::toNativeSeparators(rejectsFile()),
        QStringLiteral("Line 8: Invalid Loan A/c.."), QStringLiteral("Stored as Add/Less: 2 Lines"),
        QStringLiteral("Line 1: 100.00 of 600.00 stored as Add/Less: above the balance"),
        QStringLiteral("Line 3: 100.00 of 300.00 stored as Add/Less: above the balance")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
  // Closing only marks the screen for deletion. The flush carries it out, and the QPointer turns
  // null by itself.
  flushClosedScreens();
  EXPECT_TRUE(screen_.isNull()) << "the screen closes after the process";
}

// Here the day is 03/06/2024 and the books are locked up to the 1st. One line breaks each date
// rule, while lines before and after them are still stored, and two lines on one loan show what
// happens once it is paid off.
TEST_F(UsbDeviceScreenTest, LinesTheBooksDateRulesRefuseAreSetAsideWithTheirReasonsAndAClosedLoanIsNamed) {
  gGenSetup->setLockedUpto(day(2024, 6, 1));
  const int loan = loanOf(units(1000));
  const int closing = loanOf(units(300));
  // The date is the lock date itself, which counts as locked; bill 20, one day later, goes in. In
  // the same way 04/06/2024 is just one day past today.
  const QByteArray locked = line("21", serialOf(loan), "40", "0", "01/06/2024");
  const QByteArray future = line("22", serialOf(loan), "40", "0", "04/06/2024");
  const QByteArray beforeBooks = line("23", serialOf(loan), "40", "0", "03/06/2023");
  // The order matters for the closing loan: 300 pays it off, so the 50 after it finds no balance
  // at all and is reported as "loan closed", not as "above the balance".
  collect({line("20", serialOf(loan), "100", "0", "02/06/2024"), locked, future, beforeBooks,
           line("24", serialOf(closing), "300"), line("25", serialOf(closing), "50")});
  start();
  const QString text = summary();
  for (const QString& part : {QStringLiteral("Set aside: 3 Lines, kept in ") + QDir::toNativeSeparators(rejectsFile()),
                              QStringLiteral("Line 2: Data Locked Upto 01/06/2024"),
                              QStringLiteral("Line 3: Date above Today.."), QStringLiteral("Line 4: Date below Book From.."),
                              QStringLiteral("Line 6: 50.00 stored as Add/Less: loan closed"), storedInTheBooks()})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
  EXPECT_EQ(rejected(), aside(locked, "Data Locked Upto 01/06/2024") + aside(future, "Date above Today..") +
                            aside(beforeBooks, "Date below Book From.."))
      << "never stored, never re-dated";
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("20:100/0/0")});
  EXPECT_EQ(linesOf(closing), (QStringList{QStringLiteral("24:300/0/0"), QStringLiteral("25:0/0/50")}))
      << "the device's rule: what is beyond the balance goes to Add/Less";
  // Bill 20 makes the receipt of the 2nd; bills 24 and 25 share the one of the 3rd. The three
  // refused dates have left no receipt.
  EXPECT_EQ(receiptDates(), (QStringList{QStringLiteral("02/06/2024"), QStringLiteral("03/06/2024")}))
      << "one receipt per date, each under its own date";
  EXPECT_FALSE(QFile::exists(workDayFile())) << "every line stored or set aside: the file is archived";
}

// 125.10 has two decimals and passes. 90.123 and 0.005 are not rounded: the whole line is refused,
// so the good amount of 10 beside the bad penalty stays out of the books too.
TEST_F(UsbDeviceScreenTest, ALineWithMoreThanTwoDecimalsIsSetAsideWithItsReasonAndTheBalanceKeepsTwo) {
  const int loan = loanOf(units(1000));
  const QByteArray collected = line("31", serialOf(loan), "90.123");
  const QByteArray penalty = line("32", serialOf(loan), "10", "0.005");
  collect({line("30", serialOf(loan), "125.10"), collected, penalty});
  start();
  // The reason names the field that failed and quotes its text as written, so that the amount and
  // the penalty of a line can be told apart.
  EXPECT_EQ(rejected(), collected + "\tAmount has more than 2 decimals: CollectedAmount \"90.123\"\r\n" + penalty +
                            "\tAmount has more than 2 decimals: PenaltyAmt \"0.005\"\r\n");
  EXPECT_TRUE(summary().contains(QStringLiteral("Set aside: 2 Lines, kept in ") + QDir::toNativeSeparators(rejectsFile()) +
                                 QStringLiteral("\r\n    Line 2: Amount has more than 2 decimals: CollectedAmount \"90.123\"")))
      << summary().toStdString();
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("30:125.1/0/0")});
  // The balance is worked out from the loan's own columns: amount plus interest, less what was
  // received before and what came in by receipts.
  const core::Money balance = money(QStringLiteral("SELECT Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt "
                                                   "FROM ColLoanPayment WHERE Loan_Sno = $1"),
                                    {db::Value::integer(loan)});
  EXPECT_TRUE(core::isWholeCents(balance)) << balance.toText4().toStdString();
  // Raw money counts ten-thousandths, so 1251000 is 125.10 and the balance left is 874.90. Had a
  // refused line slipped in, this figure would be off.
  EXPECT_EQ(balance, units(1000) - core::Money::fromRaw(1251000));
}

// The files are put on the device out of order, 2nd, 3rd, then 1st, so the order they were written
// in cannot produce the expected result. Names start with the day of the month, and the receipts
// must still come oldest first. One summary box is scripted for all three files.
TEST_F(UsbDeviceScreenTest, EveryDayFileOnTheDeviceIsStoredInOneRunOldestFirstEachOnce) {
  const int loan = loanOf(units(1000));
  collectOn(QDate(2024, 6, 2), {line("32", serialOf(loan), "20", "0", "02/06/2024")});
  collect({line("33", serialOf(loan), "30")});
  collectOn(QDate(2024, 6, 1), {line("31", serialOf(loan), "10", "0", "01/06/2024")});
  start();
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("31:10/0/0"), QStringLiteral("32:20/0/0"),
                                        QStringLiteral("33:30/0/0")}));
  EXPECT_EQ(receiptDates(), (QStringList{QStringLiteral("01/06/2024"), QStringLiteral("02/06/2024"),
                                         QStringLiteral("03/06/2024")}));
  const QString text = summary();
  const qsizetype first = text.indexOf(QStringLiteral("Day file 01062024.TXT"));
  const qsizetype second = text.indexOf(QStringLiteral("Day file 02062024.TXT"));
  const qsizetype third = text.indexOf(QStringLiteral("Day file 03062024.TXT"));
  // indexOf gives -1 for a missing text. Checking that the first is not negative and that each
  // next one is larger covers a missing heading as well as a wrong order.
  EXPECT_TRUE(first >= 0 && first < second && second < third) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Stored: 1 Line, Amount")), 3) << text.toStdString();
  EXPECT_EQ(archived().size(), 3);
  EXPECT_TRUE(agentsync::DayTransactionFile::dayFiles(agentsync::frmMain::workFolderPath()).isEmpty());
}

// Each stored line leaves a key in ColImportKey by which a later run knows it again. Deleting the
// receipt must remove the keys too, or the second start would report both lines as already stored
// and the collections would be lost from the books.
TEST_F(UsbDeviceScreenTest, ADeletedReceiptsLinesLoadAgainFromTheSameFile) {
  const int loan = loanOf(units(1000));
  const QList<QByteArray> day = {line("41", serialOf(loan), "100"), line("42", serialOf(loan), "60")};
  collect(day);
  start();
  // The run stored one receipt, so the query has a single row and its number is the one to delete.
  const int stored = count(QStringLiteral("SELECT Mas_Sno FROM ColLoanReceipt_Master"));
  ASSERT_TRUE(clsLoanReceipt().Delete(gCnnStr, stored));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColImportKey")), 0) << "the delete released the lines";

  // Ten minutes on is still the same date, so the second run works on a day file of the same name.
  now = now.addSecs(600);
  collect(day);  // the device hands the same file over again
  start();
  // The status has no "Already Stored" part, unlike a second offer of lines whose receipt still
  // stands.
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 2 Receipts Stored..");
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("41:100/0/0"), QStringLiteral("42:60/0/0")}));
  EXPECT_TRUE(summary().contains(storedInTheBooks())) << summary().toStdString();
}

// The receipt typed at the desk has no device key, so only loan, date and amount can show that it
// may be the same collection. As that is no proof, the person is asked, and both answers are tried
// here.
TEST_F(UsbDeviceScreenTest, ALineMatchingACollectionStoredAtTheDeskIsAskedAboutAndSkippedUnlessKept) {
  const int loan = loanOf(units(1000));
  receive(loan, units(100), day(2024, 6, 3));  // typed at the desk from the agent's paper
  collect({line("51", serialOf(loan), "100"), line("52", serialOf(loan), "100"), line("53", serialOf(loan), "70")});
  start(false, [](testsupport::ScriptedPrompts& p) {
    p.expect(PromptKind::Message, QStringLiteral("1 Lines match Collections already stored.. Skip them?\r\nLine 1 of "),
             basekit::AnswerYes);
  });
  // mid(1) leaves out the desk receipt's own line, which was stored first.
  EXPECT_EQ(linesOf(loan).mid(1), (QStringList{QStringLiteral("52:100/0/0"), QStringLiteral("53:70/0/0")}))
      << "one stored collection matches one line; the second equal line is another collection";
  EXPECT_TRUE(summary().contains(QStringLiteral("Skipped, as Collections already stored: 1 Line"))) << summary().toStdString();
  const auto question = std::find_if(prompts_->shown().begin(), prompts_->shown().end(), [](const auto& shown) {
    return shown.text.contains(QStringLiteral("Skip them?"));
  });
  // An assertion that stops the test, because the next check reads through the iterator and there
  // is nothing behind end().
  ASSERT_NE(question, prompts_->shown().end());
  EXPECT_TRUE(question->flag) << "Yes, skipping them, is the default";
  EXPECT_FALSE(QFile::exists(workDayFile())) << "a skipped line lets the file go like a stored one";

  // Told to keep it, the matching line goes in beside its equal.
  const int other = loanOf(units(1000));
  receive(other, units(100), day(2024, 6, 3));
  now = now.addSecs(600);
  collect({line("61", serialOf(other), "100"), line("62", serialOf(other), "100")});
  start(false, [](testsupport::ScriptedPrompts& p) {
    p.expect(PromptKind::Message, QStringLiteral("1 Lines match Collections already stored.. Skip them?"),
             basekit::AnswerNo);
  });
  EXPECT_EQ(linesOf(other).mid(1), (QStringList{QStringLiteral("61:100/0/0"), QStringLiteral("62:100/0/0")}));
}

// Each round pairs one readable line with one that cannot be split or converted. The bad line must
// neither block the good one nor keep the file in the work folder, where it would come up again
// with the next pull.
TEST_F(UsbDeviceScreenTest, UnreadableLinesAreSetAsideWithTheirNumbersAndTheRestIsStoredOnce) {
  const int loan = loanOf(units(1000));
  struct Case {
    const char* name;
    QByteArray bad;
    // The amount holds a capital letter O between the digits. It is refused and quoted, not read
    // as far as its first digit.
    const char* why;
  } cases[] = {
      {"a short line", "21,DL,1,10", "4 fields, 17 needed"},
      {"an amount that does not convert", line("22", serialOf(loan), "1O0"), "Amount does not read: CollectedAmount \"1O0\""},
      {"a last line cut short", line("23", serialOf(loan), "10").left(30), "10 fields, 17 needed"},
  };
  QByteArray setAside;
  int good = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = now.addSecs(600);  // each run archives under its own name
    ++good;  // each day's collection of its own amount: none looks like one stored before
    // Bills 31, 32 and 33 carry 11, 12 and 13. With equal amounts on one loan and day, the later
    // rounds could bring up the question about collections already stored, which is not scripted
    // here.
    collect({line(QString::number(30 + good), serialOf(loan), QString::number(10 + good)), c.bad});
    start();
    // An unreadable line does not show in the status, which has no "Not Stored" part here; the
    // summary and the rejects file report it.
    EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 1 Receipts Stored..");
    const QString text = summary();
    EXPECT_TRUE(text.contains(QStringLiteral("Line 2: ") + QString::fromLatin1(c.why)))
        << "numbered as the device wrote it: " << text.toStdString();
    flushClosedScreens();
    EXPECT_EQ(linesOf(loan).size(), good) << "the readable line is stored once";
    EXPECT_FALSE(QFile::exists(workDayFile())) << "archived: a later pull of the day starts clean";
    // The three rounds fall on one day and write to one rejects file, so the expected content
    // grows by a record each time. A run that overwrote the file would fail from the second round
    // on.
    setAside += aside(c.bad, QString::fromLatin1(c.why));
    EXPECT_EQ(rejected(), setAside);
  }
  // The next day's pull is not touched by what was set aside.
  now = now.addDays(1);
  collect({line("40", serialOf(loan), "5", "0", "04/06/2024")});
  start();
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan).size(), good + 1);
}

TEST_F(UsbDeviceScreenTest, RefusedSaveStoresNothingAndTheNextStartStoresEachCollectionOnce) {
  const int loan = loanOf(units(1000));
  collect({line("31", serialOf(loan), "100"), line("32", serialOf(loan), "50")});
  // The trigger makes the database itself refuse the receipt, so the save fails after all checks
  // on the lines have passed. Its message has to reach both the status and the summary.
  database_.exec(QStringLiteral(
      "CREATE FUNCTION refuse_receipt() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "RAISE EXCEPTION 'Refused for the test..'; END $$; "
      "CREATE TRIGGER refuse_receipt BEFORE INSERT ON ColLoanReceipt_Master FOR EACH ROW "
      "EXECUTE FUNCTION refuse_receipt();"));
  // The export is asked for but no box is scripted for it: after a failed save it must not run,
  // since the masters would carry balances without the waiting collections.
  start(true);
  EXPECT_EQ(screen_->statusText(), "Nothing Stored: Refused for the test..");
  EXPECT_TRUE(summary().contains(QStringLiteral("Still waiting: 2 Lines: Refused for the test..; the file stays in ")))
      << summary().toStdString();
  EXPECT_TRUE(summary().contains(QStringLiteral("Stored: 0 Lines, Amount 0.00"))) << summary().toStdString();
  flushClosedScreens();
  EXPECT_FALSE(QFile::exists(device() + QStringLiteral("/IN/master.mst"))) << "no masters after a failed import";
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_TRUE(QFile::exists(workDayFile()));
  EXPECT_TRUE(archived().isEmpty());

  // The agent goes on collecting; the next start reads the kept file with the new line merged.
  database_.exec(QStringLiteral("DROP TRIGGER refuse_receipt ON ColLoanReceipt_Master"));
  // The kept file still holds bills 31 and 32. The new line has to join them and not replace them,
  // and all three then leave in one archive.
  collect({line("33", serialOf(loan), "25")});
  start();
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("31:100/0/0"), QStringLiteral("32:50/0/0"),
                                        QStringLiteral("33:25/0/0")}));
  EXPECT_EQ(archived().size(), 1);
}

// The voucher number is asked for and the person cancels. As with a refused save the lines wait in
// their file, but here the export still goes on.
TEST_F(UsbDeviceScreenTest, CancelledVoucherNumberKeepsTheDayFileAndTheMastersStillGo) {
  receiptSeriesByHand();
  const int loan = loanOf(units(1000));
  collect({line("35", serialOf(loan), "100")});
  gCompany->setlEntry(day(2024, 6, 3));
  start(
      true, [](testsupport::ScriptedPrompts& p) { p.expectInputCancelled(QStringLiteral("Enter Serial Number")); },
      [](testsupport::ScriptedPrompts& p) {
        p.expect(PromptKind::Box, QStringLiteral("Data Uploaded to Device Succesfully"), basekit::AnswerOk);
      });
  EXPECT_TRUE(summary().contains(QStringLiteral("Still waiting: 1 Line: Import Cancelled..; the file stays in ")))
      << summary().toStdString();
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_TRUE(QFile::exists(workDayFile()));
  EXPECT_TRUE(archived().isEmpty());
  const fieldpad_device::Masters masters = fieldpad_device::readMasters(device());
  ASSERT_EQ(masters.accounts.size(), 1) << "the export runs whatever the import gave";
  // The waiting 100 is not taken off, as it is not in the books: the device gets the full 1000.
  EXPECT_EQ(masters.accounts[0].balance(), "1000");
}

// A negative amount, a negative penalty and two agent codes that are not accepted each bring up
// one box and one log entry, and the valid line after them is still stored.
TEST_F(UsbDeviceScreenTest, ReceiptsFailingACheckArePassedOverAndLoggedWithTheirLine) {
  const int loan = loanOf(units(1000));
  const QString serial = serialOf(loan);
  struct Case {
    const char* title;
    QByteArray text;
  } cases[] = {
      {"Invalid Amount..", line("41", serial, "-5")},
      {"Invalid Amount..", line("42", serial, "5", "-1")},
      {"Invalid Agent Code..", line("44", serial, "5", "0", "03/06/2024", "x")},
      {"Invalid Agent Code..", line("45", serial, "5", "0", "03/06/2024", "2")},
  };
  QList<QByteArray> lines;
  for (const Case& c : cases) lines << c.text;
  lines << line("46", serial, "70");
  collect(lines);
  start(false, [&](testsupport::ScriptedPrompts& p) {
    // The receipt number is the first field of a line and two characters long here, so the first
    // two bytes give the number the box must name.
    for (const Case& c : cases)
      p.expect(PromptKind::Box, QStringLiteral("Bill No: ") + QString::fromLatin1(c.text.left(2)), basekit::AnswerOk);
  });
  // One box per case, plus the start question before them and the summary after them. That also
  // explains the i + 1 below, which steps over the start question.
  ASSERT_EQ(prompts_->shown().size(), std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(prompts_->shown()[i + 1].title, QString::fromLatin1(cases[i].title));
  }
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("46:70/0/0")}) << "the rest of the day is stored";
  const QStringList log = errorLog().filter(QStringLiteral("Passed over"));
  ASSERT_EQ(log.size(), 4);
  // The log entries follow the cases, so index 2 is the third line, bill 44, whose agent code is
  // "x".
  EXPECT_TRUE(log[2].contains(QStringLiteral("Line 3 of ") + dayFileName())) << log[2].toStdString();
  EXPECT_TRUE(log[2].contains(QStringLiteral("Agent Code x"))) << log[2].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("Amount -5"))) << log[0].toStdString();
}

TEST_F(UsbDeviceScreenTest, LinesNotStoredAreSetAsideAsTheyCameOnceWhereTheSummarySays) {
  const int loan = loanOf(units(1000));
  QByteArray unknownLoan = line("52", "777", "60");
  // The bytes E9, 80 and FF in this order are not valid UTF-8, so any decoding and writing back as
  // such would change them. If the searched text were not in the line, replace() would do nothing
  // and the test would lose its point.
  unknownLoan.replace("CH,,,,,", "CH,,,,Caf\xE9 \x80 \xFF,");  // code-page bytes in the remark
  const QByteArray outOfBooks = line("54", serialOf(loan), "5", "0", "03/06/2023");
  const QByteArray cut = "53,DL,1,10";
  const QList<QByteArray> day = {line("51", serialOf(loan), "100"), unknownLoan, cut, outOfBooks};
  const QByteArray expected = aside(unknownLoan, "Invalid Loan A/c..") + aside(cut, "4 fields, 17 needed") +
                              aside(outOfBooks, "Date below Book From..");
  const QString where = QStringLiteral("kept in ") + QDir::toNativeSeparators(rejectsFile());
  // Three lines are set aside but the status says 2: the cut line was never read as a receipt and
  // is counted only in the summary. In the second run bill 51 is known by its key and moves from
  // stored to already stored.
  for (const char* status : {"Receipts Saved.. 1 Receipts Stored, 2 Not Stored..",
                             "Receipts Saved.. 0 Receipts Stored, 1 Already Stored, 2 Not Stored.."}) {
    SCOPED_TRACE(status);
    now = now.addSecs(600);
    collect(day);  // the second time the device hands the same lines over again
    start(false, [&](testsupport::ScriptedPrompts& p) {
      p.expect(PromptKind::Box, QStringLiteral("Invalid Loan A/c..\r\nNo Loan found for this\r\nBill No: 52\r\nSet aside in ") +
                                    QDir::toNativeSeparators(rejectsFile()),
               basekit::AnswerOk);
    });
    EXPECT_EQ(screen_->statusText(), status);
    // The second summary lists all three lines again, though the rejects file gains nothing from
    // them: it tells what this run met, not what it wrote.
    EXPECT_TRUE(summary().contains(QStringLiteral("Set aside: 3 Lines, ") + where +
                                   QStringLiteral("\r\n    Line 2: Invalid Loan A/c..\r\n    Line 3: 4 fields, 17 needed"
                                                  "\r\n    Line 4: Date below Book From..")))
        << summary().toStdString();
    EXPECT_FALSE(errorLog().filter(QStringLiteral("These lines were not stored and are set aside in ")).isEmpty());
    flushClosedScreens();
    EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("51:100/0/0")});
    EXPECT_EQ(rejected(), expected) << "byte for byte, and a line refused again is not written twice";
    EXPECT_FALSE(QFile::exists(workDayFile()));
  }
  EXPECT_EQ(archived().size(), 2);
}

// The number has 25 characters; the first 20 end after five zeros of the last group, giving
// "DEV01-20240603-00000". The cut is made without a log entry or a box.
TEST_F(UsbDeviceScreenTest, AReceiptNumberLongerThanTheReferenceIsStoredAsItsFirst20Characters) {
  const int loan = loanOf(units(1000));
  collect({line("DEV01-20240603-0000000047", serialOf(loan), "70")});
  start();
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 1 Receipts Stored..");
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("DEV01-20240603-00000:70/0/0")});
  EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(UsbDeviceScreenTest, MastersGoBackInRouteOrderWithTheirValues) {
  const int weekly = loanOf(units(700));
  // A bi-weekly opening loan of 1000, 200 received before, 300 by receipt since.
  const int party = addBorrower(QStringLiteral("BW1"), QStringLiteral("Bi Weekly Borrower"));
  loanstest::LoanTerms terms;
  terms.partySno = party;
  terms.entryType = 2;
  terms.loanType = 4;
  terms.amount = units(1000);
  terms.interest = core::Money();
  terms.received = units(200);
  terms.date = day(2024, 3, 1);
  const int biWeekly = saveLoan(terms);
  receive(biWeekly, units(300), day(2024, 5, 1));
  // The serial is set straight in the table, so that the account number on the device can be
  // checked against a known text.
  database_.exec(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = 'OB1' WHERE Loan_Sno = %1").arg(biWeekly));
  collect({line("51", serialOf(weekly), "100")});
  gCompany->setlEntry(day(2024, 6, 3));  // the date box shows the loans as on today
  start(true, {}, [](testsupport::ScriptedPrompts& p) {
    p.expect(PromptKind::Box, QStringLiteral("Data Uploaded to Device Succesfully"), basekit::AnswerOk);
  });
  const fieldpad_device::Masters masters = fieldpad_device::readMasters(device());
  ASSERT_FALSE(masters.agents.isEmpty());
  for (const fieldpad_device::Agent& agent : masters.agents) EXPECT_EQ(agent.password, "836");
  EXPECT_TRUE(std::any_of(masters.agents.begin(), masters.agents.end(), [this](const fieldpad_device::Agent& a) {
    return a.code == QString::number(agent()) && a.name == "Ravi Agent";
  }));
  ASSERT_EQ(masters.accounts.size(), 2);
  const fieldpad_device::Account& first = masters.accounts[0];
  EXPECT_EQ(first.type(), "BiWeekly") << "the earlier loan first on the same place of the route";
  EXPECT_EQ(first.number(), "OB1");
  // The opening loan of 1000 less the 200 received before and the 300 by receipt leaves 500, while
  // field 7 still carries the original 1000.
  EXPECT_EQ(first.balance(), "500");
  EXPECT_EQ(first.fields.value(7), "1000");
  EXPECT_EQ(first.fields.value(2), "Bi Weekly Borrower");
  const fieldpad_device::Account& second = masters.accounts[1];
  EXPECT_EQ(second.number(), serialOf(weekly));
  EXPECT_EQ(second.type(), "Weekly");
  // The import runs before the export in the same process, so 700 less the 100 just collected
  // gives 600. The other order would send the agent out with an old balance.
  EXPECT_EQ(second.balance(), "600") << "the day's collection is counted before the export";
}

// The device holds names in Latin letters: two borrowers whose Tamil names come out alike there
// reach it apart, with their Party IDs beside them, and the export's last status names them; a
// separator of another script goes as its comma would, without adding a field.
TEST_F(UsbDeviceScreenTest, TwoTamilNamesTransliteratedAlikeReachTheDeviceDistinctAndNamed) {
  const int murukan = addBorrower(QStringLiteral("M1"), QString::fromUtf8("முருகன்"));
  const int murukaan = addBorrower(QStringLiteral("M2"), QString::fromUtf8("முருகான்"));
  // The separator here is the full-width comma, not the ASCII one that parts the fields of a line.
  // Turned into an ASCII comma it would push the later fields along by one.
  const int ravi = addBorrower(QStringLiteral("R1"), QString::fromUtf8("Ravi，Kumar"));
  std::map<QString, QString> sentFor;  // serial -> the name expected on the device
  // The second borrower has two loans. Both accounts must carry the same name with its ID, and the
  // message must still name that borrower once.
  for (const auto& [party, name] : {std::pair{murukan, "murukan M1"}, {murukaan, "murukan M2"},
                                    {murukaan, "murukan M2"}, {ravi, "RaviKumar"}}) {
    loanstest::LoanTerms terms;
    terms.partySno = party;
    sentFor[serialOf(saveLoan(terms))] = QString::fromLatin1(name);
  }
  collect({line("51", sentFor.begin()->first, "100")});
  gCompany->setlEntry(day(2024, 6, 3));
  const QString named = QString::fromUtf8(" names sent in Latin letters. Names alike on the device went with their IDs: "
                                          "முருகன் as murukan M1, முருகான் as murukan M2.");
  // The screen closes as the process ends: a person reads the names in a box.
  start(true, {}, [&](testsupport::ScriptedPrompts& p) {
    p.expect(PromptKind::Box, QStringLiteral("Data Uploaded to Device Succesfully"), basekit::AnswerOk);
    p.expect(PromptKind::Message, named, basekit::AnswerOk);
  });
  // Nothing may be left over: a names box that never came up would remain pending and fail here.
  EXPECT_EQ(prompts_->pending(), QStringList());
  const fieldpad_device::Masters masters = fieldpad_device::readMasters(device());
  int found = 0;
  for (const fieldpad_device::Account& account : masters.accounts) {
    EXPECT_EQ(account.fields.size(), 11) << account.number().toStdString();
    const auto expected = sentFor.find(account.number());
    // Accounts not created here are passed over, so a missing one would go unseen in this loop;
    // the count of 4 after it catches that.
    if (expected == sentFor.end()) continue;
    ++found;
    EXPECT_EQ(account.fields.value(2), expected->second) << account.number().toStdString();
  }
  EXPECT_EQ(found, 4);
  EXPECT_TRUE(screen_->statusText().endsWith(named)) << screen_->statusText().toStdString();
}

TEST_F(UsbDeviceScreenTest, MenuCommandOpensTheScreenAndKeysRunTheProcessWithAnEnterTooMany) {
  const int loan = loanOf(units(500));
  collect({line("61", serialOf(loan), "40")});
  activateMainWindow();
  commandRows().at(QStringLiteral("mRep_ImportExport_Machine"))();
  testsupport::letLoopRun();
  // The screen was opened by the menu command and not by openScreen(), so the fixture's pointer is
  // set by hand for the checks and the flush that follow.
  screen_ = sharedScreenSlot<frmLoanImpExpMachine2>();
  ASSERT_FALSE(screen_.isNull());
  ASSERT_EQ(QApplication::focusWidget(), screen_->box(frmLoanImpExpMachine2::DateBox)) << "the date box takes the keys";
  // Without the export the run needs just two prompts, the start question and the summary.
  screen_->exportCheck()->setChecked(false);
  prompts_->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes)
      .expect(PromptKind::Box, QStringLiteral("Day file "), basekit::AnswerOk);
  // Date, Type, Area, Export Data, then Start; Enter starts, and one Enter more.
  testsupport::typeKeys(QStringLiteral("{Tab*4}{Enter}{Enter}"));
  flushClosedScreens();
  EXPECT_TRUE(screen_.isNull()) << "the screen closes after the process";
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("61:40/0/0")});
}

// While the start question is open, tries to close the screen and notes what it found.
class ClosesWhileAsked : public testsupport::ScriptedPrompts {
public:
  // Holds a reference to the fixture's QPointer and not a plain pointer, so that a screen
  // destroyed during the question is seen as null.
  explicit ClosesWhileAsked(QPointer<frmLoanImpExpMachine2>& screen) : screen_(screen) {}
  int message(const basekit::MessageRequest&) override {
    startEnabled = screen_->startButton()->isEnabled();
    closeScreen(screen_);
    // A closed screen is deleted only when its deferred delete event is delivered. Delivering it
    // here makes a close that was wrongly let through take full effect while StartProcess is still
    // running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stillOpen = screen_ && screen_->isVisible();
    return basekit::AnswerNo;
  }
  // Both flags start at the values that fail the test, so a question that was never asked cannot
  // pass for a good result.
  bool startEnabled = true;
  bool stillOpen = false;

private:
  QPointer<frmLoanImpExpMachine2>& screen_;
};

TEST_F(UsbDeviceScreenTest, ARunningProcessHoldsOffTheCloseAndTheStartButton) {
  openScreen(true);
  auto service = std::make_unique<ClosesWhileAsked>(screen_);
  // The reference is taken before the service is moved into the installer; after the move the
  // local pointer is empty.
  ClosesWhileAsked& asked = *service;
  auto previous = basekit::PromptService::install(std::move(service));
  screen_->StartProcess();
  // The earlier service goes back in before anything else can prompt, and the one handed back is
  // kept in a local so that its flags can still be read.
  const auto taken = basekit::PromptService::install(std::move(previous));  // keeps `asked` alive
  EXPECT_FALSE(asked.startEnabled);
  EXPECT_TRUE(asked.stillOpen);
  flushClosedScreens();
  EXPECT_TRUE(screen_.isNull()) << "No to the question ends the process and closes the screen";
}

TEST_F(UsbDeviceScreenTest, NoDeviceKeepsTheScreenOpen) {
  // Without this variable no device is found. The run ends before the start question, and the
  // screen stays open with Start enabled so the person can connect the device and try again.
  qunsetenv("ZAVCOL_FIELDPAD");
  prompts_->expect(PromptKind::Message, QStringLiteral("Device not Connected.."), basekit::AnswerOk);
  frmLoanImpExpMachine2& screen = openScreen(true);
  screen.StartProcess();
  flushClosedScreens();
  ASSERT_FALSE(screen_.isNull());
  EXPECT_EQ(screen.statusText(), "Device not Connected..");
  EXPECT_TRUE(screen.startButton()->isEnabled());
}

TEST_F(UsbDeviceScreenTest, TheSameDayFileOfferedAgainStoresNoReceiptTwice) {
  const int loan = loanOf(units(1000));
  // Two real collections of the same loan, day and amount: both are kept.
  const QList<QByteArray> day = {line("71", serialOf(loan), "100"), line("72", serialOf(loan), "100")};
  collect(day);
  start();
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 2 Receipts Stored..");
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("71:100/0/0"), QStringLiteral("72:100/0/0")}));

  now = now.addSecs(600);
  collect(day);  // the device hands the same file over again
  start();
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 0 Receipts Stored, 2 Already Stored..");
  // The figures are those of this run: nothing new went in, so the amount is 0.00 even though the
  // books hold 200 from the first.
  EXPECT_TRUE(summary().contains(QStringLiteral("Stored: 0 Lines, Amount 0.00\r\nAlready Stored: 2 Lines")))
      << summary().toStdString();
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("71:100/0/0"), QStringLiteral("72:100/0/0")}));
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(archived().size(), 2);
}

TEST_F(UsbDeviceScreenTest, AStartKilledAfterItsCommitIsFinishedByTheNextWithNothingStoredTwice) {
  const int loan = loanOf(units(1000));
  collect({line("81", serialOf(loan), "100"), line("82", serialOf(loan), "60")});
  {
    exchangetest::StopAfterCommit stop;
    // No summary is scripted, as the exception leaves StartProcess before one can be shown.
    prompts_->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"), basekit::AnswerYes);
    EXPECT_THROW(openScreen(false).StartProcess(), exchangetest::StoppedAfterCommit);
  }
  // The exception cut the run short and left the screen behind. Deleting it stands for the end of
  // the program and sets screen_ to null for the next start.
  delete screen_.data();  // the program died there
  EXPECT_EQ(linesOf(loan).size(), 2);
  ASSERT_TRUE(QFile::exists(workDayFile())) << "killed before the archive";

  now = now.addSecs(600);
  collect({line("83", serialOf(loan), "25")});  // the agent went on collecting
  start();
  // The kept file now holds all three lines. Bills 81 and 82 are recognised by the keys committed
  // with them, so only bill 83 is new.
  EXPECT_EQ(screen_->statusText(), "Receipts Saved.. 1 Receipts Stored, 2 Already Stored..");
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan), (QStringList{QStringLiteral("81:100/0/0"), QStringLiteral("82:60/0/0"),
                                        QStringLiteral("83:25/0/0")}));
  EXPECT_FALSE(QFile::exists(workDayFile()));
  EXPECT_EQ(archived().size(), 1);
}

// A busy device is told apart from a missing one by its message. Nothing may be moved in either
// direction, and the lines must still be there once the device is ready.
TEST_F(UsbDeviceScreenTest, ABusyDeviceIsSaidAsSuchAndNothingIsPulledOrPushed) {
  const int loan = loanOf(units(500));
  collect({line("91", serialOf(loan), "10")});
  fieldpad_device::setState(device(), QStringLiteral("BUSY"));
  prompts_->expect(PromptKind::Message, QStringLiteral("Device is Busy.."), basekit::AnswerOk);
  frmLoanImpExpMachine2& screen = openScreen(true);
  screen.StartProcess();
  flushClosedScreens();
  ASSERT_FALSE(screen_.isNull());
  EXPECT_EQ(screen.statusText(), "Device is Busy.. Nothing Stored..");
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_FALSE(QFile::exists(workDayFile())) << "nothing pulled";
  EXPECT_FALSE(QFile::exists(device() + QStringLiteral("/IN/master.mst")));

  fieldpad_device::setState(device(), QStringLiteral("READY"));
  start();
  flushClosedScreens();
  EXPECT_EQ(linesOf(loan), QStringList{QStringLiteral("91:10/0/0")});
}

TEST_F(UsbDeviceScreenTest, ASixtyThousandLineDayFileIsStoredOnceInPieces) {
  // Each loan gets 2000 lines of 1.50, 3000 in all, far below its 100000, so no part goes to
  // Add/Less. Those lines are alike in loan, day and amount, and only the numbers R1 to R60000
  // tell them apart.
  constexpr int Lines = 60000;
  constexpr int Loans = 30;
  QStringList serials;
  for (int i = 0; i < Loans; ++i) serials << serialOf(loanOf(units(100000)));
  QByteArray file;
  for (int i = 0; i < Lines; ++i)
    file += line(QStringLiteral("R%1").arg(i + 1), serials[i % Loans], QStringLiteral("1.5")) + "\r\n";
  // chopped(2) takes off the CR LF of the last line, so the text goes over without a line end of
  // its own.
  fieldpad_device::addLine(device(), now.date(), file.chopped(2));  // one write, as the device keeps it
  start();
  EXPECT_EQ(lineCount(), Lines);
  EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT Rcpt_RefNo) FROM ColLoanReceipt_Detail")), Lines)
      << "each line once";
  // All lines have one date, yet 60 receipts result: a receipt covers one date within one piece of
  // a thousand lines.
  EXPECT_EQ(receiptCount(), Lines / 1000) << "stored in pieces of a thousand lines";
  EXPECT_TRUE(summary().contains(storedInTheBooks())) << summary().toStdString();
  EXPECT_EQ(archived().size(), 1);

  now = now.addSecs(600);
  fieldpad_device::addLine(device(), now.date(), file.chopped(2));  // the same file handed over again
  start();
  // The second offer has to recognise each of the 60000 lines, across all the pieces, and leave
  // the count as it was.
  EXPECT_EQ(lineCount(), Lines);
  EXPECT_TRUE(summary().contains(QStringLiteral("Already Stored: 60000 Lines"))) << summary().toStdString();
}

}  // namespace
