/*
 * Remakes stored match keys in two passes per column. The first is an UPDATE worked out in SQL for
 * the names Udf_MTrim can key; the second takes the names for which it gives NULL, keys them with
 * clsUtility::KeyText and sends them back as one JSON parameter. Both passes cut the key to the
 * same width, so they must go on sharing widthOf.
 */
#include "match_key_upgrade.h"
#include <QJsonDocument>
#include <QJsonObject>
#include "clsDbServer.h"
#include "clsUtility.h"

namespace company {
namespace {

// The key column's width, in SQL.
QString widthOf(const MatchKeyColumn& c) {
  // The width is 500 when the column is not found or has no declared length. The lookup uses
  // lower() because PostgreSQL keeps unquoted names in lower case.
  return QStringLiteral("(SELECT coalesce(max(character_maximum_length), 500) FROM information_schema.columns "
                        "WHERE table_schema = current_schema() AND table_name = lower('%1') AND column_name = lower('%2'))")
      .arg(QLatin1String(c.table), QLatin1String(c.key));
}

void recomputeByTheServer(const QString& cnn, const MatchKeyColumn& c) {
  const QString fresh = QStringLiteral("left(Udf_MTrim(%1), %2)").arg(QLatin1String(c.name), widthOf(c));
  // IS DISTINCT FROM also picks up a key that is still NULL, which a plain <> would pass over.
  clsDbServer::shared().Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE (%4) AND Udf_MTrim(%5) IS NOT NULL "
                                               "AND %2 IS DISTINCT FROM %3")
                                    .arg(QLatin1String(c.table), QLatin1String(c.key), fresh, QLatin1String(c.rows),
                                         QLatin1String(c.name)),
                                cnn, true);
}

// The names the server has no key for, keyed by the program and written in one statement.
void recomputeByTheProgram(const QString& cnn, const MatchKeyColumn& c) {
  clsDbServer& server = clsDbServer::shared();
  const auto names = server.OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE (%3) AND Udf_MTrim(%1) IS NULL")
                                              .arg(QLatin1String(c.name), QLatin1String(c.table), QLatin1String(c.rows)),
                                          cnn);
  QJsonObject keys;
  for (names->MoveFirst(); !names->Eof(); names->MoveNext()) {
    const QString name = names->Fields(0).toText();
    keys.insert(name, clsUtility::KeyText(name));
  }
  // With no such names the UPDATE would match nothing, so it is not sent.
  if (keys.isEmpty()) return;
  const QString fresh = QStringLiteral("left(k.k_key, %1)").arg(widthOf(c));
  // The JSON object becomes a two-column table k, joined on the exact stored name, so one
  // statement covers any number of names.
  server.Execute(QStringLiteral("UPDATE %1 SET %2 = %3 FROM jsonb_each_text($1::jsonb) AS k(k_name, k_key) "
                                "WHERE (%4) AND %5 = k.k_name AND %2 IS DISTINCT FROM %3")
                     .arg(QLatin1String(c.table), QLatin1String(c.key), fresh, QLatin1String(c.rows),
                          QLatin1String(c.name)),
                 cnn, true, {db::Value::text(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)))});
}

}  // namespace

void recomputeMatchKeys(const QString& cnn, std::initializer_list<MatchKeyColumn> columns) {
  for (const MatchKeyColumn& c : columns) {
    recomputeByTheServer(cnn, c);
    recomputeByTheProgram(cnn, c);
  }
}

}  // namespace company
