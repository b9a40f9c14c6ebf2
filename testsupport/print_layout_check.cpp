/*
 * Checks a print document's draw operations for text that would be cut, lost or struck through on
 * paper, and paints pages to PNG files for a person to look at. The check takes the pages one at a
 * time: a first pass over the operations measures the texts and gathers the lines that could cross
 * them, then the texts are compared with one another and with those lines. Positions are in
 * millimetres, and nothing is painted for the check. The pictures are made independently of it.
 */
#include "print_layout_check.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QDir>
#include <QImage>
#include <QPainter>
#include "print_paper.h"
#include "text_metrics.h"

namespace testsupport {
namespace {

// Rounding in the layouts' arithmetic, far below what shows on paper.
constexpr double Slack = 0.05;

struct PrintedText {
  QString text;
  QRectF box;
};

// The text is filled in last, so a percent sign and digit within it is not taken for a place
// marker.
QString where(int page, const QString& text) {
  return QStringLiteral("page %1: \"%2\"").arg(page + 1).arg(text);
}

QString mm(const QRectF& r) {
  return QStringLiteral("(%1, %2, %3 x %4 mm)")
      .arg(r.left(), 0, 'f', 1)
      .arg(r.top(), 0, 'f', 1)
      .arg(r.width(), 0, 'f', 1)
      .arg(r.height(), 0, 'f', 1);
}

bool overlap(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() - Slack && b.left() < a.right() - Slack && a.top() < b.bottom() - Slack &&
         b.top() < a.bottom() - Slack;
}

}  // namespace

// Empty when nothing is wrong. Within a page, cut and out-of-area faults come first, in drawing
// order, then collisions from the top down.
QStringList printLayoutFaults(const basekit::PrintDocument& document) {
  QStringList faults;
  const QRectF area = basekit::printableAreaMm(document.paperSizeMm()).adjusted(-Slack, -Slack, Slack, Slack);
  for (int p = 0; p < static_cast<int>(document.pages.size()); ++p) {
    std::vector<PrintedText> texts;
    std::vector<basekit::LineOp> rules;
    // The tops and bottoms of boxes (a line drawn across may be a text's own underline).
    std::vector<basekit::LineOp> levels;
    for (const basekit::PrintOp& op : document.pages[p].ops) {
      if (const auto* text = std::get_if<basekit::TextOp>(&op)) {
        if (text->text.trimmed().isEmpty()) continue;
        const QRectF box(text->topLeft, QSizeF(basekit::printedWidthMm(text->font, text->text),
                                               basekit::TextMetrics::current().heightMm(text->font)));
        // Compares left and right edges; a text taller than its cell is not reported here.
        if (text->clip && (box.left() < text->clip->left() - Slack || box.right() > text->clip->right() + Slack))
          faults << where(p, text->text) + QStringLiteral(" cut by its cell ") + mm(*text->clip) +
                        QStringLiteral(", it needs ") + mm(box);
        // Later checks use the visible part, so what a cell cuts off cannot collide with its
        // neighbour.
        const QRectF shown = text->clip ? box.intersected(*text->clip) : box;
        if (!area.contains(shown))
          faults << where(p, text->text) + QStringLiteral(" outside the printable area at ") + mm(shown);
        texts.push_back({text->text, shown});
      } else if (const auto* line = std::get_if<basekit::LineOp>(&op)) {
        // Lines that are not vertical are left out.
        if (std::abs(line->from.x() - line->to.x()) < 1e-9) rules.push_back(*line);
      } else if (const auto* rect = std::get_if<basekit::RectOp>(&op)) {
        // A rectangle without an outline adds no edges, so text may lie across its border.
        if (rect->outline) {
          const QRectF& r = rect->rect;
          levels.push_back({r.topLeft(), r.topRight()});
          levels.push_back({r.bottomLeft(), r.bottomRight()});
          rules.push_back({r.topLeft(), r.bottomLeft()});
          rules.push_back({r.topRight(), r.bottomRight()});
        }
      }
    }
    // The inner loop below relies on this order: it stops at the first text starting below the
    // current one, as those after it start no higher.
    std::sort(texts.begin(), texts.end(), [](const PrintedText& a, const PrintedText& b) { return a.box.top() < b.box.top(); });
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size() && texts[j].box.top() < texts[i].box.bottom() - Slack; ++j)
        if (overlap(texts[i].box, texts[j].box))
          faults << where(p, texts[i].text) + QStringLiteral(" lies on \"") + texts[j].text + QStringLiteral("\" ") +
                        mm(texts[i].box) + QStringLiteral(" ") + mm(texts[j].box);
      for (const basekit::LineOp& rule : rules) {
        const QRectF& box = texts[i].box;
        const double top = std::min(rule.from.y(), rule.to.y());
        const double bottom = std::max(rule.from.y(), rule.to.y());
        // A rule along the text's edge is no fault; it must run more than the slack inside, in
        // both directions.
        if (rule.from.x() > box.left() + Slack && rule.from.x() < box.right() - Slack && top < box.bottom() - Slack &&
            bottom > box.top() + Slack)
          faults << where(p, texts[i].text) + QStringLiteral(" crossed by a rule at x %1 mm").arg(rule.from.x(), 0, 'f', 1);
      }
      for (const basekit::LineOp& level : levels) {
        const QRectF& box = texts[i].box;
        const double left = std::min(level.from.x(), level.to.x());
        const double right = std::max(level.from.x(), level.to.x());
        if (level.from.y() > box.top() + Slack && level.from.y() < box.bottom() - Slack && left < box.right() - Slack &&
            right > box.left() + Slack)
          faults << where(p, texts[i].text) + QStringLiteral(" crossed by a box's edge at y %1 mm").arg(level.from.y(), 0, 'f', 1);
      }
    }
  }
  return faults;
}

QStringList writePagePictures(const basekit::PrintDocument& document, const QString& folder, const QString& stem) {
  // 150 dots per inch: a page 210 mm wide becomes 1240 pixels.
  constexpr double PxPerMm = 150 / 25.4;
  QStringList written;
  if (!QDir().mkpath(folder)) return written;
  const QSizeF paper = document.paperSizeMm() * PxPerMm;
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    QImage image(paper.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    basekit::paintPage(painter, document.pages[p], PxPerMm);
    painter.end();
    const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(stem).arg(p + 1));
    // A page that fails to save is left out, so the list can be shorter than the document.
    if (image.save(file)) written << file;
  }
  return written;
}

}  // namespace testsupport
