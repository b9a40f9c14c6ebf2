/*
 * Lets rows read by a query be changed in place and written back to the one table they came from.
 * sourceTableOf decides from the result's column metadata whether there is such a table; without
 * one, SetValue, AddNew and Update throw. SetValue gathers either a change of the current row,
 * keeping a snapshot of it in original_, or the values of a new row in adding_, and Update turns
 * whichever is pending into SQL. Both writes run through inTransaction and clear their pending
 * state once it returns.
 */
#include "editable_recordset.h"
#include <set>
#include <QStringList>
#include "Connection.h"
#include "ConnectionPool.h"
#include "TransactionScope.h"
#include "basekit_error.h"

namespace basekit {
namespace {

const QString CannotLocate = QStringLiteral("Row cannot be located for updating..");

// The server's text form of a value (null stays null), bound untyped so the server reads it
// as the column's own type.
db::Value bound(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return db::Value::null();
  if (value.canConvert<core::Money>() && value.typeId() == qMetaTypeId<core::Money>())
    return db::Value::text(value.value<core::Money>().toText4());
  switch (value.typeId()) {
    case QMetaType::Bool: return db::Value::text(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case QMetaType::QByteArray:
      return db::Value::text(QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex()));
    // Seventeen significant digits bring a double back from its text unchanged; the default of six
    // would send 1234567.5 as 1.23457e+06.
    case QMetaType::Double: return db::Value::text(QString::number(value.toDouble(), 'g', 17));
    default: return db::Value::text(value.toString());
  }
}

// Compares the form that would be sent, so the integer 5 equals the text "5", and a null never
// equals a non-null.
bool sameValue(const QVariant& a, const QVariant& b) {
  const db::Value x = bound(a), y = bound(b);
  return x.isNull() == y.isNull() && x.wireText() == y.wireText();
}

// Runs work in the open scope of the database, or in a transaction of its own.
template <typename Work>
void inTransaction(const QString& connectionString, Work&& work) {
  db::Lease lease = db::ConnectionPool::instance().acquire(connectionString);
  try {
    // In an open scope the work joins that scope's transaction, so nothing is committed here.
    if (lease.inScope()) {
      work(*lease);
      return;
    }
    db::TransactionGuard guard(*lease);
    work(*lease);
    guard.commit();
  } catch (const db::DbError& e) {
    if (lease.inScope()) lease.scope()->markFailed(e);
    throw;
  }
}

}  // namespace

EditableRecordset::EditableRecordset(db::Recordset rows, QString connectionString,
                                     std::optional<SourceTable> source)
    : db::Recordset(std::move(rows)), connectionString_(std::move(connectionString)),
      source_(std::move(source)) {}

void EditableRecordset::requireEditable() const {
  if (!source_) throw Error(QStringLiteral("The recordset cannot be updated.."));
}

void EditableRecordset::SetValue(const QString& field, const QVariant& value) {
  requireEditable();
  const int column = fieldIndex(Fields(field).name());  // throws for an unknown field
  if (adding_) {
    (*adding_)[column] = value;
    return;
  }
  // The first change copies the whole row, not just this field, because updateRow finds the row
  // again by all the values read.
  if (!original_) {
    std::vector<QVariant> row;
    for (int i = 0; i < fieldCount(); ++i) row.push_back(Fields(i).value());
    original_ = std::move(row);
    editedPosition_ = AbsolutePosition();
  } else if (AbsolutePosition() != editedPosition_) {
    throw Error(QStringLiteral("Update the changed row first.."));
  }
  db::Recordset::setValue(field, value);
}

void EditableRecordset::AddNew() {
  requireEditable();
  // Undoing a pending change first keeps original_ and adding_ from being set together.
  CancelUpdate();
  adding_.emplace();
}

void EditableRecordset::CancelUpdate() {
  if (original_ && AbsolutePosition() == editedPosition_)
    for (int i = 0; i < fieldCount(); ++i) db::Recordset::setValue(fieldInfo(i).name, (*original_)[static_cast<size_t>(i)]);
  original_.reset();
  adding_.reset();
}

void EditableRecordset::Update() {
  requireEditable();
  if (adding_)
    insertRow();
  else if (original_)
    updateRow();
}

// Builds two parameter lists, each numbered from $1: params has the old value of each field for
// the search, changes has the new values for the write. With fields a, b and c of which b and c
// changed, the search uses $1 to $3, the assignments $1 and $2, and the ctid becomes $3.
void EditableRecordset::updateRow() {
  const SourceTable& table = *source_;
  db::Params params;
  QStringList conditions;
  for (int i = 0; i < fieldCount(); ++i) {
    params.push_back(bound((*original_)[static_cast<size_t>(i)]));
    // Lets a null that was read match a null in the table; with = the comparison would give null
    // and the row would not be found.
    conditions << QStringLiteral("%1 IS NOT DISTINCT FROM $%2").arg(table.columns[static_cast<size_t>(i)]).arg(params.size());
  }
  db::Params changes;
  QStringList assignments;
  for (int i = 0; i < fieldCount(); ++i) {
    const QVariant now = Fields(i).value();
    if (sameValue(now, (*original_)[static_cast<size_t>(i)])) continue;
    changes.push_back(bound(now));
    assignments << QStringLiteral("%1 = $%2").arg(table.columns[static_cast<size_t>(i)]).arg(changes.size());
  }
  if (assignments.isEmpty()) {
    original_.reset();
    return;
  }
  inTransaction(connectionString_, [&](db::Connection& connection) {
    // Two rows are enough to tell a unique match from an ambiguous one. FOR UPDATE locks the row
    // until the transaction ends, so its ctid still holds when the UPDATE below runs.
    db::Recordset found = connection.executeUntyped(
        QStringLiteral("SELECT ctid::text FROM %1 WHERE %2 LIMIT 2 FOR UPDATE")
            .arg(table.qualifiedName, conditions.join(QStringLiteral(" AND "))),
        params);
    // Another session changed or deleted the row, or the columns read cannot tell it apart.
    if (found.RecordCount() == 0 || (found.RecordCount() > 1 && !table.wholeRow)) throw Error(CannotLocate);
    found.MoveFirst();
    changes.push_back(db::Value::text(found.Fields(0).toText()));
    connection.executeUntyped(QStringLiteral("UPDATE %1 SET %2 WHERE ctid = $%3::tid")
                                  .arg(table.qualifiedName, assignments.join(QStringLiteral(", ")))
                                  .arg(changes.size()),
                              changes);
  });
  // An exception above skips this, so after a failure the change can still be cancelled or tried
  // again.
  original_.reset();
}

void EditableRecordset::insertRow() {
  const SourceTable& table = *source_;
  QStringList columns, placeholders, returning;
  db::Params params;
  // Fields never set are left out, so the table's defaults fill them; a field set to null is sent
  // as an explicit null.
  for (const auto& [column, value] : *adding_) {
    params.push_back(bound(value));
    columns << table.columns[static_cast<size_t>(column)];
    placeholders << QStringLiteral("$%1").arg(params.size());
  }
  // Field order makes the stored row, defaults included, line up with the fields when appendRow
  // takes it.
  for (const QString& column : table.columns) returning << column;
  const QString values = columns.isEmpty()
                             ? QStringLiteral("DEFAULT VALUES")
                             : QStringLiteral("(%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")),
                                                                      placeholders.join(QStringLiteral(", ")));
  std::vector<QVariant> inserted;
  inTransaction(connectionString_, [&](db::Connection& connection) {
    db::Recordset row = connection.executeUntyped(
        QStringLiteral("INSERT INTO %1 %2 RETURNING %3").arg(table.qualifiedName, values, returning.join(QStringLiteral(", "))),
        params);
    row.MoveFirst();
    for (int i = 0; i < row.fieldCount(); ++i) inserted.push_back(row.Fields(i).value());
  });
  adding_.reset();
  appendRow(std::move(inserted));
  MoveLast();
}

