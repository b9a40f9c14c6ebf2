/*
 * Finds which incoming lines pair with collections already stored, then words the question whether
 * to skip them. The lines travel to the database as one JSON array in a single call, and the
 * pairing itself is done there.
 */
#include "stored_collections.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "CallState.h"
#include "DbError.h"
#include "clsUtility.h"
#include "globals.h"
#include "message_service.h"

namespace exchange {

namespace {
// A box lists this many lines; the rest are counted.
constexpr int ListedLines = 20;
}  // namespace

QHash<int, int> matchingStoredCollections(const std::vector<CollectionLine>& lines, int exceptMasSno) {
  QHash<int, int> matching;
  QJsonArray array;
  bool anyCandidate = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CollectionLine& line = lines[i];
    if (line.loanSno == 0) continue;
    // Lines known as stored are sent too, but when there are no others the database is not asked.
    anyCandidate = anyCandidate || !line.knownStored;
    array.append(QJsonObject{{QStringLiteral("i"), static_cast<int>(i)},
                             {QStringLiteral("l"), line.loanSno},
                             {QStringLiteral("d"), static_cast<int>(line.date)},
                             {QStringLiteral("t"), line.total.toText4()},
                             {QStringLiteral("k"), line.knownStored}});
  }
  if (!anyCandidate) return matching;
  db::CallState call;
  const auto rows = call.rows(gCnnStr, QStringLiteral("Udf_ColStoredCollections"),
                              {db::Value::text(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))),
                               db::Value::integer(exceptMasSno)});
  if (!rows) throw db::DbError(call.SQLError());
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) matching.insert(rows->Fields(0).toInt(), rows->Fields(1).toInt());
  return matching;
}

bool skipMatchingLines(const QStringList& described) {
  QString text = QStringLiteral("%1 Lines match Collections already stored.. Skip them?").arg(described.size());
  for (qsizetype i = 0; i < described.size() && i < ListedLines; ++i) text += QStringLiteral("\r\n") + described[i];
  // With 23 lines, 20 are listed and the last row says "... and 3 more".
  if (described.size() > ListedLines)
    text += QStringLiteral("\r\n... and %1 more").arg(described.size() - ListedLines);
  return clsUtility::ShowMessage(text, basekit::KindYesNo);
}

}  // namespace exchange
