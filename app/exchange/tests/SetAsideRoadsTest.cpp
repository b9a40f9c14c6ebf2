// A collection the hand-held machines or the mobile file set aside, brought back from its road's
// rejects file once its cause is mended: listed with its reason and collection, loaded once
// under the date it was collected, and known as stored to the next load again and to the road's
// own next run over the same record.
#include <gtest/gtest.h>
#include <cctype>
#include <QDate>
#include <QTime>
#include "DbError.h"
#include "batch_import.h"
#include "batch_receipts.h"
#include "clsBranch.h"
#include "clsLoanReceipts.h"
#include "date_value.h"
#include "device_receipts.h"
#include "exchange_fixture.h"
#include "globals.h"
#include "helpers.h"
#include "machine_import.h"
#include "mobile_collection_file.h"
#include "receipt_cells.h"
#include "receipt_rows.h"
#include "rejects_file.h"
#include "schema/clsGenSetup.h"
#include "listed_loan.h"
#include "set_aside_list.h"

namespace {

using exchange::LoadAgain;
using exchange::SetAsideEntry;
using exchange::SetAsideLine;
using exchange::SetAsideRoad;
using testsupport::PromptKind;

struct Road {
  const char* name;
  SetAsideRoad road;
  // The road refuses the locked date itself. The mobile file cannot: its lines take the date of
  // the receipt being typed, and the receipt's date box refuses a locked date before any file is
  // read; so its collection is set aside for a failed loan look-up, and the books are locked up
  // to its date afterwards.
  bool refusesLockedDate;
  const char* reason;  // why the road set the collection aside
};

const Road Roads[] = {
    {"HandHeld", SetAsideRoad::HandHeld, true, "Data Locked Upto 02/06/2024"},
    {"HandHeld2", SetAsideRoad::HandHeld2, true, "Data Locked Upto 02/06/2024"},
    {"Mobile", SetAsideRoad::Mobile, false, "server closed the connection unexpectedly"},
};

// What one run of a road did with the collection.
struct RoadRun {
  int alreadyStored = 0;         // left out: stored by an earlier run or load
  QList<SetAsideLine> setAside;  // written to the road's rejects file
};

class SetAsideFixture : public exchangetest::ExchangeFixture {
protected:
  explicit SetAsideFixture(SetAsideRoad road) : road_(road) {}
  void TearDown() override {
    gGenSetup->setLockedUpto(0);
    ExchangeFixture::TearDown();
  }

  static constexpr int Amount = 60;
  static QDate collectedOn() { return QDate(2024, 6, 2); }
  static QDate runOn() { return QDate(2024, 6, 5); }  // the day the road ran: its rejects file's day
  QString rejectsFile() const { return exchange::rejectsFileOf(road_, runOn()); }

  // The road's own run over its one collection of `loan`: Amount collected on collectedOn() by
  // the fixture's agent; what it does not store is appended to the rejects file as it appends it.
  RoadRun runRoad(int loan) { return runRoad(QString::number(loan), QString::number(Amount)); }
  // The same with the loan key and the amount as the road's record holds them.
  RoadRun runRoad(const QString& loanKey, const QString& amount, QDate runDay = runOn()) {
    RoadRun run;
    switch (road_) {
      case SetAsideRoad::HandHeld: run = handHeldRun(loanKey, amount); break;
      case SetAsideRoad::HandHeld2: run = handHeld2Run(loanKey, amount); break;
      case SetAsideRoad::Mobile: run = mobileRun(loanKey, amount); break;
      case SetAsideRoad::Device: ADD_FAILURE() << "the USB device has a screen test of its own"; break;
    }
    if (!run.setAside.isEmpty()) {
      EXPECT_EQ(exchange::appendRejects(exchange::rejectsFileOf(road_, runDay), run.setAside), QString());
    }
    return run;
  }

  // One import of the first machine's receipts, as its start process imports them.
  RoadRun handHeldRun(const QString& loan, const QString& amount) {
    handlink::clsLoanReceipt receipt;
    receipt.setBillNO(QStringLiteral("000000000000041"));
    receipt.setLoan_Sno(loan);
    receipt.setRcpt_Amount(*core::Money::parse(amount));
    receipt.setCollected_Amt(*core::Money::parse(amount));
    receipt.setLoan_bal(units(1000));
    receipt.setUser_Sno(QString::number(agent()));
    receipt.setDateAndTime(basekit::dateValue(collectedOn(), QTime(10, 15)));
    EntryDateLimits dates = currentEntryDateLimits();
    dates.notAfter = core::toDayNumber(QDate::currentDate());
    exchange::ImportOptions options = exchange::machineReceiptOptions(exchange::agentLedgers(), dates);
    options.setAsideIn = rejectsFile();
    return receiptImportRun(std::move(options), exchange::machineReceipt(receipt));
  }

