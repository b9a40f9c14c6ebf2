// A collection the hand-held machines or the mobile file set aside, brought back from its road's
// rejects file once its cause is mended: listed with its reason and collection, loaded once
// under the date it was collected, and known as stored to the next load again and to the road's
// own next run over the same record.
#include <gtest/gtest.h>
#include <QDate>
#include <QTime>
#include "DbError.h"
#include "batch_import.h"
#include "batch_receipts.h"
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
  RoadRun runRoad(int loan) {
    RoadRun run;
    switch (road_) {
      case SetAsideRoad::HandHeld: run = handHeldRun(loan); break;
      case SetAsideRoad::HandHeld2: run = handHeld2Run(loan); break;
      case SetAsideRoad::Mobile: run = mobileRun(loan); break;
      case SetAsideRoad::Device: ADD_FAILURE() << "the USB device has a screen test of its own"; break;
    }
    if (!run.setAside.isEmpty()) {
      EXPECT_EQ(exchange::appendRejects(rejectsFile(), run.setAside), QString());
    }
    return run;
  }

  // One import of the first machine's receipts, as its start process imports them.
  RoadRun handHeldRun(int loan) {
    handlink::clsLoanReceipt receipt;
    receipt.setBillNO(QStringLiteral("000000000000041"));
    receipt.setLoan_Sno(QString::number(loan));
    receipt.setRcpt_Amount(units(Amount));
    receipt.setCollected_Amt(units(Amount));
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
  RoadRun handHeld2Run(int loan) {
    clsBatchReceipt receipt;
    receipt.BillPrefix = QStringLiteral("R");
    receipt.BillNumber = QStringLiteral("0041");
    receipt.AgentNumber = agent();
    receipt.ReceiptTime = basekit::dateValue(collectedOn(), QTime(10, 15));
    receipt.CollectedAmount = units(Amount);
    receipt.LoanKey = QString::number(loan);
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
  RoadRun mobileRun(int loan) {
    receipt::MobileFileContent file = receipt::MobileCollectionFile::read(
        "ZavCol\nexport\nMain,col_24_001\nLoan,Amt,Def,Less\n" + QByteArray::number(loan) + ',' +
        QByteArray::number(Amount) + ",0,0\n");
    const core::DayNumber receiptDate = core::toDayNumber(collectedOn());
    receipt::markStoredLines(file, receiptDate, agent());
    receipt::TableCells cells;
    receipt::ReceiptRows rows(cells);
    const receipt::MobileImport import =
        receipt::loadCollections(rows, cells, file, receiptDate, [](int) -> std::optional<receipt::LoanFigures> {
          throw db::DbError(QStringLiteral("server closed the connection unexpectedly"));
        });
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

// A mobile line comes back only as the file's own load would take it: while its loan is closed,
// or the loan begins after the line's date, loading it again says why and stores nothing (the
// whole amount would otherwise go in as Add/Less, or a receipt precede its loan).
TEST_F(SetAsideMobileLines, StayAsideWhileTheLoanIsClosedOrBeganAfterTheCollection) {
  const struct {
    const char* what;
    QString change;
    db::Params values;  // after the loan
    const char* reason;
  } cases[] = {
      {"closed", QStringLiteral("UPDATE ColLoanPayment SET Loan_RcvdAmt = Loan_Amount + Loan_Interest WHERE Loan_Sno = $1 "
                      "RETURNING Loan_Sno"),
       {}, "Loan Closed.."},
      {"begun after", QStringLiteral("UPDATE ColLoanPayment SET Loan_Date = $2 WHERE Loan_Sno = $1 RETURNING Loan_Sno"),
       {db::Value::integer(day(2024, 6, 3))}, "Invalid Loan Sno.."},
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
    prompts_->expect(PromptKind::Box, QString::fromLatin1(c.reason), basekit::AnswerOk);
    const LoadAgain loaded = exchange::loadAgain(entry);
    EXPECT_EQ(loaded.outcome, LoadAgain::Outcome::SetAsideAgain) << loaded.text.toStdString();
    EXPECT_EQ(loaded.text, QStringLiteral("Not Stored: ") + QString::fromLatin1(c.reason));
    EXPECT_EQ(lineCount(), lines);
  }
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(SetAsideOnEachRoad, SetAsideRoadsTest, ::testing::ValuesIn(Roads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
