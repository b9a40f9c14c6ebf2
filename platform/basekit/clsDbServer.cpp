// clsDbServer: stored settings, connections, databases and ad-hoc statements.
#include "clsDbServer.h"
#include <libpq-fe.h>
#include <QRegularExpression>
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "LocalServer.h"
#include "TransactionScope.h"
#include "app_name.h"
#include "basekit_error.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "connection_failure.h"
#include "database_admin.h"
#include "password_file.h"
#include "read_ahead.h"
#include "server_settings.h"
#include "sql_script.h"

namespace {

const QString Section = QStringLiteral("DbServer");
// How long a test of the settings waits for a server that does not answer.
constexpr int TestConnectSeconds = 5;

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The mode's numeric value is the index into the words, so their order must follow the enum: Off,
// On, Verify. These words are also what the store holds, so changing one makes TlsMode read
// earlier settings as Off.
QString tlsWord(basekit::TlsMode mode) {
  static const char* const words[] = {"Off", "On", "Verify"};
  return QLatin1String(words[static_cast<int>(mode)]);
}

// Accepts "True" in any letter case, "1" and "-1"; everything else, an empty text included, counts
// as false.
bool isTrue(const QString& text) {
  return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1") ||
         text == QLatin1String("-1");
}

}  // namespace

// Built on the first call and kept until the program ends. Its error texts are shared by all who
// use this instance, so read them right after the call that failed.
clsDbServer& clsDbServer::shared() {
  static clsDbServer server;
  return server;
}

// The name is part of the key of each stored value, so set it before reading or writing settings;
// a later change makes the getters look under the new name.
void clsDbServer::SetAppName(const QString& name) {
  appName_ = name;
  basekit::setAppName(name);
}

// Nothing is cached: each getter goes to the store again, so a value set through one clsDbServer
// object is not held back by another.
QString clsDbServer::storedValue(const QString& key, const QVariant& defaultValue) const {
  return clsSettings::GetValue(appName_, Section, key, defaultValue);
}

// Only a failure touches errorText_. A successful write does not clear it, so a text left by an
// earlier setter is still there after a series of them.
void clsDbServer::storeValue(const QString& key, const QVariant& value) {
  if (!clsSettings::SaveValue(appName_, Section, key, value))
    errorText_ = QStringLiteral("Can't Save Registry..");
}

QString clsDbServer::ServerName() const { return storedValue(QStringLiteral("ServerName"), QString()); }
void clsDbServer::setServerName(const QString& value) { storeValue(QStringLiteral("ServerName"), value); }

QString clsDbServer::UserName() const {
  // Settings from before the user had a box of their own: without NT authentication the
  // program logged on as $PGUSER, else postgres.
  const bool systemLogin = isTrue(storedValue(QStringLiteral("NtAuthentication"), trueFalse(true)));
  // Only a default for a missing UserName. With NtAuthentication stored as False and no PGUSER in
  // the environment it is "postgres"; with NtAuthentication missing or True it is empty, which
  // stands for the system login's own name.
  const QString earlier = systemLogin ? QString() : qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  return storedValue(QStringLiteral("UserName"), earlier);
}
void clsDbServer::setUserName(const QString& value) { storeValue(QStringLiteral("UserName"), value); }

// Reads under the first key only, the primary's, while the setter writes under all the keys. Both
// derive the keys from the stored server and user at the time of the call.
QString clsDbServer::LoginPassword() const { return basekit::readServerPassword(passwordFileKeys().front()); }
void clsDbServer::setLoginPassword(const QString& value) {
  QString error;
  if (!basekit::writeServerPassword(passwordFileKeys(), value, &error)) errorText_ = error;
}

bool clsDbServer::UseSqlExpress() const {
  return isTrue(storedValue(QStringLiteral("UseSqlExpress"), trueFalse(false)));
}
void clsDbServer::setUseSqlExpress(bool value) {
  storeValue(QStringLiteral("UseSqlExpress"), trueFalse(value));
}

QString clsDbServer::ProviderName() const { return storedValue(QStringLiteral("ProviderName"), QString()); }
void clsDbServer::setProviderName(const QString& value) { storeValue(QStringLiteral("ProviderName"), value); }

