#include "figure_text.h"

#include <algorithm>
#include <QRegularExpression>

namespace vorn {

qsizetype trailingFigureStart(QStringView text) {
  // Digits (grouped or not) with decimals, or with a Dr or Cr after them; a name ending in a
  // number ("Saroja A 3") is no figure.
  static const QRegularExpression figure(
      QStringLiteral("(?:^|[\\s(:=-])(-?\\d[\\d,]*(?:\\.\\d+ ?(?:Dr|Cr)?|(?:\\.\\d+)? (?:Dr|Cr)))$"));
  const QRegularExpressionMatch match = figure.match(text);
  if (!match.hasMatch()) return -1;
  qsizetype start = match.capturedStart(1);
  // The separator before it goes with it: " - ", ": ", " = ".
  while (start > 0 && (text[start - 1].isSpace() || text[start - 1] == u'-' || text[start - 1] == u':' ||
                       text[start - 1] == u'='))
    --start;
  return start;
}

QString figureKeptWhole(const QString& text, const QFontMetricsF& metrics, qreal room) {
  if (metrics.horizontalAdvance(text) <= room) return text;
  const qsizetype start = trailingFigureStart(text);
  if (start <= 0) return text;
  const QString figure = text.mid(start);
  // Measured joined: the words and the figure shaped apart may come out a hair narrower.
  QString shown;
  for (qreal words = room - metrics.horizontalAdvance(figure);; words -= 1) {
    shown = metrics.elidedText(text.left(start), Qt::ElideRight, std::max<qreal>(words, 0)) + figure;
    if (words <= 0 || metrics.horizontalAdvance(shown) <= room) return shown;
  }
}

}  // namespace vorn
