/*
 * Writes one list of sort keys in two notations, one for the program's own sort and one for the
 * server's ORDER BY.
 */
#include "report_order.h"
#include <QStringList>

namespace loanreports {

QString clientSort(const std::vector<SortKey>& keys) {
  QStringList terms;
  for (const SortKey& key : keys)
    terms << QLatin1String(key.column) + (key.descending ? QStringLiteral(" DESC") : QString());
  return terms.join(u',');
}

QString serverOrderBy(const std::vector<SortKey>& keys) {
  QStringList terms;
  for (const SortKey& key : keys) {
    QString term = QLatin1String(key.column);
    if (key.text) term += QStringLiteral(" COLLATE \"und-x-icu\"");
    // PostgreSQL by itself puts nulls last going up and first going down, the reverse of the
    // program's sort, so each term states their place.
    terms << term + (key.descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
  }
  return terms.join(QStringLiteral(", "));
}

}  // namespace loanreports