// Compares with the exact words that setTlsMode writes. An empty or unknown text, or one in
// another letter case such as "verify", gives Off.
basekit::TlsMode clsDbServer::TlsMode() const {
  const QString stored = storedValue(QStringLiteral("TlsMode"), QString());
  for (basekit::TlsMode mode : {basekit::TlsMode::On, basekit::TlsMode::Verify})
    if (stored == tlsWord(mode)) return mode;
  return basekit::TlsMode::Off;
}
void clsDbServer::setTlsMode(basekit::TlsMode value) { storeValue(QStringLiteral("TlsMode"), tlsWord(value)); }

QString clsDbServer::CaFile() const { return storedValue(QStringLiteral("CaFile"), QString()); }
void clsDbServer::setCaFile(const QString& value) { storeValue(QStringLiteral("CaFile"), value); }

QString clsDbServer::StandbyName() const { return storedValue(QStringLiteral("StandbyName"), QString()); }
void clsDbServer::setStandbyName(const QString& value) { storeValue(QStringLiteral("StandbyName"), value); }

bool clsDbServer::ReportsFromStandby() const {
  return isTrue(storedValue(QStringLiteral("ReportsFromStandby"), trueFalse(false)));
}
void clsDbServer::setReportsFromStandby(bool value) {
  storeValue(QStringLiteral("ReportsFromStandby"), trueFalse(value));
}

// The values are matched to the struct's members by position, so their order here must stay that
// of basekit::ServerSettings.
basekit::ServerSettings clsDbServer::Settings() const {
  return basekit::ServerSettings{ServerName(), UserName(), UseSqlExpress(), ProviderName(),
                                 TlsMode(), CaFile(), StandbyName(), ReportsFromStandby()};
}

// The lines of the stored office server's hosts; the password file is read and written for an
// office server whatever the stored choice, so the primary's line is always first.
std::vector<basekit::PasswordFileKey> clsDbServer::passwordFileKeys() const {
  basekit::ServerSettings settings = Settings();
  // Changes the local copy only; the stored choice stays.
  settings.useSqlExpress = false;
  std::vector<basekit::PasswordFileKey> keys = basekit::passwordFileKeys(settings);
  // With no host in the server name, a key for an empty address goes in front. LoginPassword,
  // which takes front(), then has an element to read even before a server name is stored.
  if (basekit::serverAddressOf(settings.serverName).host.isEmpty())
    keys.insert(keys.begin(), basekit::passwordFileKeyFor({}, settings.userName));
  return keys;
}

bool clsDbServer::MovePasswordOutOfSettings() {
  const QString key = QStringLiteral("LoginPassword");
  const QString shifted = storedValue(key, QString());
  // An empty stored value skips the write, because writing an empty password would remove the one
  // already in the password file.
  if (!shifted.isEmpty()) {
    QString error;
    if (!basekit::writeServerPassword(passwordFileKeys(), clsUtility::DecodePassword(shifted), &error)) {
      errorText_ = error;
      return false;
    }
  }
  // The store is cleared only after the file was written, so a failure in between never loses the
  // password. If this removal fails, both places hold it and a repeated call writes the same value
  // again.
  if (!clsSettings::DeleteValue(appName_, Section, key)) {
    errorText_ = QStringLiteral("Can't Save Registry..");
    return false;
  }
  return true;
}

QString clsDbServer::ConnectionString(const QString& database, const basekit::ServerSettings& settings) const {
  return basekit::connectionStringFor(database, settings);
}

QString clsDbServer::ConnectionString(const QString& database) const {
  return ConnectionString(database, Settings());
}

QString clsDbServer::ReportConnectionString(const QString& database) const {
  return basekit::reportConnectionStringFor(database, Settings());
}

// The database "postgres" serves for questions about other databases: it can be reached before the
// program's own database exists, and PostgreSQL refuses to drop a database from a connection to
// that same database.
QString clsDbServer::maintenanceConnectionString() const {
  return ConnectionString(QStringLiteral("postgres"));
}

// The caller owns the lease. In an expression such as *maintenance() it is a temporary that lives
// to the end of the full statement, long enough for the call that uses the connection.
db::Lease clsDbServer::maintenance() const {
  return db::ConnectionPool::instance().acquire(maintenanceConnectionString());
}

