#include "PreviewPane.h"

#include <algorithm>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include "DrawingSurface.h"

namespace basekit {
namespace {

constexpr int GapPx = 8;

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
      if (!rect.intersects(event->rect())) continue;
      painter.fillRect(rect, Qt::white);
      painter.save();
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
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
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
  if (surface_) disconnect(surface_, nullptr, this, nullptr);
  surface_ = surface;
  if (surface) connect(surface, &DrawingSurface::changed, this, &PreviewPane::relayout);
  relayout();
}

const std::vector<PrintPage>& PreviewPane::pages() const { return surface_ ? surface_->pages() : document_.pages; }

QSizeF PreviewPane::paperSizeMm() const {
  return surface_ ? surface_->paperSizeMm() : document_.paperSizeMm();
}

int PreviewPane::pageCount() const { return static_cast<int>(pages().size()); }

double PreviewPane::pixelsPerMm() const {
  return std::max(0.5, (viewport()->width() - 2.0 * GapPx) / paperSizeMm().width());
}

QRect PreviewPane::pageRect(int index) const {
  const QSizeF paper = paperSizeMm() * pixelsPerMm();
  const int height = qRound(paper.height());
  return QRect(GapPx, GapPx + index * (height + GapPx), qRound(paper.width()), height);
}

int PreviewPane::currentPage() const {
  const int step = pageRect(1).top() - pageRect(0).top();
  return std::clamp((verticalScrollBar()->value() + step / 2) / std::max(1, step), 0, pageCount() - 1);
}

void PreviewPane::showPage(int index) {
  index = std::clamp(index, 0, pageCount() - 1);
  verticalScrollBar()->setValue(pageRect(index).top() - GapPx);
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  relayout();
}

void PreviewPane::relayout() {
  const QRect last = pageRect(pageCount() - 1);
  widget()->resize(viewport()->width(), last.bottom() + 1 + GapPx);
  widget()->update();
}

}  // namespace basekit
