/*
 * Paints a strip of footer cells lined up with the grid's columns, reading texts, styles and
 * column positions afresh at each paint. It asks for no repaint itself, so a scroll, resize or
 * changed text shows at the next one. The model is a plain pointer and must stay valid as long as
 * the strip can paint.
 */
#include "grid_footer.h"

#include <QPainter>
#include <QTableView>

#include "color_value.h"
#include "grid_model.h"

namespace vorn {

GridFooter::GridFooter(QTableView* view, GridModel* model) : QWidget(view), view_(view), model_(model) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Column positions count from the viewport's left edge: with the viewport at 40 and the strip at
  // 0, a column at 0 is drawn at 40.
  const int offset = view_->viewport()->x() - x();
  for (int c = 0; c < model_->gridCols(); ++c) {
    if (view_->isColumnHidden(c)) continue;
    const QRect cell(offset + view_->columnViewportPosition(c), 0, view_->columnWidth(c), height());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(cell.topLeft(), cell.topRight());
    const QString text = model_->footerText(c);
    // A column without text gets its top line only, not its style's back colour.
    if (text.isEmpty()) continue;
    // The grid's own font, in which its figures were measured (the footer may not inherit it).
    QFont font = view_->font();
    QColor fore = palette().color(QPalette::ButtonText);
    if (auto it = model_->footerStyles().find(c); it != model_->footerStyles().end()) {
      const CellStyle& style = it->second;
      if (!style.fontName.isEmpty()) font.setFamily(style.fontName);
      if (style.fontSize > 0) font.setPointSizeF(style.fontSize);
      font.setBold(style.bold);
      font.setItalic(style.italic);
      if (style.foreColor) fore = basekit::colorFromValue(*style.foreColor);
      // A back colour of 0 means no fill, while a fore colour of 0 is applied.
      if (style.backColor && *style.backColor) painter.fillRect(cell, basekit::colorFromValue(*style.backColor));
    }
    painter.setFont(font);
    painter.setPen(fore);
    painter.drawText(cell.adjusted(2, 0, -2, 0), int(alignmentOf(model_->column(c).footerAlign)), text);
  }
}

}  // namespace vorn
