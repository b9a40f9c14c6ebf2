// Backup and restore of a database with pg_dump and pg_restore. Paths and names go to the
// tools as arguments, the password through their environment, never into SQL.
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "LocalServer.h"
#include "basekit_error.h"
#include "clsDbServer.h"
#include "database_admin.h"
#include "server_settings.h"

namespace {

constexpr int ToolTimeoutMs = 60 * 60 * 1000;

// The newest tool not older than the server: the local server's own folder first.
QString findTool(const QString& tool, int serverMajor, const QString& localBin) {
  if (!localBin.isEmpty() && QFileInfo(localBin + QLatin1Char('/') + tool).isExecutable())
    return localBin + QLatin1Char('/') + tool;
  const QDir versions(QStringLiteral("/usr/lib/postgresql"));
  int best = 0;
  for (const QString& entry : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // A folder name that is not a whole number reads as 0 and is passed over. For server 15 with
    // folders 14, 16 and 17, the result is 17, provided its tool can be run.
    const int major = entry.toInt();
    if (major >= serverMajor && major > best &&
        QFileInfo(versions.filePath(entry + QStringLiteral("/bin/") + tool)).isExecutable())
      best = major;
  }
  if (best) return versions.filePath(QString::number(best) + QStringLiteral("/bin/") + tool);
  const QString onPath = QStandardPaths::findExecutable(tool);
  if (!onPath.isEmpty()) return onPath;
  throw basekit::Error(QStringLiteral("The PostgreSQL tool %1 (version %2 or newer) was not found. "
                                      "Install the postgresql-client package.")
                           .arg(tool)
                           .arg(serverMajor));
}

int serverMajorVersion(const QString& connectionString) {
  db::Connection connection;
  connection.open(connectionString);
  db::Recordset rows = connection.execute(QStringLiteral("SHOW server_version_num"));
  rows.MoveFirst();
  // The server reports one number, major version times 10000 plus the minor: 160004 / 10000 gives
  // 16.
  return rows.Fields(0).toText().toInt() / 10000;
}

// Runs a tool against a database, keeping the window responsive; throws with its message.
void runTool(const QString& program, QStringList arguments, const QString& connectionString,
             const clsDbServer::ProgressSink& progress) {
  db::ConnectionString target = db::ConnectionString::parse(connectionString);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // take() also removes the password from the connection string, which becomes a command-line
  // argument below and would show in the system's process list.
  const QString password = target.values.take(QStringLiteral("password"));
  if (!password.isEmpty()) environment.insert(QStringLiteral("PGPASSWORD"), password);
  arguments << QStringLiteral("--dbname=") + target.toString();

  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QString errors;
  QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
    const QString text = QString::fromLocal8Bit(process.readAllStandardError());
    errors += text;
    if (progress)
      for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) progress(line.trimmed());
  });
  // The local loop waits for the tool while window events are still handled, so the user can start
  // other actions before this returns.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  // With the loop as its context object, the timer is dropped when this function returns early.
  QTimer::singleShot(ToolTimeoutMs, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  // A start that fails at once has already sent errorOccurred, before the loop runs; entering the
  // loop then would wait out the whole hour. UnknownError is QProcess's value for no error so far.
  if (process.state() != QProcess::NotRunning || process.error() == QProcess::UnknownError) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    // Waits for the killed process to end, since destroying a QProcess that is still running is to
    // be avoided.
    process.waitForFinished(5000);
    throw basekit::Error(QStringLiteral("%1 did not finish in time..").arg(QFileInfo(program).fileName()));
  }
  // The exit code means nothing after a crash, so the exit status is tested first.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
      process.error() == QProcess::FailedToStart) {
    errors += QString::fromLocal8Bit(process.readAllStandardError());
    // Keep the tool's own error lines, not its progress chatter.
    QStringList failures;
    for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (line.contains(QLatin1String("error"), Qt::CaseInsensitive) || line.contains(QLatin1String("FATAL")))
        failures << line.trimmed();
    // The text falls back in steps: the matching error lines, else all the tool wrote, else
    // QProcess's own reason, as when the program never started and wrote nothing.
    const QString text = failures.isEmpty() ? (errors.trimmed().isEmpty() ? process.errorString() : errors.trimmed())
                                            : failures.join(QLatin1Char('\n'));
    throw basekit::Error(text);
  }
}

// An empty result sends findTool on to the versioned system folders and then the PATH.
QString localBinFolder(const clsDbServer& server) {
  if (!server.UseSqlExpress()) return {};
  QString error;
  return db::LocalServer::findServerPrograms(server.ProviderName(), &error);
}

// Guards both backup and restore: upgrade copies and system databases are refused as well as
// malformed names, and callers go on with the mapped real name.
basekit::DatabaseName checkedName(const QString& name) {
  const basekit::DatabaseName mapped = basekit::mapDatabaseName(name);
  if (!mapped.valid || mapped.upgradeCopy || basekit::isSystemDatabase(mapped.real))
    throw basekit::Error(QStringLiteral("Invalid database name: %1").arg(name));
  return mapped;
}

}  // namespace

