/*
 * Walks SQL text once from left to right and cuts it at top-level semicolons. A quoted, commented
 * or dollar-quoted stretch is copied whole into the current statement, so a semicolon inside it is
 * not seen as a separator. A stretch that is not closed runs to the end of the text.
 */
#include "sql_script.h"
#include <QRegularExpression>

namespace basekit {

QStringList splitStatements(const QString& sql) {
  static const QRegularExpression dollarTag(QStringLiteral("^\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
  QStringList statements;
  QString current;
  const int n = sql.size();
  int i = 0;
  // Each call passes an end beyond i, which is what keeps the main loop moving forward.
  auto copyUntil = [&](int end) {
    current += sql.mid(i, end - i);
    i = end;
  };
  while (i < n) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      int j = i + 1;
      while (j < n) {
        if (sql.at(j) == c) {
          if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }  // doubled quote
          break;
        }
        ++j;
      }
      copyUntil(std::min(j + 1, n));
    } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
      // The newline is left for the next pass, so it stays in the statement and still ends the
      // comment there.
      const int end = sql.indexOf(QLatin1Char('\n'), i);
      copyUntil(end < 0 ? n : end);
    } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      copyUntil(end < 0 ? n : end + 2);
    } else if (c == QLatin1Char('$')) {
      // A tag cannot begin with a digit, so the dollar of a parameter such as $1 is copied as a
      // plain character.
      const auto match = dollarTag.match(QStringView(sql).mid(i));
      if (!match.hasMatch()) {
        copyUntil(i + 1);
        continue;
      }
      const QString tag = match.captured(0);
      // Only the same tag closes the body: after $a$ an inner $$ is ordinary text.
      const int end = sql.indexOf(tag, i + tag.size());
      copyUntil(end < 0 ? n : end + tag.size());
    } else if (c == QLatin1Char(';')) {
      if (!current.trimmed().isEmpty()) statements << current.trimmed();
      current.clear();
      ++i;
    } else {
      copyUntil(i + 1);
    }
  }
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

}  // namespace basekit
