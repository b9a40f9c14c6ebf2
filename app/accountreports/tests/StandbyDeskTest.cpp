// A desk on an office server with a streaming standby: saves reach the primary, the day book
// reads from the standby (and says how old its copy is when the standby lags), falls back to
// the primary when the standby is down, and after the primary is lost and the standby promoted
// the save caught in the switch tells what became of it while the next one lands on the new
// primary. Each test has a pair of servers of its own.
#include <QThread>
#include "commit_fault.h"
#include "commit_outcome.h"
#include "standby_desk_fixture.h"

using standbydesk::StandbyDesk;

namespace {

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
  bool idsHandedAgain;   // the new primary did other work before the desk asked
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

  // The promoted standby says what was stored, whatever the lost primary did.
  const int stored = receiptsOn(promoted, 44);
  EXPECT_EQ(stored, failover.replicated ? 1 : 0);
  EXPECT_EQ(caught.sno > 0, failover.replicated) << caught.error.toStdString();
  if (!failover.replicated) {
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
