// A desk on an office server with a streaming standby: saves reach the primary, the day book
// reads from the standby (and says how old its copy is when the standby lags), falls back to
// the primary when the standby is down, and after the primary is lost and the standby promoted
// the save caught in the switch tells what became of it while the next one lands on the new
// primary. Each test has a pair of servers of its own.
#include <QDateTime>
#include <QLabel>
#include <QThread>
#include "Connection.h"
#include "ConnectionString.h"
#include "LocalServer.h"
#include "Msf.h"
#include "StandbyPair.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsLoanReceipt.h"
#include "command_dispatcher.h"
#include "commit_fault.h"
#include "commit_outcome.h"
#include "company_book.h"
#include "frmAccDayBook.h"
#include "globals.h"
#include "key_driver.h"
#include "report_texts.h"
#include "server_settings.h"
#include "standby_reads.h"

using testsupport::StandbyPair;
using testsupport::typeKeys;

namespace {

// Made before the company, so that the company's database is made on the pair's primary.
class PairHolder {
protected:
  PairHolder() {
    try {
      pair_ = std::make_unique<StandbyPair>();
      const db::ConnectionString primary = db::ConnectionString::parse(pair_->primaryString("postgres"));
      qputenv("PGHOST", primary.value("host").toUtf8());
      qputenv("PGPORT", primary.value("port").toUtf8());
    } catch (const std::exception& error) {
      startError_ = error.what();
    }
  }
  ~PairHolder() {
    qunsetenv("PGHOST");
    qunsetenv("PGPORT");
  }

  std::unique_ptr<StandbyPair> pair_;
  std::string startError_;
};

class StandbyDesk : public PairHolder, public accountbookstest::BooksFixture {
protected:
  void SetUp() override {
    if (!pair_) GTEST_SKIP() << "two database servers cannot start on this machine: " << startError_;
    BooksFixture::SetUp();
    // The company was copied from its template after the standby began: the copy's sequence
    // pages carry no log of how far they were handed out, so the first values after a promotion
    // would be handed out again. A checkpoint makes each sequence's next use log its state.
    testsupport::runSql(pair_->primaryString("postgres"), "CHECKPOINT");
    // The desk's settings: both servers named, reports from the standby.
    gServerSettings = basekit::ServerSettings{};
    gServerSettings.serverName = pair_->primaryName();
    gServerSettings.standbyName = pair_->standbyName();
    gServerSettings.reportsFromStandby = true;
    gCnnStr = basekit::connectionStringFor(database_.name(), gServerSettings);
    agent_ = intValue(QStringLiteral("SELECT Rcpt_AgentSno FROM ColLoanReceipt_Master LIMIT 1"));
    series_ = devtools::CompanyBook(cnn()).series(13, loanstest::MainBranch);
  }
  void TearDown() override {
    db::setAfterCommitSent({});
    basekit::setStandbyLagAllowanceSeconds(5);
    gServerSettings = basekit::ServerSettings{};
    if (pair_) BooksFixture::TearDown();
  }

  // A receipt of the amount on the fixture's loan, saved through the desk's connection.
  struct Saved {
    int sno = 0;
    QString error;
  };
  Saved saveReceipt(int units) {
    auto receipt = devtools::newReceipt(series_, day(2024, 4, 20), agent_);
    devtools::addReceiptLine(*receipt, keys().loanSno, keys().partyLedger, core::Money::fromUnits(units));
    receipt->setRemarks(QStringLiteral("standby %1").arg(units));
    const int sno = receipt->Save(gCnnStr, 0);
    return {sno, receipt->SQLError()};
  }
  // Receipts of that amount on a server reached alone.
  static int receiptsOn(const QString& cnn, int units) {
    db::Connection connection;
    connection.open(cnn);
    return connection
        .execute(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master M JOIN AccVoucher_Master V "
                                "ON V.Mas_Sno = M.Rcpt_VchSno WHERE V.Vch_Remarks = $1"),
                 {db::Value::text(QStringLiteral("standby %1").arg(units))})
        .cell(0, 0)
        .toInt();
  }
  static QString firstValue(const QString& cnn, const char* sql) {
    db::Connection connection;
    connection.open(cnn);
    return connection.execute(QString::fromUtf8(sql)).cell(0, 0).toString();
  }

  // The day book of April, opened afresh from the menu.
  frmAccDayBook& aprilDayBook() {
    closeReports();
    commandRows().at(QStringLiteral("mRep_Daybook"))();
    QCoreApplication::processEvents();
    frmAccDayBook& book = *shown<frmAccDayBook>().front();
    book.Txt(0).setFocus();
    book.Txt(0).selectAll();
    typeKeys(accountreports::dayText(day(2024, 4, 1)) + QStringLiteral("{Enter}"));
    book.Txt(1).selectAll();
    typeKeys(accountreports::dayText(day(2024, 4, 30)) + QStringLiteral("{Enter}"));
    return book;
  }
  // The fixture's April holds four vouchers.
  static QString vouchers(int count) { return QStringLiteral("Total Vouchers: %1").arg(count); }

  int agent_ = 0;
  int series_ = 0;
};

