// The redesign of a database through its upgrade copy: the new table designs are built in
// the schema zav_upt of the same database, then one transaction moves the old rows into
// them and puts them in place of the old tables.
#include <QStringList>
#include "Connection.h"
#include "ConnectionPool.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "clsDbServer.h"
#include "server_settings.h"

namespace {

// The SQLSTATE PostgreSQL reports when the lock_timeout set in copyAll runs out.
const QString LockNotAvailable = QStringLiteral("55P03");

// A column of the new design as the catalog describes it. The quoted name is pasted into SQL; the
// raw one is compared with the old table's names.
struct NewColumn {
  QString name;  // quoted
  QString rawName;
  bool needsFiller = false;  // NOT NULL, no default, not identity or generated
  QString category;          // pg_type.typcategory
  QString typeName;
};

// A value that satisfies NOT NULL for a column the old design did not have.
QString neutralValue(const NewColumn& column) {
  if (column.category == QLatin1String("N")) return QStringLiteral("0");
  if (column.category == QLatin1String("B")) return QStringLiteral("false");
  if (column.category == QLatin1String("S")) return QStringLiteral("' '");
  if (column.category == QLatin1String("D")) return QStringLiteral("'1900-01-01'");
  // bytea shares its category with unrelated types, so the type name has to decide.
  if (column.typeName == QLatin1String("bytea")) return QStringLiteral("'\\x'::bytea");
  return QStringLiteral("NULL");  // no neutral value: the insert names the column
}

// Reads the table's columns in the upgrade schema, in column order. to_regclass gives null for an
// unknown table, so the list is then empty and no error is raised.
QList<NewColumn> newColumns(db::Connection& connection, const QString& table) {
  db::Recordset rows = connection.execute(
      QStringLiteral(
          "SELECT quote_ident(a.attname), a.attname, "
          "a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = '', "
          "t.typcategory::text, t.typname::text, a.attgenerated <> '' "
          "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
          "WHERE a.attrelid = to_regclass(format('%I.%I', $1::text, $2::text)) "
          "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
      {db::Value::text(basekit::UpgradeSchema), db::Value::text(table)});
  QList<NewColumn> columns;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    if (rows.Fields(5).toBool()) continue;  // generated columns compute themselves
    columns.append({rows.Fields(0).toText(), rows.Fields(1).toText(), rows.Fields(2).toBool(),
                    rows.Fields(3).toText(), rows.Fields(4).toText()});
  }
  return columns;
}

// Generated columns are left out, so a plain new column of the same name is treated as one the old
// design lacked.
QStringList oldColumnNames(db::Connection& connection, const QString& table) {
  db::Recordset rows = connection.execute(
      QStringLiteral("SELECT attname FROM pg_attribute "
                     "WHERE attrelid = to_regclass(format('public.%I', $1::text)) "
                     "AND attnum > 0 AND NOT attisdropped AND attgenerated = ''"),
      {db::Value::text(table)});
  QStringList names;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) names << rows.Fields(0).toText();
  return names;
}

// Builds one INSERT from SELECT by matching column names exactly. Old columns without a namesake
// are not carried over; new ones that need no filler are left out, so the database supplies their
// default, null or identity value. With old columns id and name, and new ones id, name and a
// numeric NOT NULL rate without default, the SELECT list is id, name, 0.
void copyRows(db::Connection& connection, const QString& table, const QString& quoted) {
  const QStringList old = oldColumnNames(connection, table);
  QStringList targets, sources;
  for (const NewColumn& column : newColumns(connection, table)) {
    if (old.contains(column.rawName)) {
      targets << column.name;
      sources << column.name;
    } else if (column.needsFiller) {
      targets << column.name;
      sources << neutralValue(column);
    }
  }
  // An empty column list would not be valid SQL.
  if (targets.isEmpty()) return;
  // Without OVERRIDING SYSTEM VALUE PostgreSQL refuses explicit values for GENERATED ALWAYS
  // identity columns, and the old keys could not be kept.
  connection.execute(QStringLiteral("INSERT INTO %1.%2 (%3) OVERRIDING SYSTEM VALUE SELECT %4 FROM public.%2")
                         .arg(basekit::UpgradeSchema, quoted, targets.join(QStringLiteral(", ")),
                              sources.join(QStringLiteral(", "))));
}

