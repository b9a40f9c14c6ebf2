// The relay between a desk and its server: what crosses it is counted as flights, statements and
// transactions, and it cuts the link on demand, at once or at a chosen client flight.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <QByteArray>
#include <QString>
#include "TestDatabase.h"
#include "link_relay.h"

using testsupport::LinkRelay;
using testsupport::ScratchDatabase;

namespace {

struct Finish {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};
using Conn = std::unique_ptr<PGconn, Finish>;

Conn connect(const QString& cnn) { return Conn(PQconnectdb(cnn.toUtf8().constData())); }

// The statement's status, or the connection's failure.
ExecStatusType run(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  const ExecStatusType status = PQresultStatus(result);
  PQclear(result);
  return status;
}

class LinkRelayTest : public ::testing::Test {
protected:
  void SetUp() override { database.exec(QStringLiteral("CREATE TABLE item (name text)")); }
  QString items() const {
    return database.value(QStringLiteral("SELECT coalesce(string_agg(name, ',' ORDER BY name), '') FROM item"));
  }
  ScratchDatabase database;
  LinkRelay relay{database.connectionString()};
};

}  // namespace

TEST_F(LinkRelayTest, CountsAFlightAfterAnAnswerAsARoundTripAndTheSetUpApart) {
  relay.setRoundTripDelay(20);
  const Conn conn = connect(relay.route(database.connectionString()));
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  LinkRelay::Counts counts = relay.counts();
  EXPECT_EQ(counts.connections, 1);
  EXPECT_GE(counts.setupRoundTrips, 1);
  EXPECT_EQ(counts.roundTrips, 0);
  relay.resetCounts();

  // Three statements one exchange each: three round trips, one transaction.
  for (const char* sql : {"BEGIN", "INSERT INTO item VALUES ('a')", "COMMIT"}) ASSERT_EQ(run(conn.get(), sql), PGRES_COMMAND_OK);
  counts = relay.counts();
  EXPECT_EQ(counts.roundTrips, 3);
  EXPECT_EQ(counts.statements, 3);
  EXPECT_EQ(counts.transactions, 1);
  relay.resetCounts();

  // The same sent at once (a script, then a pipeline with a failing statement): one round trip
  // each; a statement the server skips is not counted.
  EXPECT_EQ(run(conn.get(), "BEGIN; INSERT INTO item VALUES ('b'); COMMIT"), PGRES_COMMAND_OK);
  ASSERT_TRUE(PQenterPipelineMode(conn.get()));
  for (const char* sql : {"SELECT 1", "SELECT 1/0", "SELECT 2"}) PQsendQueryParams(conn.get(), sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
  PQpipelineSync(conn.get());
  for (bool synced = false; !synced && PQstatus(conn.get()) == CONNECTION_OK;) {
    if (PGresult* result = PQgetResult(conn.get())) {
      synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      PQclear(result);
    }
  }
  PQexitPipelineMode(conn.get());
  counts = relay.counts();
  EXPECT_EQ(counts.roundTrips, 2);
  EXPECT_EQ(counts.statements, 3 + 2);
  EXPECT_EQ(counts.transactions, 1);
  EXPECT_EQ(items(), QStringLiteral("a,b"));
}

// A desk closing its connection sends Terminate and waits for nothing: no round trip, so a
// pool closing its last connections does not count against the next piece of work.
TEST_F(LinkRelayTest, ClosingAConnectionIsNoRoundTrip) {
  relay.setRoundTripDelay(20);
  Conn conn = connect(relay.route(database.connectionString()));
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  relay.resetCounts();
  conn.reset();
  relay.settle();
  EXPECT_EQ(relay.counts().roundTrips, 0);
}

TEST_F(LinkRelayTest, ACutEndsEveryConnectionAndRefusesNewOnesUntilRestored) {
  const QString routed = relay.route(database.connectionString());
  const Conn open = connect(routed);
  ASSERT_EQ(run(open.get(), "SELECT 1"), PGRES_TUPLES_OK);
  relay.cut();
  EXPECT_EQ(run(open.get(), "SELECT 1"), PGRES_FATAL_ERROR);
  EXPECT_EQ(PQstatus(open.get()), CONNECTION_BAD);
  relay.resetCounts();
  EXPECT_NE(PQstatus(connect(routed).get()), CONNECTION_OK);
  EXPECT_GE(relay.counts().turnedAway, 1);
  EXPECT_EQ(relay.counts().connections, 0);
  relay.restore();
  const Conn again = connect(routed);
  ASSERT_EQ(PQstatus(again.get()), CONNECTION_OK) << PQerrorMessage(again.get());
  EXPECT_EQ(relay.counts().connections, 1);
  EXPECT_EQ(run(again.get(), "SELECT 1"), PGRES_TUPLES_OK);
}

TEST_F(LinkRelayTest, AnArmedCutFallsBeforeTheServerSeesTheFlightOrBeforeItsAnswerComesBack) {
  const struct {
    LinkRelay::CutPoint point;
    const char* stored;
  } cases[] = {{LinkRelay::CutPoint::BeforeServer, ""}, {LinkRelay::CutPoint::BeforeAnswer, "x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    database.exec(QStringLiteral("DELETE FROM item"));
    const Conn conn = connect(relay.route(database.connectionString()));
    ASSERT_EQ(run(conn.get(), "BEGIN"), PGRES_COMMAND_OK);
    ASSERT_EQ(run(conn.get(), "INSERT INTO item VALUES ('x')"), PGRES_COMMAND_OK);
    relay.cutAtClientFlight("COMMIT", c.point);
    EXPECT_FALSE(relay.armedCutFell());
    EXPECT_EQ(run(conn.get(), "COMMIT"), PGRES_FATAL_ERROR);
    EXPECT_TRUE(relay.armedCutFell());
    // The server ends the session it lost; what it committed stays, the rest is rolled back.
    EXPECT_EQ(items(), QString::fromLatin1(c.stored));
    // The link is back at once.
    EXPECT_EQ(PQstatus(connect(relay.route(database.connectionString())).get()), CONNECTION_OK);
  }
}
