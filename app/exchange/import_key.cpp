/*
 * Recognises records that an earlier run already stored. The caller builds the keys, numbers equal
 * ones with numberOccurrences, asks the database which are stored, and saves the keys of what it
 * took. Both database calls send the tracked keys as one JSON text, and with no tracked key
 * neither goes to the database.
 */
#include "import_key.h"
#include <algorithm>
#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "CallState.h"
#include "DbError.h"
#include "globals.h"

namespace exchange {

namespace {

// A control character between the fields keeps their borders apart: "12","3" and "1","23" would
// otherwise join to the same text and digest.
const QChar FieldSeparator(0x1F);

// Leaves out occurrence and masSno, so records that differ in nothing else share one counter in
// numberOccurrences.
QString keyText(const ImportKey& key) {
  return QStringList{key.source, key.origin, key.number, QString::number(key.date), key.digest}.join(FieldSeparator);
}

// The tracked keys as the key procedures read them.
QString keysJson(const std::vector<ImportKey>& keys) {
  QJsonArray array;
  for (size_t i = 0; i < keys.size(); ++i) {
    const ImportKey& key = keys[i];
    if (!key.tracked()) continue;
    // "i" is the position in the whole vector, untracked keys counted too, so the positions that
    // come back index the caller's own list.
    array.append(QJsonObject{{QStringLiteral("i"), static_cast<int>(i)},
                             {QStringLiteral("s"), key.source},
                             {QStringLiteral("o"), key.origin},
                             {QStringLiteral("n"), key.number},
                             {QStringLiteral("d"), static_cast<int>(key.date)},
                             {QStringLiteral("h"), key.digest},
                             {QStringLiteral("c"), key.occurrence},
                             {QStringLiteral("m"), key.masSno}});
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

bool anyTracked(const std::vector<ImportKey>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const ImportKey& key) { return key.tracked(); });
}

}  // namespace

QString importDigest(const QStringList& fields) {
  return QString::fromLatin1(
      QCryptographicHash::hash(fields.join(FieldSeparator).toUtf8(), QCryptographicHash::Sha256).toHex());
}

void numberOccurrences(std::vector<ImportKey>& keys) {
  QHash<QString, int> seen;
  // The counter starts at 0 and is raised before use: three equal keys get 1, 2 and 3.
  for (ImportKey& key : keys)
    if (key.tracked()) key.occurrence = ++seen[keyText(key)];
}

QSet<int> storedImportKeys(const std::vector<ImportKey>& keys) {
  // With anyDate false, a key found only under another date does not count as stored here.
  const QHash<int, StoredKey> dates = storedImportKeyDates(keys, false);
  return QSet<int>(dates.keyBegin(), dates.keyEnd());
}

QHash<int, StoredKey> storedImportKeyDates(const std::vector<ImportKey>& keys, bool anyDate) {
  QHash<int, StoredKey> stored;
  if (!anyTracked(keys)) return stored;
  db::CallState call;
  const auto rows = call.rows(gCnnStr, QStringLiteral("Udf_ColImportKeysStored"),
                              {db::Value::text(keysJson(keys)), db::Value::boolean(anyDate)});
  // A failed query must not look like an empty answer, or the caller would store the same records
  // again.
  if (!rows) throw db::DbError(call.SQLError());
  // Columns by position: the key's index from "i", the date it is stored under, the receipt's
  // number.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    stored.insert(rows->Fields(0).toInt(), {rows->Fields(1).toInt(), rows->Fields(2).toInt()});
  return stored;
}

QString storeImportKeys(const std::vector<ImportKey>& keys) {
  if (!anyTracked(keys)) return QString();
  db::CallState call;
  if (call.value(gCnnStr, QStringLiteral("Stp_ColImportKeyInsert"), {db::Value::text(keysJson(keys))}) != 0)
    return QString();
  // An empty return means success, so a zero result without an error text still needs words of its
  // own.
  return call.SQLError().isEmpty() ? QStringLiteral("The import keys were not stored..") : call.SQLError();
}

}  // namespace exchange