std::optional<EditableRecordset::SourceTable> sourceTableOf(db::Connection& connection,
                                                            const db::Recordset& rows) {
  if (rows.fieldCount() == 0) return std::nullopt;
  // A field with no table or no ordinary column behind it, such as an expression, makes the whole
  // recordset read-only, as does a second table.
  const unsigned table = rows.fieldInfo(0).tableOid;
  for (int i = 0; i < rows.fieldCount(); ++i)
    if (table == 0 || rows.fieldInfo(i).tableOid != table || rows.fieldInfo(i).tableColumn <= 0)
      return std::nullopt;

  const db::Params oid{db::Value::text(QString::number(table))};
  db::Recordset name = connection.execute(
      QStringLiteral("SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c "
                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE c.oid = $1::oid AND c.relkind IN ('r', 'p')"),
      oid);
  if (name.RecordCount() != 1) return std::nullopt;
  name.MoveFirst();
  EditableRecordset::SourceTable source;
  source.qualifiedName = name.Fields(0).toText();

  db::Recordset attributes = connection.execute(
      QStringLiteral("SELECT attnum, quote_ident(attname) FROM pg_attribute "
                     "WHERE attrelid = $1::oid AND attnum > 0 AND NOT attisdropped"),
      oid);
  std::map<int, QString> columnByNumber;
  for (attributes.MoveFirst(); !attributes.Eof(); attributes.MoveNext())
    columnByNumber[attributes.Fields(0).toInt()] = attributes.Fields(1).toText();
  std::set<int> read;
  for (int i = 0; i < rows.fieldCount(); ++i) {
    const int number = rows.fieldInfo(i).tableColumn;
    if (!columnByNumber.count(number)) return std::nullopt;
    source.columns.push_back(columnByNumber[number]);
    read.insert(number);
  }
  // A column selected twice counts once: for a table of three columns, the fields a, b, a give 2,
  // not a whole row. With the whole row read, several matches are equal in every column, so
  // updateRow may take the first.
  source.wholeRow = read.size() == columnByNumber.size();
  return source;
}

}  // namespace basekit
