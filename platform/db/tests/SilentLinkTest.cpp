// A link that goes silent while the desk waits on it (a forwarder that takes and acknowledges
// what is sent and forwards nothing, TCP alive): a read fails as a lost connection within 15 s,
// a save is said as the server holds it (a stop by Esc the same way), a statement the server is
// still running is waited for, and a connection's set-up through such a link is waited for
// aside, the window served and Esc stopping it. Every TCP connection carries keepalives.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <chrono>
#include <functional>
#include <libpq-fe.h>
#include <QCoreApplication>
#include <QTest>
#include "Command.h"
#include "Connection.h"
#include "ConnectionPool.h"
#include "TestDatabase.h"
#include "link_relay.h"
#include "save_token.h"
#include "save_wait.h"

using db::Command;
using db::Value;
using testsupport::LinkRelay;
using testsupport::ScratchDatabase;
using Clock = std::chrono::steady_clock;

namespace {

const char* const Schema = R"sql(
  CREATE TABLE item (name text);
  CREATE FUNCTION stp_iteminsert(p_name text) RETURNS integer LANGUAGE plpgsql AS $$
  BEGIN INSERT INTO item VALUES (p_name); RETURN 1; END $$;
)sql";

constexpr auto DeadLinkSaidWithin = std::chrono::seconds(15);

// The hold a window's wait gets, as a test sees it: how often the window was served, the server
// the line names, and Esc pressed once the wait has been served `escapeAfter` times (never: 0).
struct WindowStandIn {
  int holds = 0;
  int served = 0;
  int escapeAfter = 0;
  QString server;
  std::function<void()> escape;

  WindowStandIn() {
    db::installSaveWaitService({[this](const QString& name, std::function<void()> onEscape) {
                                  ++holds;
                                  server = name;
                                  escape = std::move(onEscape);
                                  return std::make_shared<int>(0);
                                },
                                [this] {
                                  if (++served == escapeAfter && escape) escape();
                                }});
  }
  ~WindowStandIn() { db::installSaveWaitService({}); }
};

class SilentLink : public ::testing::Test {
protected:
  void SetUp() override {
    database.exec(QString::fromLatin1(Schema));
    db::Connection setup;
    setup.open(database.connectionString());
    db::laySaveTokens(setup);
    db::ConnectionPool::instance().clear();
  }
  void TearDown() override {
    relay.release();
    db::ConnectionPool::instance().clear();
  }
  QString routed() const { return relay.route(database.connectionString()); }
  QString items() const {
    return database.value(QStringLiteral("SELECT coalesce(string_agg(name, ',' ORDER BY name), '') FROM item"));
  }
  // Lets what the relay held go on and waits until the server has run it (the held flight of a
  // lost save must then fail: its token is taken).
  void releaseAndSettle() {
    relay.release();
    relay.settle();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return database.intValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND pid <> pg_backend_pid() AND state <> 'idle'") == 0;
        },
        10000));
  }

  ScratchDatabase database;
  LinkRelay relay{database.connectionString()};
};

int socketOption(int fd, int level, int option) {
  int value = 0;
  socklen_t size = sizeof value;
  getsockopt(fd, level, option, &value, &size);
  return value;
}

}  // namespace

TEST_F(SilentLink, EveryTcpConnectionFindsADeadLinkWithinFifteenSecondsUnlessItsStringSaysOtherwise) {
  const struct {
    const char* own;  // the string's own settings
    int keepalive, idle, interval, count, userTimeout;
  } cases[] = {{"", 1, 5, 2, 3, 15000},
               {"keepalives_idle=30 tcp_user_timeout=60000", 1, 30, 2, 3, 60000},
               // libpq sets the user timeout along with the keepalives: off, neither is set.
               {"keepalives=0", 0, -1, -1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    db::Connection connection;
    connection.open(routed() + u' ' + QString::fromLatin1(c.own));
    const int fd = PQsocket(connection.handle());
    EXPECT_EQ(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), c.keepalive);
    if (c.keepalive) {
      EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), c.idle);
      EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), c.interval);
      EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), c.count);
    }
    EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), c.userTimeout);
  }
}

