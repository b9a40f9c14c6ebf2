/*
 * Turns a typed position into whole-number text and joins the parties' positions into one text for
 * the database.
 */
#include "party_order_rules.h"
#include <cmath>
#include <limits>

std::optional<QString> newIndexText(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return QString();
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  // "2.5" and "-2.5" both give "2", while "0.5" rounds to 0 and so gives an empty text.
  const double rounded = std::nearbyint(std::fabs(value));  // the default mode: halves to even
  if (rounded > std::numeric_limits<qint32>::max()) return std::nullopt;
  if (rounded == 0) return QString();
  return QString::number(static_cast<qint64>(rounded));
}

QString partyDataText(const std::vector<PartyPosition>& rows) {
  QString text = QStringLiteral("<ROOT> \r\n");
  for (const PartyPosition& row : rows)
    text += QStringLiteral("<ROW PartySno = \"%1\" IndexPos = \"%2\">\r\n</ROW>\r\n").arg(row.partySno, row.indexPos);
  return text + QStringLiteral("</ROOT>");
}
