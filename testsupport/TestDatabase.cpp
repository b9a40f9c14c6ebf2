#include "TestDatabase.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ConnectionString.h"
#include "DatabaseTemplate.h"
#include "LocalServer.h"

// Server and database management here speaks raw libpq, so the harness stands on its own
// whatever state the connection layer it tests is in.
namespace testsupport {
namespace {

struct RunServer {
  std::unique_ptr<QTemporaryDir> privateFolder;  // set when this process made its own cluster
  std::unique_ptr<db::LocalServer> local;
  QString startError;
};

RunServer& runServer() {
  static RunServer server;
  return server;
}

bool environmentNamesServer() {
  return !qEnvironmentVariableIsEmpty("PGHOST") || !qEnvironmentVariableIsEmpty("PGPORT");
}

db::LocalServer& startedLocalServer() {
  RunServer& server = runServer();
  if (!server.local) {
    const QString shared = qEnvironmentVariable("ZAVCOL_TEST_SERVER");
    if (!shared.isEmpty()) {
      server.local = std::make_unique<db::LocalServer>(shared);
    } else {
      // Under /tmp, whatever TMPDIR says, so that the unprivileged server user can reach it
      // when the tests run as root.
      server.privateFolder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zavcol-private-XXXXXX"));
      if (!server.privateFolder->isValid())
        throw std::runtime_error("cannot create a folder for the private test server: " +
                                 server.privateFolder->errorString().toStdString());
      server.local = std::make_unique<db::LocalServer>(server.privateFolder->path());
    }
    if (!server.local->start())
      server.startError = server.local->errorText();
    else if (server.privateFolder)  // the shared one was quickened by the ctest fixture's start
      quickenTestServer(server.local->connectionString(QStringLiteral("postgres")));
  }
  // A server that failed once is not retried by every test: each start may take a minute.
  if (!server.startError.isEmpty()) throw std::runtime_error("test server: " + server.startError.toStdString());
  return *server.local;
}

struct ConnectionCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClearer {
  void operator()(PGresult* r) const { PQclear(r); }
};

}  // namespace

void runSql(const QString& connectionString, const QString& sql) {
  const std::unique_ptr<PGconn, ConnectionCloser> connection(PQconnectdb(connectionString.toUtf8().constData()));
  if (PQstatus(connection.get()) != CONNECTION_OK)
    throw std::runtime_error(std::string("cannot connect to the server: ") + PQerrorMessage(connection.get()));
  const std::unique_ptr<PGresult, ResultClearer> result(PQexec(connection.get(), sql.toUtf8().constData()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw std::runtime_error(sql.toStdString() + ": " + PQresultErrorMessage(result.get()));
}

QString serverConnectionString(const QString& databaseName) {
  if (environmentNamesServer()) {
    db::ConnectionString text;  // libpq takes host, port and user from the environment
    text.values.insert(QStringLiteral("dbname"), databaseName);
    return text.toString();
  }
  return startedLocalServer().connectionString(databaseName);
}

bool serverStartedHere() { return !environmentNamesServer(); }

void quickenTestServer(const QString& connectionString) {
  // A test server outlives no machine crash, so its writes need not reach the disk before they
  // count: without the flushes a company build or a database copy takes a fraction of the time.
  // A killed server still recovers whole (what it wrote is with the system), so the tests that
  // kill it mean what they did.
  for (const char* setting : {"ALTER SYSTEM SET fsync = off", "ALTER SYSTEM SET full_page_writes = off",
                              "SELECT pg_reload_conf()"})
    runSql(connectionString, QString::fromLatin1(setting));
}

void stopServer() {
  RunServer& server = runServer();
  if (!server.privateFolder) return;  // the shared server belongs to the ctest fixture
  if (server.local && !server.local->stop()) qWarning("test server: %s", qPrintable(server.local->errorText()));
  server.local.reset();
  server.privateFolder.reset();
}

namespace {

// Unique across the processes of one ctest run sharing a server; only [a-z0-9_], so the
// name needs no quoting inside SQL.
QString uniqueScratchName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("zt_%1_%2_%3")
      .arg(QCoreApplication::applicationPid())
      .arg(++counter)
      .arg(QRandomGenerator::global()->bounded(1u << 24), 6, 16, QLatin1Char('0'));
}

// A copy of a template database. On a server the harness started (its flushes to disk off) the
// files are copied, in half the time the default copy through the write-ahead log takes.
QString createDatabaseSql(const QString& name, const QString& source) {
  return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
      .arg(name, source, serverStartedHere() ? QStringLiteral(" STRATEGY FILE_COPY") : QString());
}

}  // namespace

ScratchDatabase::ScratchDatabase() : name_(uniqueScratchName()) {
  runSql(serverConnectionString(), createDatabaseSql(name_, QStringLiteral("template0")));
}

ScratchDatabase::ScratchDatabase(const QString& key, const TemplateBuild& build)
    : name_(uniqueScratchName()) {
  const QString source = readyTemplate(key, build);
  runSql(serverConnectionString(), createDatabaseSql(name_, source));
}

ScratchDatabase::~ScratchDatabase() {
  try {
    // FORCE: connections a test left open (a pool's idle ones) must not keep it alive.
    runSql(serverConnectionString(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
  } catch (const std::exception& e) {
    qWarning("cannot drop scratch database %s: %s", qPrintable(name_), e.what());
  }
}

QString ScratchDatabase::connectionString() const { return serverConnectionString(name_); }

void ScratchDatabase::exec(const QString& sql) const { runSql(connectionString(), sql); }

}  // namespace testsupport