TEST_F(SilentLink, AReadWhoseLinkGoesSilentFailsAsLostWithinFifteenSeconds) {
  const struct {
    const char* what;
    LinkRelay::CutPoint point;
  } cases[] = {{"held before the server", LinkRelay::CutPoint::BeforeServer},
               {"its answer held", LinkRelay::CutPoint::BeforeAnswer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db::Connection connection;
    connection.open(routed());
    relay.holdAtClientFlight("silent_read", c.point);
    const Clock::time_point start = Clock::now();
    try {
      connection.execute(QStringLiteral("SELECT 'silent_read'"));
      ADD_FAILURE() << "the read ended";
    } catch (const db::DbError& error) {
      EXPECT_EQ(error.message(), QStringLiteral("The connection to the Server was lost.."));
    }
    EXPECT_LT(Clock::now() - start, DeadLinkSaidWithin);
    EXPECT_TRUE(relay.armedCutFell());
    EXPECT_TRUE(connection.isBroken());
    relay.release();
  }
}

TEST_F(SilentLink, AStatementTheServerIsStillRunningIsWaitedForPastTheSilence) {
  db::Connection connection;
  connection.open(routed());
  const db::Recordset slept = connection.execute(QStringLiteral("SELECT pg_sleep(7), 'done'"));
  EXPECT_EQ(slept.cell(0, 1).toString(), QStringLiteral("done"));
}

TEST_F(SilentLink, ASaveWhoseLinkGoesSilentOrIsStoppedIsSaidAsTheServerHoldsItAndNeverStoredTwice) {
  const struct {
    const char* what;
    LinkRelay::CutPoint point;
    bool escape;
    bool stored;
    const char* text;
  } cases[] = {
      {"held before the server", LinkRelay::CutPoint::BeforeServer, false, false,
       "The connection to the Server was lost.. the Record was not stored.."},
      {"its answer held", LinkRelay::CutPoint::BeforeAnswer, false, true, ""},
      {"held before the server, Esc", LinkRelay::CutPoint::BeforeServer, true, false,
       "Waiting for the Server was stopped.. the Record was not stored.."},
      {"its answer held, Esc", LinkRelay::CutPoint::BeforeAnswer, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    database.exec(QStringLiteral("DELETE FROM item"));
    // The desk's connection is made before: Esc falls in the save's wait, not in its set-up.
    { const db::Lease made = db::ConnectionPool::instance().acquire(routed()); }
    WindowStandIn window;
    window.escapeAfter = c.escape ? 10 : 0;
    Command saving(routed());
    saving.setStores();
    relay.holdAtClientFlight("COMMIT", c.point);
    const Clock::time_point start = Clock::now();
    const int answer = saving.executeValue(QStringLiteral("Stp_ItemInsert"), {Value::text(QStringLiteral("a"))});
    EXPECT_LT(Clock::now() - start, c.escape ? std::chrono::seconds(5) : DeadLinkSaidWithin);
    EXPECT_TRUE(relay.armedCutFell());
    EXPECT_EQ(answer, c.stored ? 1 : 0);
    EXPECT_EQ(saving.SQLError(), QString::fromLatin1(c.text));
    EXPECT_EQ(window.holds, 1);
    releaseAndSettle();
    EXPECT_EQ(items(), c.stored ? QStringLiteral("a") : QString()) << "as said, and once";
    db::ConnectionPool::instance().clear();
  }
}

TEST_F(SilentLink, AConnectionThroughALinkThatHoldsSilentlyIsWaitedForAsideAndEscStopsIt) {
  WindowStandIn window;
  window.escapeAfter = 20;
  relay.admit(LinkRelay::Admission::HoldSilently);
  Command reading(routed());
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(reading.executeRecordset(QStringLiteral("Stp_ItemInsert"), {Value::text(QStringLiteral("b"))}), nullptr);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "the connect timeout was waited out";
  EXPECT_EQ(reading.SQLError(), QStringLiteral("The Server cannot be reached.."));
  EXPECT_GE(window.served, 20) << "the window was served while the connection was set up";
  EXPECT_EQ(window.server, QStringLiteral("127.0.0.1"));
  relay.admit(LinkRelay::Admission::Forward);
}
