#pragma once
// A parsed libpq keyword/value connection string.
#include <QMap>
#include <QString>

namespace db {

struct ConnectionString {
  QMap<QString, QString> values;  // keyword -> value, unquoted

  static ConnectionString parse(const QString& text);  // throws DbError when malformed
  QString toString() const;                             // every value single-quoted, escaped
  QString value(const QString& key) const { return values.value(key); }

  // The database a string reaches: host, port, user and database name, with the
  // environment's defaults filled in. Two strings with the same key reach the same database.
  QString databaseKey() const;
  QString databaseName() const;
  // The search_path asked for through options='-c search_path=...', empty when none.
  QString searchPath() const;
};

}  // namespace db