  // One import of the second machine's receipts, as its screen imports them.
  RoadRun handHeld2Run(const QString& loan, const QString& amount) {
    clsBatchReceipt receipt;
    receipt.BillPrefix = QStringLiteral("R");
    receipt.BillNumber = QStringLiteral("0041");
    receipt.AgentNumber = agent();
    receipt.ReceiptTime = basekit::dateValue(collectedOn(), QTime(10, 15));
    receipt.CollectedAmount = *core::Money::parse(amount);
    receipt.LoanKey = loan;
    exchange::ImportOptions options = exchange::batchReceiptOptions();
    options.setAsideIn = rejectsFile();
    return receiptImportRun(std::move(options), exchange::incomingOf(receipt, agent(), 1));
  }

  RoadRun receiptImportRun(exchange::ImportOptions options, const exchange::IncomingReceipt& record) {
    exchange::ReceiptImport import(std::move(options));
    import.add(record);
    EXPECT_EQ(import.resolve(), exchange::ReceiptImport::Outcome::Ready) << import.errorText().toStdString();
    EXPECT_EQ(import.store(), exchange::ReceiptImport::Outcome::Stored) << import.errorText().toStdString();
    return {import.alreadyStored(), import.setAsideLines()};
  }

  // The agent's mobile file loaded into receipt entry on the collection's date; the loan look-up
  // fails as a lost server fails it (a line known stored is never looked up).
  RoadRun mobileRun(const QString& loan, const QString& amount) {
    receipt::MobileFileContent file = receipt::MobileCollectionFile::read(
        "ZavCol\nexport\nMain,col_24_001\nLoan,Amt,Def,Less\n" + loan.toUtf8() + ',' + amount.toUtf8() + ",0,0\n");
    const core::DayNumber receiptDate = core::toDayNumber(collectedOn());
    receipt::markStoredLines(file, receiptDate, agent());
    receipt::TableCells cells;
    receipt::ReceiptRows rows(cells);
    const receipt::MobileImport import = receipt::loadCollections(
        rows, cells, file, receiptDate,
        mobileLookUpFails_ ? std::function<std::optional<receipt::LoanFigures>(int)>(
                                 [](int) -> std::optional<receipt::LoanFigures> {
                                   throw db::DbError(QStringLiteral("server closed the connection unexpectedly"));
                                 })
                           : receipt::listedLoanOn(gBranch->BranchSno(), receiptDate, 0),
        {receipt::closedLoanOn(gBranch->BranchSno(), receiptDate, 0), {}, {}});
    EXPECT_EQ(import.loaded, 0);
    return {import.alreadyStored,
            receipt::mobileRejects(import, QStringLiteral("C:/Agent/ZavCol.csv"), receiptDate, agent())};
  }

  std::vector<SetAsideEntry> listed() {
    QString error;
    std::vector<SetAsideEntry> entries = exchange::setAsideOn(runOn(), error);
    EXPECT_EQ(error, QString());
    return entries;
  }
  // The line set aside last.
  SetAsideEntry lastListed() {
    std::vector<SetAsideEntry> entries = listed();
    return entries.empty() ? SetAsideEntry() : entries.back();
  }
  core::Money balanceOf(int loan) {
    return money(QStringLiteral("SELECT Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt FROM ColLoanPayment "
                                "WHERE Loan_Sno = $1"),
                 {db::Value::integer(loan)});
  }
  // The loan's stored lines of `amount` in a receipt of the collection's date and agent.
  int storedAsCollected(int loan, core::Money amount) {
    return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M "
                                "ON M.Mas_Sno = D.Mas_Sno WHERE D.Loan_Sno = $1 AND D.Rcpt_Amount = $2 "
                                "AND M.Rcpt_Date = $3 AND M.Rcpt_AgentSno = $4"),
                 {db::Value::integer(loan), db::Value::money(amount),
                  db::Value::integer(core::toDayNumber(collectedOn())), db::Value::integer(agent())});
  }

  bool mobileLookUpFails_ = true;  // the mobile file's loan look-up fails as a lost server fails it

private:
  SetAsideRoad road_;
};

