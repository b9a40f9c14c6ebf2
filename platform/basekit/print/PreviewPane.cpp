/*
 * Draws pages in one column inside a scroll area, taking them from a live surface if one is set
 * and otherwise from the pane's own document. The scale follows from viewport width, paper width
 * and zoom; page rectangles follow from the scale, and painting, paging and the scrolled widget's
 * size all use those rectangles. Whatever changes the source, the zoom or the pane's size must
 * therefore end in relayout.
 */
#include "PreviewPane.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include "DrawingSurface.h"

namespace basekit {
namespace {

constexpr int GapPx = 8;
constexpr double ZoomStep = 1.25;
constexpr double LeastZoom = 0.25;
constexpr double MostZoom = 8.0;

class PageView : public QWidget {
public:
  explicit PageView(PreviewPane* pane) : QWidget(pane), pane_(pane) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const auto& pages = pane_->pages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
      const QRect rect = pane_->pageRect(i);
      // Pages outside the exposed area are skipped, so scrolling a long document replays only the
      // drawing in view.
      if (!rect.intersects(event->rect())) continue;
      painter.fillRect(rect, Qt::white);
      painter.save();
      // The clip keeps drawing that runs off the paper out of the gaps and neighbouring pages;
      // save and restore confine it and the shift to this page.
      painter.setClipRect(rect);
      painter.translate(rect.topLeft());
      paintPage(painter, pages[i], pane_->pixelsPerMm());
      painter.restore();
    }
  }

private:
  PreviewPane* pane_;
};

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QScrollArea(parent) {
  setWidget(new PageView(this));
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A vertical bar that came and went would change the viewport's width, and with it the fitted
  // scale.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  // One blank page keeps the page count at 1 or more, which the clamps to pageCount() - 1 rely on.
  document_.pages.emplace_back();
  relayout();
}

void PreviewPane::setDocument(PrintDocument document) {
  surface_ = nullptr;
  document_ = std::move(document);
  if (document_.pages.empty()) document_.pages.emplace_back();
  relayout();
}

void PreviewPane::setSurface(DrawingSurface* surface) {
  // Without this, a replaced surface would go on triggering layouts here.
  if (surface_) disconnect(surface_, nullptr, this, nullptr);
  surface_ = surface;
  if (surface) connect(surface, &DrawingSurface::changed, this, &PreviewPane::relayout);
  relayout();
}

// The pointer turns null when the surface is destroyed, and the pane then falls back to its own
// document.
const std::vector<PrintPage>& PreviewPane::pages() const { return surface_ ? surface_->pages() : document_.pages; }

QSizeF PreviewPane::paperSizeMm() const {
  return surface_ ? surface_->paperSizeMm() : document_.paperSizeMm();
}

int PreviewPane::pageCount() const { return static_cast<int>(pages().size()); }

double PreviewPane::pixelsPerMm() const {
  // Leaves a gap on both sides: a 436 px viewport and 210 mm paper give (436 - 16) / 210 = 2 px
  // per mm at zoom 1. The floor of 0.5 applies before the zoom and keeps the scale positive in a
  // very narrow pane.
  return std::max(0.5, (viewport()->width() - 2.0 * GapPx) / paperSizeMm().width()) * zoom_;
}

void PreviewPane::setZoom(double zoom) {
  zoom = std::clamp(zoom, LeastZoom, MostZoom);
  if (zoom == zoom_) return;
  // The place in view stays in view: the same share of the pages down and across.
  const auto share = [](const QScrollBar* bar) {
    // Measures the middle of the view against the whole length: value 450, page step 100 and
    // maximum 900 give 500 / 1000 = 0.5. If the maximum then grows to 1900, restore sets 0.5 *
    // 2000 - 50 = 950.
    return bar->maximum() > 0 ? (bar->value() + bar->pageStep() / 2.0) / (bar->maximum() + bar->pageStep()) : 0.0;
  };
  // Both shares must be read before relayout changes the bars' ranges.
  const double down = share(verticalScrollBar());
  const double across = share(horizontalScrollBar());
  zoom_ = zoom;
  relayout();
  const auto restore = [](QScrollBar* bar, double at) {
    bar->setValue(qRound(at * (bar->maximum() + bar->pageStep()) - bar->pageStep() / 2.0));
  };
  restore(verticalScrollBar(), down);
  restore(horizontalScrollBar(), across);
}

void PreviewPane::zoomIn() { setZoom(zoom_ * ZoomStep); }
void PreviewPane::zoomOut() { setZoom(zoom_ / ZoomStep); }

QWidget* PreviewPane::makeZoomButtons(QWidget* parent) {
  auto* buttons = new QWidget(parent);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const auto add = [&](const QString& caption, void (PreviewPane::*act)()) {
    auto* button = new QPushButton(caption, buttons);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, act);
    row->addWidget(button);
  };
  add(QStringLiteral("Zoom &In"), &PreviewPane::zoomIn);
  add(QStringLiteral("Zoom &Out"), &PreviewPane::zoomOut);
  add(QStringLiteral("Fit &Width"), &PreviewPane::fitWidth);
  return buttons;
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      zoomOut();
      return;
    case Qt::Key_0:
      fitWidth();
      return;
    default:
      QScrollArea::keyPressEvent(event);
  }
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
  // A plain wheel turn scrolls; only with Ctrl does it zoom, one step per event however far the
  // wheel turned.
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QScrollArea::wheelEvent(event);
    return;
  }
  const int steps = event->angleDelta().y();
  if (steps > 0) zoomIn();
  if (steps < 0) zoomOut();
  event->accept();
}

// Pages share one height, so a position needs no running sum: at 594 px high, page 0 starts at 8
// and page 1 at 8 + 602 = 610.
QRect PreviewPane::pageRect(int index) const {
  const QSizeF paper = paperSizeMm() * pixelsPerMm();
  const int height = qRound(paper.height());
  return QRect(GapPx, GapPx + index * (height + GapPx), qRound(paper.width()), height);
}

int PreviewPane::currentPage() const {
  const int step = pageRect(1).top() - pageRect(0).top();
  // Adding half a step makes the count change midway: with a step of 602, a scroll value of 300 is
  // still page 0 and 301 is page 1.
  return std::clamp((verticalScrollBar()->value() + step / 2) / std::max(1, step), 0, pageCount() - 1);
}

void PreviewPane::showPage(int index) {
  index = std::clamp(index, 0, pageCount() - 1);
  // Stops one gap above the page, so page 0 lands on scroll value 0.
  verticalScrollBar()->setValue(pageRect(index).top() - GapPx);
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  relayout();
}

void PreviewPane::relayout() {
  const QRect last = pageRect(pageCount() - 1);
  // QRect's right() and bottom() name the last pixel inside, hence the + 1 before the closing gap.
  // The view is at least as wide as the viewport, so its background fills the pane.
  widget()->resize(std::max(viewport()->width(), last.right() + 1 + GapPx), last.bottom() + 1 + GapPx);
  widget()->update();
}

}  // namespace basekit
