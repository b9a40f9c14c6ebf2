#include "column_lengths.h"
#include <algorithm>
#include <exception>
#include <map>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include "ConnectionPool.h"
#include "Recordset.h"
#include "Txt.h"
#include "letter_checks.h"
#include "letters.h"
#include "notice_line.h"

namespace {

// What a text column holds: code points (varchar(N)), or letters (a name column's check).
struct Length {
  int codePoints = 0;
  int letters = 0;
};
using Lengths = std::map<QString, Length>;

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
    for (; !rows.Eof(); rows.MoveNext()) lengths[rows.Fields(0).toText()].codePoints = rows.Fields(1).toInt();
    for (const auto& [column, letters] : basekit::letterLimits(*lease, table)) lengths[column].letters = letters;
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

Length lengthOf(const Lengths& lengths, const QString& column) {
  const auto found = lengths.find(column.toLower());
  return found == lengths.end() ? Length{} : found->second;
}

// Read once for all the boxes: a schema that cannot be read costs one try, not one a box.
void fitBoxes(const Lengths& lengths, const std::vector<std::pair<vorn::Txt*, const char*>>& boxes) {
  for (const auto& [box, column] : boxes) {
    const Length length = lengthOf(lengths, QString::fromLatin1(column));
    // A name column holds letters; any other counts code points, never fewer than the letters.
    const int most = length.letters > 0 ? length.letters : length.codePoints;
    if (most <= 0) continue;
    box->setColumnHoldsLetters(length.letters > 0);
    box->setColumnLength(length.letters > 0 ? 0 : length.codePoints);
    if (box->MaxLength() <= 0 || box->MaxLength() > most) box->setMaxLength(most);
  }
}

}  // namespace

int columnLength(const QString& cnnStr, const QString& table, const QString& column) {
  return lengthOf(tableLengths(cnnStr, table), column).codePoints;
}

void fitBoxesToColumns(const QString& cnnStr, const QString& table,
                       const std::vector<std::pair<vorn::Txt*, const char*>>& boxes) {
  fitBoxes(tableLengths(cnnStr, table), boxes);
}

void fitBoxesToDesign(const QString& createTable, const std::vector<basekit::LetterColumn>& letters,
                      const std::vector<std::pair<vorn::Txt*, const char*>>& boxes) {
  static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+varchar\s*\(\s*(\d+)\s*\))"),
                                         QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  Lengths lengths;
  for (auto match = column.globalMatch(createTable); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    lengths[found.captured(1).toLower()].codePoints = found.captured(2).toInt();
  }
  for (const basekit::LetterColumn& column : letters) lengths[column.column.toLower()].letters = column.letters;
  fitBoxes(lengths, boxes);
}

void fitTextAreaToColumn(const QString& cnnStr, const QString& table, QPlainTextEdit* area, const char* column) {
  const int length = columnLength(cnnStr, table, QString::fromLatin1(column));
  if (length <= 0) return;
  QObject::connect(area, &QPlainTextEdit::textChanged, area, [area, length] {
    const QString text = area->toPlainText();
    QTextCursor cursor = area->textCursor();
    // A text set by code leaves the cursor at the start: its end goes.
    const basekit::FittedText fitted = basekit::fittedBeforeCaret(text, cursor.position(), {0, length});
    if (fitted.text.size() == text.size()) return;
    // What goes is one run of the text: where the kept text first differs, as long as the difference.
    const auto differs = std::mismatch(text.begin(), text.end(), fitted.text.begin(), fitted.text.end());
    const int start = int(differs.first - text.begin());
    cursor.setPosition(start);
    cursor.setPosition(start + int(text.size() - fitted.text.size()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    basekit::showNotice(basekit::lettersKeptNotice(fitted.text));
  });
}
