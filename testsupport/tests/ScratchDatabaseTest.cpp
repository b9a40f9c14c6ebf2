/*
 * Checks scratch databases against the server's own catalog: each must exist while its object
 * lives and be gone once its scope ends, even with another connection still open. The lookup uses
 * a separate libpq connection, so it does not depend on the object under test. The template tests
 * count calls of the build callback to tell a copy from a second build, and to see that a failed
 * build leaves its key free for a retry.
 */
#include <stdexcept>

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "TestDatabase.h"

namespace {

// A failed query has no rows and so also returns false; the EXPECT on the status keeps that from
// passing as a dropped database.
bool databaseExists(const QString& name) {
  PGconn* conn = PQconnectdb(testsupport::serverConnectionString().toUtf8().constData());
  // Must stay alive until PQexecParams returns, because params only points into its bytes.
  const QByteArray value = name.toUtf8();
  const char* params[] = {value.constData()};
  PGresult* result =
      PQexecParams(conn, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, params, nullptr, nullptr, 0);
  EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(conn);
  const bool exists = PQntuples(result) == 1;
  PQclear(result);
  PQfinish(conn);
  return exists;
}

TEST(ScratchDatabase, EachIsItsOwnDatabaseAndIsDroppedAfterwards) {
  // The names are kept outside the block because the databases are looked up after their objects
  // are destroyed.
  QString firstName;
  QString secondName;
  {
    testsupport::ScratchDatabase first;
    testsupport::ScratchDatabase second;
    firstName = first.name();
    secondName = second.name();
    ASSERT_NE(firstName, secondName);
    EXPECT_TRUE(databaseExists(firstName));
    EXPECT_TRUE(databaseExists(secondName));

    first.exec(QStringLiteral("CREATE TABLE only_here (x int); INSERT INTO only_here VALUES (1)"));
    EXPECT_NO_THROW(first.exec(QStringLiteral("SELECT x FROM only_here")));
    EXPECT_THROW(second.exec(QStringLiteral("SELECT x FROM only_here")), std::runtime_error);
  }
  EXPECT_FALSE(databaseExists(firstName));
  EXPECT_FALSE(databaseExists(secondName));
}

TEST(ScratchDatabase, DroppedEvenWhileAConnectionIsStillOpen) {
  QString name;
  PGconn* leftOpen = nullptr;
  {
    testsupport::ScratchDatabase scratch;
    name = scratch.name();
    leftOpen = PQconnectdb(scratch.connectionString().toUtf8().constData());
    ASSERT_EQ(PQstatus(leftOpen), CONNECTION_OK) << PQerrorMessage(leftOpen);
  }
  // Closed only after the scope has ended, so the session was still open during the drop. PQfinish
  // is needed even if the server ended it, to free the client's side.
  PQfinish(leftOpen);
  EXPECT_FALSE(databaseExists(name));
}

TEST(ScratchDatabase, FailedSqlReportsTheServerText) {
  testsupport::ScratchDatabase scratch;
  try {
    scratch.exec(QStringLiteral("SELECT * FROM no_such_table"));
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
  }
}

}  // namespace

TEST(ScratchDatabaseFromTemplate, CopiesWhatTheBuildMadeAndBuildsOnlyOnce) {
  int builds = 0;
  // Returns an empty string for success, otherwise the error text. PQexec stops at the first
  // failing statement and returns that result, so one status check covers both the CREATE and the
  // INSERT.
  const auto build = [&builds](const QString& cnn) {
    ++builds;
    PGconn* conn = PQconnectdb(cnn.toUtf8().constData());
    PGresult* result = PQexec(conn, "CREATE TABLE built (x int); INSERT INTO built VALUES (42)");
    const QString error = PQresultStatus(result) == PGRES_COMMAND_OK
                              ? QString()
                              : QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    PQfinish(conn);
    return error;
  };
  // The key is unique to this run so that a template left by an earlier run is not reused.
  const QString key = QStringLiteral("t%1").arg(QCoreApplication::applicationPid());
  testsupport::ScratchDatabase first(key, build);
  testsupport::ScratchDatabase second(key, build);
  EXPECT_EQ(builds, 1);
  EXPECT_NE(first.name(), second.name());
  EXPECT_EQ(first.query(QStringLiteral("SELECT x FROM built")).Fields(0).toInt(), 42);
  // Emptying the table in one copy must leave the other's single row in place.
  first.exec(QStringLiteral("DELETE FROM built"));
  EXPECT_EQ(second.query(QStringLiteral("SELECT x FROM built")).RecordCount(), 1);
}

TEST(ScratchDatabaseFromTemplate, AFailedBuildThrowsItsTextAndLeavesNoTemplate) {
  const QString key = QStringLiteral("f%1").arg(QCoreApplication::applicationPid());
  const auto failing = [](const QString&) { return QStringLiteral("schema step refused"); };
  try {
    testsupport::ScratchDatabase scratch(key, failing);
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("schema step refused"), std::string::npos) << e.what();
  }
  int builds = 0;
  // Same key as the failed attempt: had that left a template behind, this callback would not run
  // and builds would stay 0.
  testsupport::ScratchDatabase retried(key, [&builds](const QString&) {
    ++builds;
    return QString();
  });
  EXPECT_EQ(builds, 1);
}