// Continues every identity sequence of the table past its largest copied key.
void continueIdentities(db::Connection& connection, const QString& table, const QString& quoted) {
  // Inserting explicit keys does not advance a sequence, so without this step new rows could be
  // given keys already in use.
  db::Recordset identities = connection.execute(
      QStringLiteral("SELECT pg_get_serial_sequence(format('%I.%I', $1::text, $2::text), attname), "
                     "quote_ident(attname) FROM pg_attribute "
                     "WHERE attrelid = to_regclass(format('%I.%I', $1::text, $2::text)) "
                     "AND attidentity <> '' AND NOT attisdropped"),
      {db::Value::text(basekit::UpgradeSchema), db::Value::text(table)});
  for (identities.MoveFirst(); !identities.Eof(); identities.MoveNext()) {
    // The third argument of setval tells whether the value is already used. With a largest key of
    // 57 it is true and the next key is 58; in an empty table the sequence goes to its start
    // value, unused, so the first key is that start.
    const QString sql =
        QStringLiteral("SELECT setval($1::regclass, COALESCE(m.top, s.seqstart), m.top IS NOT NULL) "
                       "FROM (SELECT max(") +
        identities.Fields(1).toText() + QStringLiteral(")::bigint AS top FROM ") + basekit::UpgradeSchema +
        QLatin1Char('.') + quoted +
        QStringLiteral(") m, pg_sequence s WHERE s.seqrelid = $1::regclass");
    connection.execute(sql, {db::Value::text(identities.Fields(0).toText())});
  }
}

// A table of the new design; hasOld tells whether public has a table of the same name to copy from
// and to lock.
struct CopyTable {
  QString name;
  QString quoted;
  bool hasOld = false;
};

// The upgrade schema decides the list: a table found only in public is not in it. Relkinds r and p
// are ordinary and partitioned tables, so a view of the same name in public does not count as old.
QList<CopyTable> tablesToCopy(db::Connection& connection) {
  db::Recordset rows = connection.execute(
      QStringLiteral("SELECT u.relname::text, quote_ident(u.relname), p.oid IS NOT NULL "
                     "FROM pg_class u JOIN pg_namespace un ON un.oid = u.relnamespace "
                     "LEFT JOIN (pg_class p JOIN pg_namespace pn ON pn.oid = p.relnamespace "
                     "AND pn.nspname = 'public') ON p.relname = u.relname AND p.relkind IN ('r', 'p') "
                     "WHERE un.nspname = $1 AND u.relkind IN ('r', 'p') ORDER BY u.relname"),
      {db::Value::text(basekit::UpgradeSchema)});
  QList<CopyTable> tables;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
    tables.append({rows.Fields(0).toText(), rows.Fields(1).toText(), rows.Fields(2).toBool()});
  return tables;
}

// Locks the old tables being replaced, so no other session writes rows the copy would miss.
void lockOldTables(db::Connection& connection, const QList<CopyTable>& tables) {
  QStringList names;
  for (const CopyTable& table : tables)
    if (table.hasOld) names << QStringLiteral("public.") + table.quoted;
  // LOCK TABLE needs at least one name.
  if (names.isEmpty()) return;
  try {
    connection.execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(names.join(QStringLiteral(", "))));
  } catch (const db::DbError& e) {
    // Only a lock wait that ran out means the company is in use; other database errors go on
    // unchanged.
    if (e.sqlState() == LockNotAvailable) throw basekit::Error(QStringLiteral("Company is in use by another user.."));
    throw;
  }
}

