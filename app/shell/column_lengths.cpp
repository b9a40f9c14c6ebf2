#include "column_lengths.h"
#include <exception>
#include <map>
#include <QPlainTextEdit>
#include <QTextCursor>
#include "ConnectionPool.h"
#include "Recordset.h"
#include "Txt.h"

namespace {

using Lengths = std::map<QString, int>;

// The text columns of one table with their limits, by lower-case name; empty when unreadable.
Lengths readLengths(const QString& cnnStr, const QString& table) {
  Lengths lengths;
  try {
    db::Lease lease = db::ConnectionPool::instance().acquire(cnnStr);
    db::Recordset rows = lease->execute(
        QStringLiteral("SELECT lower(column_name::text), character_maximum_length::integer "
                       "FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND table_name = lower($1) AND character_maximum_length IS NOT NULL"),
        {db::Value::text(table)});
    for (; !rows.Eof(); rows.MoveNext()) lengths[rows.Fields(0).toText()] = rows.Fields(1).toInt();
  } catch (const std::exception&) {
    // Unknown limits leave the boxes as they are; the server still refuses a text too long.
    return {};
  }
  return lengths;
}

const Lengths& tableLengths(const QString& cnnStr, const QString& table) {
  static std::map<QString, Lengths> known;
  const QString key = cnnStr + QLatin1Char('\n') + table.toLower();
  auto found = known.find(key);
  if (found != known.end()) return found->second;
  Lengths lengths = readLengths(cnnStr, table);
  // An unreadable schema is asked again next time.
  if (lengths.empty()) {
    static const Lengths none;
    return none;
  }
  return known.emplace(key, std::move(lengths)).first->second;
}

}  // namespace

int columnLength(const QString& cnnStr, const QString& table, const QString& column) {
  const Lengths& lengths = tableLengths(cnnStr, table);
  const auto found = lengths.find(column.toLower());
  return found == lengths.end() ? 0 : found->second;
}

void fitBoxesToColumns(const QString& cnnStr, const QString& table,
                       const std::vector<std::pair<vorn::Txt*, const char*>>& boxes) {
  for (const auto& [box, column] : boxes) {
    const int length = columnLength(cnnStr, table, QString::fromLatin1(column));
    if (length > 0 && (box->MaxLength() <= 0 || box->MaxLength() > length)) box->setMaxLength(length);
  }
}

void fitTextAreaToColumn(const QString& cnnStr, const QString& table, QPlainTextEdit* area, const char* column) {
  const int length = columnLength(cnnStr, table, QString::fromLatin1(column));
  if (length <= 0) return;
  QObject::connect(area, &QPlainTextEdit::textChanged, area, [area, length] {
    const int excess = static_cast<int>(area->toPlainText().size()) - length;
    if (excess <= 0) return;
    QTextCursor cursor = area->textCursor();
    // A text set by code leaves the cursor at the start: its end goes.
    if (cursor.position() < excess) cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
  });
}
