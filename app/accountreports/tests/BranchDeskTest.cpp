// A branch desk that reaches the office server and its standby each through a forwarder of its
// own (the link relay, as a tunnel, port forward or VPN gateway): when the office server is lost
// and the standby promoted, the desk goes on with its next save and report through either kind of
// dead forwarder, one that accepts and closes and one that accepts and never answers; a save
// caught before or after its COMMIT says what the new primary holds of it; and reports go back to
// the standby once it answers again. Each test has a pair of servers of its own.
#include <chrono>
#include <thread>
#include <QtTest/QTest>
#include "ConnectionPool.h"
#include "commit_fault.h"
#include "link_relay.h"
#include "standby_desk_fixture.h"

using standbydesk::StandbyDesk;
using testsupport::LinkRelay;

namespace {

using Clock = std::chrono::steady_clock;

// The promotion to the desk's next action done, at most.
constexpr auto GoesOnWithin = std::chrono::seconds(15);

class BranchDesk : public StandbyDesk {
protected:
  void SetUp() override {
    StandbyDesk::SetUp();
    if (IsSkipped()) return;
    toPrimary_ = std::make_unique<LinkRelay>(pair_->primaryString("postgres"));
    toStandby_ = std::make_unique<LinkRelay>(pair_->standbyString("postgres"));
    gServerSettings.serverName = QStringLiteral("127.0.0.1:%1").arg(toPrimary_->port());
    gServerSettings.standbyName = QStringLiteral("127.0.0.1:%1").arg(toStandby_->port());
    gCnnStr = basekit::connectionStringFor(database_.name(), gServerSettings);
    db::ConnectionPool::instance().clear();
  }
  void TearDown() override {
    db::ConnectionPool::instance().setStandbyAskAgainAfter(std::chrono::seconds(30));
    db::ConnectionPool::instance().clear();
    StandbyDesk::TearDown();
  }

  // The office server's machine is lost: its forwarder takes connections as `forwarder` says,
  // the server stops at once and the standby is promoted.
  void loseThePrimary(LinkRelay::Admission forwarder) {
    toPrimary_->admit(forwarder);
    ASSERT_TRUE(pair_->primary().stop(db::LocalServer::StopMode::Immediate));
    ASSERT_TRUE(pair_->standby().promote()) << pair_->standby().errorText().toStdString();
  }
  // The standby stops receiving: what the primary stores from now on is lost with it.
  void cutTheStandbyOff() {
    db::Connection standby;
    standby.open(pair_->standbyString("postgres"));
    standby.execute("ALTER SYSTEM SET primary_conninfo = ''");
    standby.execute("SELECT pg_reload_conf()");
    while (standby.execute("SELECT count(*) FROM pg_stat_wal_receiver").cell(0, 0).toInt() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  std::unique_ptr<LinkRelay> toPrimary_;
  std::unique_ptr<LinkRelay> toStandby_;
};

class DeadForwarder : public BranchDesk, public ::testing::WithParamInterface<LinkRelay::Admission> {};

TEST_P(DeadForwarder, TheNextSaveAndReportGoOnWithTheNewPrimaryWithinFifteenSeconds) {
  const Saved before = saveReceipt(51);
  ASSERT_GT(before.sno, 0) << before.error.toStdString();
  pair_->waitForReplay();
  EXPECT_EQ(aprilDayBook().lbCount().text(), vouchers(5));

  loseThePrimary(GetParam());
  const Clock::time_point promoted = Clock::now();
  const Saved next = saveReceipt(52);
  EXPECT_GT(next.sno, 0) << next.error.toStdString();
  EXPECT_EQ(receiptsOn(pair_->standbyString(database_.name()), 52), 1);
  EXPECT_EQ(aprilDayBook().lbCount().text(), vouchers(6)) << "reports read from the new primary";
  EXPECT_LT(Clock::now() - promoted, GoesOnWithin);
  EXPECT_TRUE(prompts_->shown().empty()) << "no box on the way";
}

INSTANTIATE_TEST_SUITE_P(, DeadForwarder,
                         ::testing::Values(LinkRelay::Admission::AcceptThenClose, LinkRelay::Admission::HoldSilently),
                         [](const auto& info) {
                           return std::string(info.param == LinkRelay::Admission::HoldSilently ? "Holds" : "AcceptsThenCloses");
                         });

// A save whose flight the primary's forwarder cuts, after which the primary is lost and the
// standby promoted before the desk can ask.
struct Caught {
  const char* name;
  LinkRelay::CutPoint cut;  // before the primary saw the flight, or once it had answered it
  bool replicated;          // the standby had the primary's log up to the answer
  bool stored;              // as the promoted standby holds it
};

class CaughtSave : public BranchDesk, public ::testing::WithParamInterface<Caught> {};

TEST_P(CaughtSave, SaysStoredOrNotStoredAsTheNewPrimaryHoldsIt) {
  const Caught caught = GetParam();
  if (!caught.replicated) cutTheStandbyOff();
  toPrimary_->cutAtClientFlight("Udf_NoteSave", caught.cut);
  db::setAfterCommitSent([&](db::Connection&) {
    const Clock::time_point sent = Clock::now();
    while (!toPrimary_->armedCutFell() && Clock::now() - sent < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (caught.replicated) pair_->waitForReplay();
    loseThePrimary(LinkRelay::Admission::AcceptThenClose);
  });
  const Saved saved = saveReceipt(54);
  db::setAfterCommitSent({});
  EXPECT_TRUE(toPrimary_->armedCutFell());

  EXPECT_EQ(receiptsOn(pair_->standbyString(database_.name()), 54), caught.stored ? 1 : 0);
  EXPECT_EQ(saved.sno > 0, caught.stored) << saved.error.toStdString();
  if (!caught.stored) {
    EXPECT_TRUE(saved.error.contains("not stored")) << saved.error.toStdString();
  }
  const Saved next = saveReceipt(55);
  EXPECT_GT(next.sno, 0) << next.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, CaughtSave,
                         ::testing::Values(Caught{"BeforeTheServerSawIt", LinkRelay::CutPoint::BeforeServer, true, false},
                                           Caught{"AnsweredAndReplicated", LinkRelay::CutPoint::BeforeAnswer, true, true},
                                           Caught{"AnsweredButNotReplicated", LinkRelay::CutPoint::BeforeAnswer, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BranchDesk, ReportsGoBackToTheStandbyOnceItAnswersAgain) {
  db::ConnectionPool::instance().setStandbyAskAgainAfter(std::chrono::milliseconds(200));
  ASSERT_TRUE(pair_->standby().stop()) << pair_->standby().errorText().toStdString();
  const Saved whileDown = saveReceipt(56);
  ASSERT_GT(whileDown.sno, 0) << whileDown.error.toStdString();
  EXPECT_EQ(aprilDayBook().lbCount().text(), vouchers(5)) << "from the primary";

  ASSERT_TRUE(pair_->standby().start()) << pair_->standby().errorText().toStdString();
  pair_->waitForReplay();
  // The standby stops applying: a receipt saved now shows only where reports read the primary.
  pair_->pauseReplay();
  const Saved afterReturn = saveReceipt(57);
  ASSERT_GT(afterReturn.sno, 0) << afterReturn.error.toStdString();
  pair_->waitForReceipt();
  EXPECT_TRUE(QTest::qWaitFor([&] { return aprilDayBook().lbCount().text() == vouchers(5); }, 20000))
      << "the day book still reads the primary";
  pair_->resumeReplay();
}

}  // namespace