// Needs an open transaction: the locks and the SET LOCAL last only until it ends, and a rollback
// undoes the copies, drops and moves together.
void copyAll(db::Connection& connection, const QList<CopyTable>& tables,
             const clsDbServer::ProgressSink& progress) {
  // Bounds each wait for a lock. LOCAL keeps the setting from staying on the pooled connection
  // afterwards.
  connection.execute(QStringLiteral("SET LOCAL lock_timeout = '30s'"));
  lockOldTables(connection, tables);
  for (const CopyTable& table : tables) {
    if (progress) progress(QStringLiteral("Copying %1..").arg(table.name));
    try {
      if (table.hasOld) copyRows(connection, table.name, table.quoted);
      // Outside the hasOld test, so the sequences of tables new to the design are set as well.
      continueIdentities(connection, table.name, table.quoted);
    } catch (const db::DbError& e) {
      // Adds the table's name and changes the type, so CopyDatabase handles it in its second
      // catch.
      throw basekit::Error(table.name + QStringLiteral(": ") + e.message());
    }
  }
  // Starts after every table is copied, as CASCADE also removes what depends on a dropped table,
  // such as foreign keys and views. Each drop comes before its move because SET SCHEMA fails while
  // the name is taken in public.
  for (const CopyTable& table : tables) {
    connection.execute(QStringLiteral("DROP TABLE IF EXISTS public.%1 CASCADE").arg(table.quoted));
    connection.execute(QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA public").arg(basekit::UpgradeSchema, table.quoted));
  }
}

}  // namespace

// Returns true or throws, never false. On success the new tables already stand in public, and
// their names are kept for SwapUpgradeCopy.
bool clsDbServer::CopyDatabase(const QString& database, const QString& upgradeCopy,
                               const ProgressSink& progress) {
  const basekit::DatabaseName base = basekit::mapDatabaseName(database);
  const basekit::DatabaseName copy = basekit::mapDatabaseName(upgradeCopy);
  // The first name must be a plain database and the second its upgrade copy, both mapping to the
  // same real database.
  if (!base.valid || base.upgradeCopy || !copy.upgradeCopy || copy.real != base.real)
    throw basekit::Error(QStringLiteral("%1 is not the upgrade copy of %2..").arg(upgradeCopy, database));

  db::Lease lease = db::ConnectionPool::instance().acquire(ConnectionString(base.real));
  db::Connection& connection = *lease;
  QStringList moved;
  try {
    // With a scope already open no guard is made and nothing is committed here; the outcome rests
    // with that scope.
    if (lease.inScope()) {
      const auto tables = tablesToCopy(connection);
      copyAll(connection, tables, progress);
      for (const auto& table : tables) moved << table.quoted;
    } else {
      db::TransactionGuard guard(connection);
      const auto tables = tablesToCopy(connection);
      copyAll(connection, tables, progress);
      guard.commit();
      for (const auto& table : tables) moved << table.quoted;
    }
  } catch (const db::DbError& e) {
    // The scope is marked before the rethrow, so it knows of the failure even if a caller swallows
    // the exception.
    if (lease.inScope()) lease.scope()->markFailed(e);
    throw;
  } catch (const basekit::Error& e) {
    // markFailed is given a DbError, so the message is wrapped in one.
    if (lease.inScope()) lease.scope()->markFailed(db::DbError(e.text()));
    throw;
  }
  // Reached only when nothing was thrown. The key is the real name, which SwapUpgradeCopy also
  // looks up; a repeated copy replaces the list.
  completedCopies_[base.real] = moved;
  return true;
}

// Moves no tables, since CopyDatabase has done that: it uses up the record of the finished copy
// and refreshes the planner's statistics. It needs a completed CopyDatabase for the same database,
// and a second call without a new copy throws. ok turns true only at the end, so it stays false
// after an exception.
void clsDbServer::SwapUpgradeCopy(const QString& database, bool* ok) {
  if (ok) *ok = false;
  const basekit::DatabaseName base = basekit::mapDatabaseName(database);
  const auto copy = completedCopies_.find(base.real);
  if (copy == completedCopies_.end())
    throw basekit::Error(QStringLiteral("No completed upgrade copy of %1..").arg(database));
  // Taken out before erase makes the iterator invalid.
  const QStringList tables = copy->second;
  completedCopies_.erase(copy);
  QStringList qualified;
  for (const QString& table : tables) qualified << QStringLiteral("public.") + table;
  // ANALYZE without table names would go through the whole database, so an empty list skips it.
  if (!qualified.isEmpty())
    Execute(QStringLiteral("ANALYZE ") + qualified.join(QStringLiteral(", ")), ConnectionString(base.real), false);
  if (ok) *ok = true;
}