TEST_F(StandbyDesk, AReceiptSavedAtThePrimaryIsReadByTheDayBookFromTheStandbyOnceApplied) {
  const Saved saved = saveReceipt(41);
  ASSERT_GT(saved.sno, 0) << saved.error.toStdString();
  pair_->waitForReplay();
  frmAccDayBook& book = aprilDayBook();
  EXPECT_EQ(book.lbCount().text(), vouchers(5));
  EXPECT_EQ(book.Msf().notice(), QString()) << "a standby that is current says nothing";
  // The report's sessions are the standby's; the save's the primary's.
  EXPECT_EQ(firstValue(pair_->standbyString("postgres"),
                       "SELECT count(*) > 0 FROM pg_stat_activity WHERE application_name = 'ZavCol'"),
            "true");
  EXPECT_EQ(receiptsOn(pair_->primaryString(database_.name()), 41), 1);
}

TEST_F(StandbyDesk, AStandbyThatHasNotAppliedWhatItReceivedMakesTheReportSayAsOfItsLastCommit) {
  basekit::setStandbyLagAllowanceSeconds(0);
  pair_->pauseReplay();
  const Saved saved = saveReceipt(42);
  ASSERT_GT(saved.sno, 0) << saved.error.toStdString();
  pair_->waitForReceipt();

  frmAccDayBook& book = aprilDayBook();
  EXPECT_EQ(book.lbCount().text(), vouchers(4)) << "the standby has not applied the receipt";
  const qint64 appliedUpTo = firstValue(pair_->standbyString("postgres"),
                                        "SELECT (extract(epoch FROM pg_last_xact_replay_timestamp()) * 1000)::bigint")
                                 .toLongLong();
  EXPECT_EQ(book.Msf().notice(),
            QStringLiteral("as of ") + QDateTime::fromMSecsSinceEpoch(appliedUpTo).toString(QStringLiteral("hh:mm:ss")));

  pair_->resumeReplay();
  pair_->waitForReplay();
  frmAccDayBook& again = aprilDayBook();
  EXPECT_EQ(again.lbCount().text(), vouchers(5));
  EXPECT_EQ(again.Msf().notice(), QString());
}

TEST_F(StandbyDesk, WithTheStandbyDownReportsReadFromThePrimaryWithoutAWord) {
  EXPECT_EQ(aprilDayBook().lbCount().text(), vouchers(4));  // through the standby, kept by the pool
  ASSERT_TRUE(pair_->standby().stop()) << pair_->standby().errorText().toStdString();
  const Saved saved = saveReceipt(43);
  ASSERT_GT(saved.sno, 0) << saved.error.toStdString();
  frmAccDayBook& book = aprilDayBook();
  EXPECT_EQ(book.lbCount().text(), vouchers(5));
  EXPECT_EQ(book.Msf().notice(), QString());
  EXPECT_TRUE(prompts_->shown().empty()) << "no box for the standby that went away";
}

// The office server's machine is lost while a save's COMMIT is on its way: the answer never
// reaches the desk, the primary stops at once and the standby is promoted.
struct Failover {
  const char* name;
  bool replicated;       // the standby had applied the commit before the primary was lost
  bool idsHandedAgain;   // the new primary handed out the lost transaction's ids to other work
};

class FailoverDesk : public StandbyDesk, public ::testing::WithParamInterface<Failover> {};

TEST_P(FailoverDesk, TheSaveInFlightTellsWhatBecameOfItAndTheNextLandsOnTheNewPrimary) {
  const Failover failover = GetParam();
  const QString promoted = pair_->standbyString(database_.name());
  if (!failover.replicated) {
    // The standby stops receiving: what the primary stores from now on is lost with it.
    db::Connection standby;
    standby.open(pair_->standbyString("postgres"));
    standby.execute("ALTER SYSTEM SET primary_conninfo = ''");
    standby.execute("SELECT pg_reload_conf()");
    while (standby.execute("SELECT count(*) FROM pg_stat_wal_receiver").cell(0, 0).toInt() > 0) QThread::msleep(20);
  }
  db::setAfterCommitSent([&](db::Connection& connection) {
    db::waitForAnswer(connection);
    db::dropSocket(connection);
    if (failover.replicated) pair_->waitForReplay();
    ASSERT_TRUE(pair_->primary().stop(db::LocalServer::StopMode::Immediate));
    ASSERT_TRUE(pair_->standby().promote()) << pair_->standby().errorText().toStdString();
    if (failover.idsHandedAgain) {
      db::Connection other;
      other.open(promoted);
      for (int i = 0; i < 50; ++i) other.execute("SELECT txid_current()");
    }
  });
  const Saved caught = saveReceipt(44);
  db::setAfterCommitSent({});

  const int stored = receiptsOn(promoted, 44);
  EXPECT_EQ(stored, failover.replicated ? 1 : 0);
  if (caught.sno > 0) {
    EXPECT_EQ(stored, 1) << "reported stored";
  } else if (caught.error != db::commitNotKnownText()) {
    EXPECT_EQ(stored, 0) << "reported as not stored: " << caught.error.toStdString();
    EXPECT_TRUE(caught.error.contains("not stored")) << caught.error.toStdString();
  }

  const Saved next = saveReceipt(45);
  EXPECT_GT(next.sno, 0) << next.error.toStdString();
  EXPECT_EQ(receiptsOn(promoted, 45), 1);
  EXPECT_EQ(aprilDayBook().lbCount().text(), vouchers(4 + stored + 1)) << "reports read from the new primary";
}

INSTANTIATE_TEST_SUITE_P(, FailoverDesk,
                         ::testing::Values(Failover{"Replicated", true, false}, Failover{"Lost", false, false},
                                           Failover{"LostAndItsIdsHandedOutAgain", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
