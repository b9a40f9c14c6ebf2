/*
 * Checks what the connection pool promises its borrowers: an idle connection is used again for the
 * same string, nothing of one borrower reaches the next, and a dead connection is replaced. The
 * tests tell connections apart by the process number of their server session, so equal numbers
 * mean the same connection. A lease gives its connection back when it is destroyed, which is why
 * the blocks and temporaries in the tests matter.
 */
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QThread>

#include "Command.h"
#include "ConnectionPool.h"
#include "TestDatabase.h"
#include "TransactionScope.h"

using db::ConnectionPool;
using db::Lease;
using db::Value;
using testsupport::ScratchDatabase;

namespace {

int backendOf(const Lease& lease) { return lease->execute("SELECT pg_backend_pid()").cell(0, 0).toInt(); }

// Sessions on the database other than the one asking.
int sessionsOn(const ScratchDatabase& database) {
  // The asking session is left out by its own process number, so the count is of the pool's
  // sessions when nothing else uses the scratch database.
  return database
      .query("SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND pid <> pg_backend_pid()",
             {Value::text(database.name())})
      .cell(0, 0)
      .toInt();
}

class ConnectionPoolTest : public ::testing::Test {
protected:
  // The pool is one for the whole program, so idle connections outlive a test; the fresh database
  // of each test gives it a string, and so connections, of its own.
  ConnectionPool& pool = ConnectionPool::instance();
  ScratchDatabase database;
  const QString cs = database.connectionString();
};

}  // namespace

TEST_F(ConnectionPoolTest, IdleConnectionIsReusedForTheSameString) {
  int first = 0;
  {
    Lease lease = pool.acquire(cs);
    EXPECT_FALSE(lease.inScope());
    first = backendOf(lease);
  }
  // The temporary lease ends with this statement, so the connection is idle again for the next
  // one.
  EXPECT_EQ(backendOf(pool.acquire(cs)), first);
  // Another string, even to the same database, gets a connection of its own.
  EXPECT_NE(backendOf(pool.acquire(cs + " application_name=other")), first);
}

// Each case leaves something behind on a connection, gives it back and looks at what the next
// borrower of the same string finds.
TEST_F(ConnectionPoolTest, NoStateOfOneCallReachesTheNext) {
  const struct {
    const char* what;
    const char* work;
  } cases[] = {
      {"open transaction", "BEGIN; CREATE TABLE left_open (v int)"},
      {"aborted transaction", "BEGIN; SELECT 1/0"},
      {"session setting", "SET search_path = pg_catalog"},
      {"temporary table", "CREATE TEMP TABLE left_open (v int)"},
  };
  for (const auto& c : cases) {
    int used = 0;
    {
      Lease lease = pool.acquire(cs);
      used = backendOf(lease);
      // The division by zero throws here on purpose: the lease must go back with its transaction
      // aborted.
      try {
        lease->executeScript(QString::fromUtf8(c.work));
      } catch (const db::DbError&) {
      }
    }
    Lease next = pool.acquire(cs);
    EXPECT_FALSE(next->inTransaction()) << c.what;
    // A connection returned with a transaction open or aborted must not be lent again, so the
    // session differs; for the other two cases either a reset or a new session would do.
    if (QByteArray(c.what).contains("transaction")) {
      EXPECT_NE(backendOf(next), used) << c.what;
    }
    EXPECT_EQ(next->execute("SELECT current_setting('search_path')").cell(0, 0).toString(),
              "\"$user\", public")
        << c.what;
    // Null from to_regclass means that no such table is visible, neither the temporary one nor the
    // one made in the open transaction.
    EXPECT_EQ(next->execute("SELECT to_regclass('left_open') IS NULL").cell(0, 0).toBool(), true)
        << c.what;
  }
}

// The reset of a returned connection travels with its next borrower's first statement; a
// transaction of that borrower that rolls back must not take the reset back with it.
TEST_F(ConnectionPoolTest, TheNextBorrowersRollbackKeepsTheSessionReset) {
  {
    Lease lease = pool.acquire(cs);
    lease->executeScript("SET search_path = pg_catalog; CREATE TEMP TABLE left_open (v int)");
  }
  Lease next = pool.acquire(cs);
  {
    // The guard is destroyed without a commit, so the transaction that carried the first statement
    // rolls back; the setting and the table are then looked at on the same lease.
    db::TransactionGuard transaction(*next);
    EXPECT_THROW(next->execute("SELECT 1/0"), db::DbError);
  }
  EXPECT_EQ(next->execute("SELECT current_setting('search_path')").cell(0, 0).toString(), "\"$user\", public");
  EXPECT_TRUE(next->execute("SELECT to_regclass('left_open') IS NULL").cell(0, 0).toBool());
}

// The session is ended from outside while its connection lies idle, with 0.2 s for the server to
// finish that. The command must then answer without its caller seeing an error.
TEST_F(ConnectionPoolTest, ConnectionThatDiedWhileIdleIsReplaced) {
  int dead = 0;
  {
    Lease lease = pool.acquire(cs);
    dead = backendOf(lease);
  }
  database.query("SELECT pg_terminate_backend($1), pg_sleep(0.2)", {Value::integer(dead)});
  db::Command command(cs);
  ASSERT_NE(command.executeStatement("SELECT 1", {}), nullptr) << command.SQLError().toStdString();
}

TEST_F(ConnectionPoolTest, CloseIdleEndsTheSessionsOfThatDatabaseOnly) {
  ScratchDatabase other;
  { Lease a = pool.acquire(cs), b = pool.acquire(cs), c = pool.acquire(other.connectionString()); }
  // Leases a and b were held at the same time, so the pool had to open two connections for the one
  // string.
  EXPECT_EQ(sessionsOn(database), 2);
  pool.closeIdle(database.name().toUpper());  // names compare without regard to case
  // The server ends a session shortly after its client said goodbye: on a busy machine it may
  // still be listed for a moment.
  QElapsedTimer waited;
  // Polls every 20 ms for at most 5 s, so a quick server costs little and a session that stays
  // open still fails the check below.
  waited.start();
  while (sessionsOn(database) > 0 && waited.elapsed() < 5000) QThread::msleep(20);
  EXPECT_EQ(sessionsOn(database), 0);
  EXPECT_EQ(sessionsOn(other), 1);
}

// Inside a scope the pool must lend the scope's own connection: work on another session would not
// belong to its transaction.
TEST_F(ConnectionPoolTest, LeaseInsideAScopeIsTheScopesConnection) {
  db::TransactionScope scope(cs);
  const int scopeBackend = scope.connection().execute("SELECT pg_backend_pid()").cell(0, 0).toInt();
  Lease lease = pool.acquire(cs);
  EXPECT_TRUE(lease.inScope());
  EXPECT_EQ(lease.scope(), &scope);
  EXPECT_EQ(backendOf(lease), scopeBackend);
}

TEST_F(ConnectionPoolTest, UnreachableServerThrows) {
  // A host that starts with a slash is a socket folder, so this fails on the missing folder
  // without touching the network.
  EXPECT_THROW(pool.acquire("host=/nonexistent/folder port=1 dbname=x"), db::DbError);
}