void clsDbServer::BackupDatabase(const QString& name, const QString& file, const ProgressSink& progress) {
  const basekit::DatabaseName mapped = checkedName(name);
  const QString cnn = ConnectionString(mapped.real);
  // pg_dump refuses a server newer than itself, hence the server's version is asked before a tool
  // is chosen.
  const QString tool = findTool(QStringLiteral("pg_dump"), serverMajorVersion(cnn), localBinFolder(*this));
  if (progress) progress(QStringLiteral("Backing up %1..").arg(mapped.real));
  // The custom format is an archive pg_restore can read; a plain SQL dump is not.
  runTool(tool, {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file}, cnn, progress);
}

// Restores into a scratch database beside the live one, then swaps the names in one transaction,
// so a failure before the commit leaves the live database under its own name with its data.
// steps.prepare works on the scratch before the swap; steps.settle runs inside the swap, and an
// exception from it undoes the renames.
void clsDbServer::RestoreDatabase(const QString& name, const QString& file, const ProgressSink& progress,
                                  const RestoreSteps& steps) {
  // After a normal return, text here means the restore succeeded but the replaced database could
  // not be dropped.
  errorText_.clear();
  const basekit::DatabaseName mapped = checkedName(name);
  if (!QFileInfo(file).isFile()) throw basekit::Error(QStringLiteral("Backup file not found: %1").arg(file));
  // PostgreSQL cuts names at 63 bytes, so room is left for the suffixes: 59 + 4 for the scratch,
  // and 44 + 5 + 14 for the old name with its time stamp.
  const QString scratch = mapped.real.left(59) + QStringLiteral("_rst");
  const QString old = mapped.real.left(44) + QStringLiteral("_old_") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));

  db::Connection maintenance;
  maintenance.open(maintenanceConnectionString());
  const bool exists = basekit::databaseExists(maintenance, mapped.real);
  // Must come before the count: our own pooled sessions would otherwise be taken for other users.
  db::ConnectionPool::instance().closeIdle(mapped.real);
  if (exists && basekit::otherSessions(maintenance, mapped.real, 3000) > 0)
    throw basekit::Error(QStringLiteral("database \"%1\" is being accessed by other users").arg(mapped.real));

  // A scratch left by an interrupted restore would make the creation fail; FORCE ends any sessions
  // still on it.
  if (basekit::databaseExists(maintenance, scratch))
    maintenance.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(basekit::quotedIdentifier(maintenance, scratch)));
  // Stands outside the try block, so a refusal here is thrown as it is, with no scratch to clear
  // away.
  basekit::createDatabase(maintenance, scratch);
  const QString cnn = ConnectionString(scratch);
  try {
    const QString tool = findTool(QStringLiteral("pg_restore"), serverMajorVersion(cnn), localBinFolder(*this));
    if (progress) progress(QStringLiteral("Restoring %1..").arg(mapped.real));
    // Ownership and grants are left out, so the restored objects belong to the connecting role and
    // the backup's roles need not exist on this server.
    runTool(tool,
            {QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"),
             QStringLiteral("--no-privileges"), file},
            cnn, progress);
    // A database with open sessions cannot be renamed, so connections used on the scratch are
    // closed before the swap, and again after prepare.
    db::ConnectionPool::instance().closeIdle(scratch);
    if (steps.prepare) {
      steps.prepare(cnn);
      db::ConnectionPool::instance().closeIdle(scratch);
    }
    // ALTER DATABASE RENAME is allowed inside a transaction, so both renames take effect together
    // or not at all.
    db::TransactionGuard swap(maintenance);
    if (exists)
      maintenance.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                              .arg(basekit::quotedIdentifier(maintenance, mapped.real),
                                   basekit::quotedIdentifier(maintenance, old)));
    // The live name must be free by now, which is why the old database is renamed first.
    maintenance.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                            .arg(basekit::quotedIdentifier(maintenance, scratch),
                                 basekit::quotedIdentifier(maintenance, mapped.real)));
    if (steps.settle) steps.settle();
    swap.commit();
  } catch (const std::exception& e) {
    // DROP DATABASE is refused inside a transaction, so an open swap is rolled back first; that
    // also gives the scratch its own name back for the drop.
    if (maintenance.inTransaction()) maintenance.rollback();
    db::ConnectionPool::instance().closeIdle(scratch);
    maintenance.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(basekit::quotedIdentifier(maintenance, scratch)));
    // Database errors leave as basekit::Error, the type the other failures here use; anything else
    // is thrown on unchanged.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e)) throw basekit::Error(dbError->message());
    throw;
  }
  if (!exists) return;
  try {
    // The swap is already committed, so a failed drop is reported through errorText_ rather than
    // thrown as a failed restore.
    basekit::dropDatabase(maintenance, old);
  } catch (const db::DbError& e) {
    errorText_ = QStringLiteral("The replaced database was kept as %1: %2").arg(old, e.message());
  }
}
