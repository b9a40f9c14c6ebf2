#include "GeneralSchemaDatabase.h"

#include <QFile>
#include "Connection.h"
#include "clsGenTableCreate.h"

namespace schematest {

namespace {

// The general part as company creation lays it down, with the neighbours' stand-ins;
// answers the first error, or nothing.
QString buildGeneralPart(const QString& cnn, bool withDefaultRows) {
  clsGenTableCreate builder;
  const bool built = builder.CreateTBL(cnn) && builder.CreateVI(cnn) && builder.CreateUDF(cnn) &&
                     builder.CreateSTP(cnn) && builder.CreateIDX(cnn);
  if (!built) return builder.ErrorText();
  QFile neighbours(QStringLiteral(":/schematest/neighbour_tables.sql"));
  if (!neighbours.open(QIODevice::ReadOnly)) return QStringLiteral("missing neighbour_tables.sql");
  db::Connection connection;
  connection.open(cnn);
  connection.executeScript(QString::fromUtf8(neighbours.readAll()));
  if (withDefaultRows && !builder.AddDefaultData(cnn)) return builder.ErrorText();
  return {};
}

}  // namespace

// Built once per test binary and kind, then copied for every test.
GeneralSchemaDatabase::GeneralSchemaDatabase(bool withDefaultRows)
    : ScratchDatabase(withDefaultRows ? QStringLiteral("general_defaults") : QStringLiteral("general"),
                      [withDefaultRows](const QString& cnn) {
                        return buildGeneralPart(cnn, withDefaultRows);
                      }) {}

int GeneralSchemaDatabase::count(const QString& table) const {
  return query(QStringLiteral("SELECT count(*) FROM ") + table).cell(0, 0).toInt();
}

}  // namespace schematest
