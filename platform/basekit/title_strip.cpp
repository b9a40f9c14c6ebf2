/*
 * Draws two lines of text in a strip of fixed height and turns a left click on it into a signal.
 * The setters only store their text and ask for a repaint; paintEvent later draws what is stored.
 * The two mouse handlers work as a pair, the press being claimed so that the release can emit
 * clicked.
 */
#include "title_strip.h"
#include <QMouseEvent>
#include <QPainter>
#include "twips.h"

namespace basekit {

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Pic1"));
  setAutoFillBackground(true);
  // 600 twips are 40 pixels at 96 dpi.
  setFixedHeight(twipsToPixels(600, Axis::Vertical, this));
}

void TitleStrip::setCompanyName(const QString& name) {
  name_ = name;
  update();
}

void TitleStrip::setPeriodText(const QString& text) {
  period_ = text;
  update();
}

void TitleStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    event->accept();  // the release then comes here too
  else
    QWidget::mousePressEvent(event);
}

void TitleStrip::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the strip before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void TitleStrip::paintEvent(QPaintEvent*) {
  // The name in bold on the first line, the period under it, both ending near the right edge.
  QPainter painter(this);
  const int margin = twipsToPixels(100, Axis::Horizontal, this);
  const QRect lines = rect().adjusted(0, 0, -margin, 0);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  // Each line gets one half of the strip: at 40 pixels the name has the upper 20, the period the
  // lower 20.
  painter.drawText(lines.adjusted(0, 0, 0, -height() / 2), Qt::AlignRight | Qt::AlignVCenter,
                   name_);
  painter.setFont(font());
  painter.drawText(lines.adjusted(0, height() / 2, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                   period_);
}

}  // namespace basekit
