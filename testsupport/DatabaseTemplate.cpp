#include "DatabaseTemplate.h"

#include <memory>
#include <stdexcept>

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include "ConnectionPool.h"

namespace testsupport {
namespace {

QString shortHash(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

// One family of templates per binary and key; the last part changes whenever the binary is
// rebuilt, so a template never outlives the code that built it.
struct TemplateNames {
  QString family;
  QString current;
};

TemplateNames templateNames(const QString& key) {
  static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]{1,20}$"));
  if (!valid.match(key).hasMatch())
    throw std::invalid_argument("template key must be 1 to 20 of [a-z0-9_]: " + key.toStdString());
  const QFileInfo binary(QCoreApplication::applicationFilePath());
  const QString family = QStringLiteral("tpl_%1_%2").arg(key, shortHash(binary.absoluteFilePath()));
  const QString build = shortHash(QStringLiteral("%1|%2").arg(binary.size()).arg(
      binary.lastModified().toMSecsSinceEpoch()));
  return {family, family + QLatin1Char('_') + build};
}

class Maintenance {
public:
  Maintenance()
      : connection_(PQconnectdb(serverConnectionString().toUtf8().constData()), PQfinish) {
    if (PQstatus(connection_.get()) != CONNECTION_OK)
      throw std::runtime_error(std::string("cannot connect to the test server: ") +
                               PQerrorMessage(connection_.get()));
  }

  // Runs one statement with text parameters; answers the first column of every row.
  QStringList run(const QString& sql, const QStringList& params = {}) {
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;
    for (const QString& p : params) values.push_back(p.toUtf8());
    for (const QByteArray& v : values) pointers.push_back(v.constData());
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection_.get(), sql.toUtf8().constData(), static_cast<int>(pointers.size()),
                     nullptr, pointers.data(), nullptr, nullptr, 0),
        PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw std::runtime_error(sql.toStdString() + ": " + PQresultErrorMessage(result.get()));
    QStringList rows;
    for (int row = 0; row < PQntuples(result.get()); ++row)
      rows << QString::fromUtf8(PQgetvalue(result.get(), row, 0));
    return rows;
  }

private:
  std::unique_ptr<PGconn, void (*)(PGconn*)> connection_;
};

// Closes every connection to a database this process or a dead one left behind.
void disconnectAll(Maintenance& server, const QString& database) {
  db::ConnectionPool::instance().closeIdle(database);
  server.run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                            "WHERE datname = $1 AND pid <> pg_backend_pid()"),
             {database});
}

void build(Maintenance& server, const TemplateNames& names,
           const ScratchDatabase::TemplateBuild& fill) {
  const QString building = names.current + QStringLiteral("_b");
  server.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
  server.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(building));
  QString error;
  try {
    error = fill(serverConnectionString(building));
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  disconnectAll(server, building);
  if (!error.isEmpty()) {
    server.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    throw std::runtime_error("building template " + names.current.toStdString() + ": " +
                             error.toStdString());
  }
  // Templates of an older build of this binary are of no more use.
  const QStringList stale = server.run(
      QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, $1) "
                     "AND datname <> $2 AND datname <> $3"),
      {names.family + QLatin1Char('_'), names.current, building});
  for (const QString& old : stale)
    server.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(old));
  server.run(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, names.current));
}

}  // namespace

QString readyTemplate(const QString& key, const ScratchDatabase::TemplateBuild& fill) {
  const TemplateNames names = templateNames(key);
  Maintenance server;
  // Processes of one ctest run ask for the same template at once: one builds, the rest wait.
  // The lock goes with the connection.
  server.run(QStringLiteral("SELECT pg_advisory_lock(hashtext($1))::text"), {names.family});
  const bool ready =
      !server.run(QStringLiteral("SELECT datname FROM pg_database WHERE datname = $1"),
                  {names.current})
           .isEmpty();
  if (!ready) build(server, names, fill);
  return names.current;
}

}  // namespace testsupport