// Queues the same statements, strings and parameters as DatabaseExists, so keep the two in step.
// For an upgrade copy both questions go out together, without waiting to learn whether the
// database itself exists, and the local server is not started here.
void clsDbServer::readAheadDatabaseExists(db::ReadsAhead& reads, const QString& name) const {
  const basekit::DatabaseName mapped = basekit::mapDatabaseName(name);
  if (!mapped.valid) return;
  reads.statement(maintenanceConnectionString(), basekit::DatabaseExistsSql, {db::Value::text(mapped.real)});
  if (mapped.upgradeCopy)
    reads.statement(ConnectionString(mapped.real), basekit::UpgradeCopyExistsSql, {db::Value::text(basekit::UpgradeSchema)});
}

// True at once for an office server. DatabaseExists and CreateDatabase do not look at the result;
// for them the connection attempt that follows decides.
bool clsDbServer::ensureLocalServer() {
  if (!UseSqlExpress()) return true;
  db::LocalServer local(basekit::localServerFolder(), ProviderName());
  if (local.isRunning() || local.start()) return true;
  errorText_ = local.errorText();
  return false;
}

// Works on the settings passed in and stores none of them, so a choice can be tried before it is
// kept. Both texts are cleared first, so after True they are empty.
bool clsDbServer::TestConnection(const basekit::ServerSettings& settings, const QString& password) {
  errorText_.clear();
  serverText_.clear();
  if (settings.serverName.trimmed().isEmpty()) {
    errorText_ = QStringLiteral("The server's host name is empty..");
    return false;
  }
  try {
    if (settings.useSqlExpress) {
      db::LocalServer local(basekit::localServerFolder(), settings.providerName);
      if (!local.start()) {
        errorText_ = local.errorText();
        return false;
      }
    }
    // One connection attempt, kept in the pool under the settings' own string (a typed password
    // is no part of it): it is the maintenance connection the checks that follow (and the reads
    // sent ahead with this one) go through once the settings are kept.
    db::Lease connection =
        db::ConnectionPool::instance().acquire(ConnectionString(QStringLiteral("postgres"), settings), TestConnectSeconds, password);
    // The pool may hand out a connection opened earlier; this statement makes the server answer
    // now.
    connection->execute(QStringLiteral("SELECT 1"));
    return true;
  } catch (const std::exception& e) {
    // Null when the exception is not a db::DbError; its what() text is used then. A db::DbError
    // without a detail gives its message instead.
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    // The connection layer says a failure in plain words and keeps the server's own text as the
    // detail: the reasons are read from the server's text.
    serverText_ = !dbError ? QString::fromUtf8(e.what()) : dbError->detail().isEmpty() ? dbError->message() : dbError->detail();
    errorText_ = basekit::plainConnectionFailure(serverText_, settings);
    return false;
  }
}

bool clsDbServer::DatabaseExists(const QString& name, int) {
  const basekit::DatabaseName mapped = basekit::mapDatabaseName(name);
  if (!mapped.valid) return false;
  ensureLocalServer();
  const bool exists = basekit::databaseExists(*maintenance(), mapped.real);
  // The database is checked before its schema: for "X_Upt" with no database X the answer is False
  // here, whereas connecting to X would throw.
  if (!exists || !mapped.upgradeCopy) return exists;
  db::Lease lease = db::ConnectionPool::instance().acquire(ConnectionString(mapped.real));
  return lease->execute(basekit::UpgradeCopyExistsSql, {db::Value::text(basekit::UpgradeSchema)}).RecordCount() > 0;
}

bool clsDbServer::CreateDatabase(const QString& name, const QString& /*folder*/, QString& message) {
  message.clear();
  const basekit::DatabaseName mapped = basekit::mapDatabaseName(name);
  if (!mapped.valid) {
    message = QStringLiteral("Invalid database name: %1").arg(name);
    return false;
  }
  try {
    ensureLocalServer();
    // An upgrade copy is a schema, so it is created over a connection to the database itself,
    // which must exist already. If the schema is there already, the server refuses and its text
    // goes to message.
    if (mapped.upgradeCopy) {
      db::Lease lease = db::ConnectionPool::instance().acquire(ConnectionString(mapped.real));
      lease->execute(QStringLiteral("CREATE SCHEMA ") + basekit::UpgradeSchema);
      return true;
    }
    basekit::createDatabase(*maintenance(), mapped.real);
    return true;
  } catch (const db::DbError& e) {
    message = e.message();
    return false;
  }
}

