// A connection string naming two servers, each reached through a relay of its own: a first host
// whose forwarder accepts and closes, or accepts and never answers, is passed over for the next
// one, for saves (read-write) and for reports (prefer-standby) alike; a host that timed out is
// not waited for again by the next connection.
#include <gtest/gtest.h>

#include <chrono>
#include "Connection.h"
#include "ConnectionString.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "link_relay.h"

using testsupport::LinkRelay;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TimeoutSeconds = 2;  // libpq's least

// Two hosts for one server, each through a relay of its own (new ones for each case: the layer
// remembers hosts by their names).
struct TwoHosts {
  explicit TwoHosts(const QString& server) : server(server), first(server), second(server) {}
  // Both hosts, the first relay's first, as the server settings name a primary and its standby.
  QString string(const char* target) const {
    db::ConnectionString cs = db::ConnectionString::parse(first.route(server));
    cs.values.insert(QStringLiteral("host"), QStringLiteral("127.0.0.1,127.0.0.1"));
    cs.values.insert(QStringLiteral("port"), QStringLiteral("%1,%2").arg(first.port()).arg(second.port()));
    cs.values.insert(QStringLiteral("target_session_attrs"), QString::fromLatin1(target));
    cs.values.insert(QStringLiteral("connect_timeout"), QString::number(TimeoutSeconds));
    return cs.toString();
  }
  QString server;
  LinkRelay first;
  LinkRelay second;
};

class HostFailover : public ::testing::Test {
protected:
  testsupport::ScratchDatabase database;
};

}  // namespace

TEST_F(HostFailover, AFirstHostLostWhileConnectingIsPassedOverForTheNext) {
  // The one server is a primary: prefer-standby finds no standby and takes it in its second round.
  const struct {
    LinkRelay::Admission first;
    const char* target;
  } cases[] = {{LinkRelay::Admission::AcceptThenClose, "read-write"},
               {LinkRelay::Admission::AcceptThenClose, "prefer-standby"},
               {LinkRelay::Admission::HoldSilently, "read-write"},
               {LinkRelay::Admission::HoldSilently, "prefer-standby"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.first == LinkRelay::Admission::HoldSilently ? ", held" : ", closed"));
    TwoHosts hosts(database.connectionString());
    hosts.first.admit(c.first);
    const Clock::time_point start = Clock::now();
    db::Connection connection;
    ASSERT_NO_THROW(connection.open(hosts.string(c.target)));
    // A host that does not answer is waited for once, never once a round.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2 * TimeoutSeconds));
    EXPECT_EQ(connection.execute(QStringLiteral("SELECT 1")).cell(0, 0).toInt(), 1);
    EXPECT_EQ(hosts.second.counts().connections, c.target == std::string("prefer-standby") ? 2 : 1);
    // The next connection does not wait for the host that timed out, nor for the one closing.
    const Clock::time_point again = Clock::now();
    db::Connection next;
    ASSERT_NO_THROW(next.open(hosts.string("read-write")));
    EXPECT_LT(Clock::now() - again, std::chrono::seconds(1));
  }
}

TEST_F(HostFailover, WithNoHostToReachTheFailureNamesEach) {
  TwoHosts hosts(database.connectionString());
  hosts.first.admit(LinkRelay::Admission::AcceptThenClose);
  hosts.second.admit(LinkRelay::Admission::AcceptThenClose);
  db::Connection connection;
  try {
    connection.open(hosts.string("read-write"));
    FAIL() << "connected";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("The Server cannot be reached.."));
    EXPECT_TRUE(error.detail().contains(QString::number(hosts.first.port()))) << error.detail().toStdString();
    EXPECT_TRUE(error.detail().contains(QString::number(hosts.second.port()))) << error.detail().toStdString();
  }
}
