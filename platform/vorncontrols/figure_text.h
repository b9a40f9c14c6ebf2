#pragma once
// A text that ends in a figure ("    Interest Income A/c - 5,000.00 Cr": an amount with its
// decimals, or followed by its Dr or Cr) in a cell too narrow for it: the words before the
// figure give way (cut, an ellipsis after them) so the figure and its mark show whole.
#include <QFontMetricsF>
#include <QString>

namespace vorn {

// Where the figure that ends the text starts, with the separator before it (" - "); -1 when
// the text ends in no figure.
qsizetype trailingFigureStart(QStringView text);
// The text as a cell `room` pixels wide shows it: whole when it fits; else, when it ends in a
// figure, the words before it cut to leave room for it; else as it is (cut at the cell's edge).
QString figureKeptWhole(const QString& text, const QFontMetricsF& metrics, qreal room);

}  // namespace vorn
