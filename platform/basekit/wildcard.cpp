/*
 * Matches names against * and ? patterns by turning the pattern into a regular expression.
 */
#include "wildcard.h"
#include <QRegularExpression>

namespace basekit {

bool hasWildcards(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

bool wildcardMatch(const QString& pattern, const QString& name) {
  // As an expression "*.*" would demand a dot and miss README.
  if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) return true;
  QString expression;
  // Other characters are escaped, so "*.zav" becomes .*\.zav with a literal dot.
  for (const QChar c : pattern) {
    if (c == QLatin1Char('*'))
      expression += QLatin1String(".*");
    else if (c == QLatin1Char('?'))
      expression += QLatin1Char('.');
    else
      expression += QRegularExpression::escape(QString(c));
  }
  // Anchored to the whole name: "a.z" does not match "a.zip".
  const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
  return re.match(name).hasMatch();
}

}  // namespace basekit