class SetAsideRoadsTest : public SetAsideFixture, public ::testing::WithParamInterface<Road> {
protected:
  SetAsideRoadsTest() : SetAsideFixture(GetParam().road) {}
};

class SetAsideMobileLines : public SetAsideFixture {
protected:
  SetAsideMobileLines() : SetAsideFixture(SetAsideRoad::Mobile) {}
};

TEST_P(SetAsideRoadsTest, ACollectionSetAsideIsLoadedAgainOnceItsDateIsUnlockedAndOnlyOnce) {
  const Road& road = GetParam();
  const int loan = loanOf(units(1000));
  const int lockedDay = day(2024, 6, 2);
  if (road.refusesLockedDate) gGenSetup->setLockedUpto(lockedDay);
  const RoadRun first = runRoad(loan);
  ASSERT_EQ(first.setAside.size(), 1) << "the road set its collection aside";
  EXPECT_EQ(first.setAside[0].reason, QString::fromLatin1(road.reason));
  ASSERT_EQ(lineCount(), 0);
  gGenSetup->setLockedUpto(lockedDay);

  {
    SCOPED_TRACE("its date still locked, the line stays aside");
    const std::vector<SetAsideEntry> entries = listed();
    ASSERT_EQ(entries.size(), 1U);
    const LoadAgain loaded = exchange::loadAgain(entries[0]);
    EXPECT_EQ(loaded.outcome, LoadAgain::Outcome::SetAsideAgain) << loaded.text.toStdString();
    EXPECT_EQ(loaded.text, QStringLiteral("Not Stored: Data Locked Upto 02/06/2024"));
    EXPECT_EQ(lineCount(), 0);
  }

  gGenSetup->setLockedUpto(day(2024, 6, 1));  // the day before its date stays locked
  std::vector<SetAsideEntry> entries = listed();
  ASSERT_EQ(entries.size(), 1U);
  const SetAsideEntry& entry = entries[0];
  EXPECT_EQ(entry.road, road.road);
  EXPECT_EQ(entry.file, rejectsFile());
  EXPECT_EQ(entry.kept.reason, QString::fromLatin1(road.reason));
  EXPECT_FALSE(entry.stored);
  ASSERT_TRUE(entry.receipt.has_value()) << "the line reads as its collection: " << entry.kept.record.constData();
  EXPECT_EQ(entry.receipt->loanKey, QString::number(loan)) << "the loan's key, as the road names it";
  EXPECT_EQ(entry.receipt->total(), units(Amount));
  EXPECT_EQ(entry.receipt->date, core::toDayNumber(collectedOn()));
  EXPECT_EQ(entry.receipt->agentSno, agent());

  const LoadAgain loaded = exchange::loadAgain(entry);
  EXPECT_EQ(loaded.outcome, LoadAgain::Outcome::Stored) << loaded.text.toStdString();
  EXPECT_EQ(loaded.text, QStringLiteral("1 Receipts Stored.."));
  EXPECT_EQ(balanceOf(loan), units(1000 - Amount));
  EXPECT_EQ(lineCount(), 1);
  EXPECT_EQ(storedAsCollected(loan, units(Amount)), 1) << "under the date it was collected, by its agent";
  entries = listed();
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_TRUE(entries[0].stored) << "the list knows it is stored";

  const LoadAgain again = exchange::loadAgain(entries[0]);
  EXPECT_EQ(again.outcome, LoadAgain::Outcome::AlreadyStored) << again.text.toStdString();
  EXPECT_EQ(again.text, QStringLiteral("Already Stored.."));
  EXPECT_EQ(lineCount(), 1);
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(balanceOf(loan), units(1000 - Amount));

  {
    SCOPED_TRACE("the road's next run over the same record (a machine not erased, the file loaded again)");
    const RoadRun next = runRoad(loan);
    EXPECT_EQ(next.alreadyStored, 1);
    EXPECT_TRUE(next.setAside.isEmpty()) << next.setAside.value(0).reason.toStdString();
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(listed().size(), 1U) << "nothing more set aside";
  }
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A mobile line comes back as the file's own load would take it: while the loan begins after the
// line's date, loading it again says why and stores nothing; a closed loan takes it as Add/Less,
// as every road does, and says so.
TEST_F(SetAsideMobileLines, ComeBackAsTheFileTakesThem) {
  const struct {
    const char* what;
    QString change;
    db::Params values;  // after the loan
    LoadAgain::Outcome outcome;
    const char* text;
  } cases[] = {
      {"closed", QStringLiteral("UPDATE ColLoanPayment SET Loan_RcvdAmt = Loan_Amount + Loan_Interest WHERE Loan_Sno = $1 "
                      "RETURNING Loan_Sno"),
       {}, LoadAgain::Outcome::Stored, "1 Receipts Stored.. 60.00 stored as Add/Less: loan closed.."},
      {"begun after", QStringLiteral("UPDATE ColLoanPayment SET Loan_Date = $2 WHERE Loan_Sno = $1 RETURNING Loan_Sno"),
       {db::Value::integer(day(2024, 6, 3))}, LoadAgain::Outcome::SetAsideAgain, "Not Stored: Invalid Loan Sno.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int loan = loanOf(units(1000));
    const int lines = lineCount();
    ASSERT_EQ(runRoad(loan).setAside.size(), 1);
    db::Params values{db::Value::integer(loan)};
    values.insert(values.end(), c.values.begin(), c.values.end());
    ASSERT_EQ(database_.value(c.change, values), QString::number(loan));
    const SetAsideEntry entry = lastListed();
    ASSERT_TRUE(entry.receipt.has_value());
    if (c.outcome != LoadAgain::Outcome::Stored)
      prompts_->expect(PromptKind::Box, QStringLiteral("Invalid Loan Sno.."), basekit::AnswerOk);
    const LoadAgain loaded = exchange::loadAgain(entry);
    EXPECT_EQ(loaded.outcome, c.outcome) << loaded.text.toStdString();
    EXPECT_EQ(loaded.text, QString::fromLatin1(c.text));
    EXPECT_EQ(lineCount(), lines + (c.outcome == LoadAgain::Outcome::Stored ? 1 : 0));
  }
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// The same mobile line in a file loaded on two days, under either day's receipt date, is one
// set-aside line.
TEST_F(SetAsideMobileLines, TheSameLineLoadedOnTwoDaysIsSetAsideOnce) {
  const int loan = loanOf(units(1000));
  ASSERT_EQ(runRoad(QString::number(loan), QStringLiteral("90.125")).setAside.size(), 1);
  ASSERT_EQ(runRoad(QString::number(loan), QStringLiteral("90.125"), runOn().addDays(1)).setAside.size(), 1)
      << "the load set it aside again";
  QString error;
  EXPECT_EQ(exchange::setAsideOn(runOn(), error).size(), 1U);
  EXPECT_TRUE(exchange::setAsideOn(runOn().addDays(1), error).empty()) << "held once, where it was first set aside";
  EXPECT_EQ(error, QString());
}

// Every refusal a person can mend on each road: refused, corrected in the screen's terms (amount
// as typed, loan serial, date), loaded, and loaded again with nothing stored twice; the road's
// next run over the same record knows it as stored.
struct Mend {
  const char* what;
  SetAsideRoad road;
  bool knownLoan;        // the record names the fixture's loan; else a key naming none
  const char* amount;    // as the record holds it
  const char* reason;    // why the road set it aside
  const char* refused;   // what loading it as it is says
  const char* correctAmount;  // "" keeps the line's
  int storedCents;
};

const Mend Mends[] = {
    {"mobile amount with a third decimal", SetAsideRoad::Mobile, true, "90.125",
     "Amount has more than 2 decimals: Amount \"90.125\"",
     "Not Stored: Amount has more than 2 decimals: Amount \"90.125\": correct it, then Load Again..", "90.13", 9013},
    {"mobile amount with an apostrophe group", SetAsideRoad::Mobile, true, "1'000",
     "Amount does not read: Amount \"1'000\"",
     "Not Stored: Amount does not read: Amount \"1'000\": correct it, then Load Again..", "1,000", 100000},
    {"mobile amount cut by a blank", SetAsideRoad::Mobile, true, "1 000", "Amount does not read: Amount \"1 000\"",
     "Not Stored: Amount does not read: Amount \"1 000\": correct it, then Load Again..", "1000.00", 100000},
    {"mobile line garbled by a grouped amount", SetAsideRoad::Mobile, true, "1,000", "Invalid Line.. 5 fields, 4 needed",
     "Not Stored: Amount does not read: Amount \"1,000,0,0\": correct it, then Load Again..", "1000", 100000},
    {"mobile loan key naming no loan", SetAsideRoad::Mobile, false, "60", "Invalid Loan Sno..",
     "Not Stored: Invalid Loan Sno..", "", 6000},
    {"second machine's amount with a third decimal", SetAsideRoad::HandHeld2, true, "90.125",
     "Amount has more than 2 decimals..",
     "Not Stored: Amount has more than 2 decimals: Amount \"90.125\": correct it, then Load Again..", "90.12", 9012},
    {"second machine's loan key naming no loan", SetAsideRoad::HandHeld2, false, "60", "Invalid Loan A/c.. Ignored",
     "Not Stored: Invalid Loan A/c.. Ignored", "", 6000},
    {"first machine's loan key naming no loan", SetAsideRoad::HandHeld, false, "60", "Invalid Loan A/c.. Ignored",
     "Not Stored: Invalid Loan A/c.. Ignored", "", 6000},
};

class SetAsideMending : public SetAsideFixture, public ::testing::WithParamInterface<Mend> {
protected:
  SetAsideMending() : SetAsideFixture(GetParam().road) { mobileLookUpFails_ = false; }
  // The question or box the road puts about a loan that is not there; Ignore (or OK) sets it aside.
  void expectNoLoan() {
    if (GetParam().road == SetAsideRoad::Mobile)
      prompts_->expect(PromptKind::Box, QStringLiteral("Invalid Loan Sno.."), basekit::AnswerOk);
    else
      prompts_->expect(PromptKind::Box, QStringLiteral("Invalid Loan A/c.."), basekit::AnswerIgnore);
  }
};

TEST_P(SetAsideMending, ARefusedLineIsCorrectedLoadedOnceAndKnownAsStored) {
  const Mend& m = GetParam();
  const int loan = loanOf(units(1000));
  const QString loanKey = m.knownLoan ? QString::number(loan) : QStringLiteral("999999");
  if (!m.knownLoan && m.road != SetAsideRoad::Mobile) expectNoLoan();
  const RoadRun first = runRoad(loanKey, QString::fromLatin1(m.amount));
  ASSERT_EQ(first.setAside.size(), 1);
  EXPECT_EQ(first.setAside[0].reason, QString::fromUtf8(m.reason));
  ASSERT_EQ(lineCount(), 0);

  std::vector<SetAsideEntry> entries = listed();
  ASSERT_EQ(entries.size(), 1U);
  ASSERT_TRUE(entries[0].receipt.has_value()) << "what reads of it is kept: " << entries[0].kept.record.constData();
  EXPECT_EQ(entries[0].receipt->agentSno, agent());
  EXPECT_EQ(entries[0].receipt->date, core::toDayNumber(collectedOn()));
  EXPECT_EQ(entries[0].receipt->loanKey, loanKey);
  if (QString::fromLatin1(m.correctAmount).isEmpty()) {
    EXPECT_TRUE(entries[0].unread.isEmpty());
  } else {
    EXPECT_TRUE(entries[0].amountWritten.startsWith(QString::fromLatin1(m.amount)))
        << "the amount as written, to retype from: " << entries[0].amountWritten.toStdString();
  }

  {
    SCOPED_TRACE("loaded as it is, it is refused again and stays");
    if (!m.knownLoan) expectNoLoan();
    const LoadAgain loaded = exchange::loadAgain(entries[0]);
    EXPECT_EQ(loaded.text, QString::fromUtf8(m.refused));
    EXPECT_EQ(lineCount(), 0);
  }
  {
    SCOPED_TRACE("a correction that does not read is refused with its reason");
    const LoadAgain loaded = exchange::loadAgain(entries[0], {QStringLiteral("60.001"), QString(), QString()});
    EXPECT_EQ(loaded.outcome, LoadAgain::Outcome::CannotLoad);
    EXPECT_EQ(loaded.text, QStringLiteral("Not Stored: Amount has more than 2 decimals: Amount \"60.001\""));
    EXPECT_EQ(lineCount(), 0);
  }
  const exchange::SetAsideCorrection correction{QString::fromLatin1(m.correctAmount),
                                                m.knownLoan ? QString() : serialOf(loan), QString()};
  const LoadAgain loaded = exchange::loadAgain(entries[0], correction);
  EXPECT_EQ(loaded.outcome, LoadAgain::Outcome::Stored) << loaded.text.toStdString();
  EXPECT_EQ(loaded.text, QStringLiteral("1 Receipts Stored.."));
  EXPECT_EQ(storedAsCollected(loan, core::Money::fromRaw(m.storedCents * 100)), 1)
      << "the corrected amount, under the date it was collected, by its agent";
  EXPECT_EQ(balanceOf(loan), units(1000) - core::Money::fromRaw(m.storedCents * 100));

  entries = listed();
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_TRUE(entries[0].stored);
  const LoadAgain again = exchange::loadAgain(entries[0], correction);
  EXPECT_EQ(again.outcome, LoadAgain::Outcome::AlreadyStored) << again.text.toStdString();
  const LoadAgain corrected = exchange::loadAgain(entries[0], {QStringLiteral("5"), serialOf(loan), QString()});
  EXPECT_EQ(corrected.outcome, LoadAgain::Outcome::AlreadyStored) << "corrected otherwise, still the same line";
  EXPECT_EQ(lineCount(), 1);

  const RoadRun next = runRoad(loanKey, QString::fromLatin1(m.amount));
  EXPECT_EQ(next.alreadyStored, 1) << "the road's next run over the same record";
  EXPECT_TRUE(next.setAside.isEmpty());
  EXPECT_EQ(lineCount(), 1);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Money for a closed loan meets one rule on every road: it goes in as Add/Less, and the words that
// name the line are the same.
class ClosedLoanRoads : public SetAsideFixture {
protected:
  ClosedLoanRoads() : SetAsideFixture(SetAsideRoad::HandHeld) {}
};

TEST_F(ClosedLoanRoads, ACollectionForAClosedLoanIsAddLessInTheSameWordsOnEveryRoad) {
  const int loan = loanOf(units(300));
  ASSERT_EQ(database_.value(QStringLiteral("UPDATE ColLoanPayment SET Loan_RcvdAmt = Loan_Amount + Loan_Interest "
                                           "WHERE Loan_Sno = $1 RETURNING Loan_Sno"),
                            {db::Value::integer(loan)}),
            QString::number(loan));
  const QString words = QStringLiteral("60.00 stored as Add/Less: loan closed");
  EntryDateLimits dates = currentEntryDateLimits();
  dates.notAfter = core::toDayNumber(QDate::currentDate());
  const struct {
    const char* road;
    exchange::ImportOptions options;
    QString loanKey;
  } roads[] = {
      {"USB", exchange::deviceImportOptions(QStringLiteral("frmLoanImpExpMachine2"),
                                            exchange::deviceReceiptChecks(exchange::agentLedgers()), dates),
       serialOf(loan)},
      {"HandHeld", exchange::machineReceiptOptions(exchange::agentLedgers(), dates), QString::number(loan)},
      {"HandHeld2", exchange::batchReceiptOptions(), QString::number(loan)},
  };
  int lines = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    exchange::IncomingReceipt r;
    r.loanKey = road.loanKey;
    r.amount = units(Amount);
    r.date = core::toDayNumber(collectedOn()) - lines;  // each road's its own day: no collection alike
    r.agentSno = agent();
    r.billText = QStringLiteral("Bill No: 1");
    r.key = {QString::fromLatin1(road.road), QString(), QStringLiteral("1"), r.date, exchange::importDigest({"1"})};
    exchange::ReceiptImport import(road.options);
    import.add(r);
    ASSERT_EQ(import.resolve(), exchange::ReceiptImport::Outcome::Ready) << import.errorText().toStdString();
    ASSERT_EQ(import.store(), exchange::ReceiptImport::Outcome::Stored) << import.errorText().toStdString();
    EXPECT_EQ(import.addLessNotes(), QStringList{words});
    EXPECT_EQ(lineCount(), ++lines);
  }
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Less) - sum(Rcpt_Amount) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1"),
                  {db::Value::integer(loan)}),
            units(3 * Amount));

  receipt::MobileFileContent file = receipt::MobileCollectionFile::read(
      "ZavCol\nexport\nMain,col_24_001\nLoan,Amt,Def,Less\n" + QByteArray::number(loan) + ",60,0,0\n");
  const core::DayNumber receiptDate = core::toDayNumber(collectedOn());
  receipt::TableCells cells;
  receipt::ReceiptRows rows(cells);
  const receipt::MobileImport mobile =
      receipt::loadCollections(rows, cells, file, receiptDate, receipt::listedLoanOn(gBranch->BranchSno(), receiptDate, 0),
                               {receipt::closedLoanOn(gBranch->BranchSno(), receiptDate, 0), {}, {}});
  EXPECT_EQ(mobile.loaded, 1);
  EXPECT_EQ(mobile.addLess, std::vector<QString>{QStringLiteral("Line 5: ") + words});
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachRoadAndReason, SetAsideMending, ::testing::ValuesIn(Mends),
                         [](const ::testing::TestParamInfo<Mend>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.what))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(SetAsideOnEachRoad, SetAsideRoadsTest, ::testing::ValuesIn(Roads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