bool clsDbServer::DropDatabase(const QString& name) {
  errorText_.clear();
  const basekit::DatabaseName mapped = basekit::mapDatabaseName(name);
  // The test for system databases is left out for an upgrade copy, since only the schema is
  // dropped and the database stays.
  if (!mapped.valid || (!mapped.upgradeCopy && basekit::isSystemDatabase(mapped.real))) {
    errorText_ = QStringLiteral("The database %1 cannot be dropped.").arg(name);
    return false;
  }
  try {
    // Inside the try because DatabaseExists throws when the server cannot be asked; here that
    // becomes False with the reason in errorText_.
    if (!DatabaseExists(name)) {
      errorText_ = QStringLiteral("The database %1 does not exist.").arg(name);
      return false;
    }
    if (mapped.upgradeCopy) {
      // CASCADE takes the tables in the schema along, and the transaction makes the removal all or
      // nothing.
      Execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(basekit::UpgradeSchema),
              ConnectionString(mapped.real), true);
      return true;
    }
    basekit::dropDatabase(*maintenance(), mapped.real);
    return true;
  } catch (const std::exception& e) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    errorText_ = dbError ? dbError->message() : QString::fromUtf8(e.what());
    return false;
  }
}

std::int64_t clsDbServer::Execute(const QString& text, const QString& cnn, bool inTransaction,
                                  const db::Params& params) {
  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  db::Connection& connection = *lease;
  try {
    // Parameters mean a single statement, which PostgreSQL carries out wholly or not at all, so
    // inTransaction makes no difference on this path.
    if (!params.empty()) return connection.execute(text, params).RecordsAffected();
    // Inside a transaction scope the scope decides on commit or rollback. No transaction is opened
    // here, and inTransaction is not consulted.
    if (lease.inScope()) {
      connection.executeScript(text);
      return connection.rowsAffected();
    }
    if (inTransaction) {
      // commit is reached only when the whole script ran and its row count was read; an exception
      // leaves the guard without a commit.
      db::TransactionGuard guard(connection);
      connection.executeScript(text);
      const std::int64_t rows = connection.rowsAffected();
      guard.commit();
      return rows;
    }
    // Each statement on its own, so those refused inside a transaction block can run.
    std::int64_t rows = 0;
    // Statements that ran before a failing one stay in effect. The count is overwritten each time:
    // three statements that touch 4, 0 and 2 rows return 2, and a text without statements returns
    // 0.
    for (const QString& statement : basekit::splitStatements(text)) {
      connection.executeScript(statement);
      rows = connection.rowsAffected();
    }
    return rows;
  } catch (const db::DbError& e) {
    // The scope is told of the failure before the exception goes on, so it knows even if a caller
    // catches the exception and carries on.
    if (lease.inScope()) lease.scope()->markFailed(e);
    throw;
  }
}

std::unique_ptr<basekit::EditableRecordset> clsDbServer::OpenRecordset(const QString& text,
                                                                       const QString& cnn,
                                                                       int cursorType, int lockType,
                                                                       const db::Params& params) {
  if (cursorType != 3 || lockType != 0)
    throw basekit::Error(QStringLiteral("Only static client-side recordsets are supported.."));
  // Matches a text that is one plain name with optional blanks around it: " GenBranch " becomes
  // SELECT * FROM GenBranch. A name with a dot or quotes does not match and is sent as it stands.
  static const QRegularExpression bareName(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
  const auto match = bareName.match(text);
  const QString sql = match.hasMatch() ? QStringLiteral("SELECT * FROM ") + match.captured(1) : text;

  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  try {
    db::Recordset rows = lease->execute(sql, params);
    // No columns means the statement returned no result set, as with a plain UPDATE. The caller
    // still gets an object, but closed and without a source table.
    if (rows.fieldCount() == 0) {
      rows.Close();
      return std::make_unique<basekit::EditableRecordset>(std::move(rows), cnn, std::nullopt);
    }
    // Worked out while the lease is held and before rows is moved into the result. The result gets
    // the connection string rather than the lease, which ends with this method.
    auto source = basekit::sourceTableOf(*lease, rows);
    return std::make_unique<basekit::EditableRecordset>(std::move(rows), cnn, std::move(source));
  } catch (const db::DbError& e) {
    if (lease.inScope()) lease.scope()->markFailed(e);
    throw;
  }
}

void clsDbServer::PrepareRestore(basekit::EditableRecordset& recordset) { recordset.AddNew(); }
