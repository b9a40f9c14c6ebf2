#pragma once
// Shows printed pages on screen, each fitted to the pane's width, one under the other.
// The pages come from a finished document or live from a drawing surface.
#include <QPointer>
#include <QScrollArea>
#include "print_document.h"

namespace basekit {

class DrawingSurface;

class PreviewPane : public QScrollArea {
  Q_OBJECT

public:
  explicit PreviewPane(QWidget* parent = nullptr);

  void setDocument(PrintDocument document);
  // Follows the surface's drawing until it is destroyed.
  void setSurface(DrawingSurface* surface);

  int pageCount() const;
  int currentPage() const;  // the page at the top of the view, from 0
  void showPage(int index);
  // Where a page lies in pageView(), and the scale it is drawn at.
  QRect pageRect(int index) const;
  double pixelsPerMm() const;
  QWidget* pageView() const { return widget(); }

  const std::vector<PrintPage>& pages() const;
  QSizeF paperSizeMm() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void relayout();

  PrintDocument document_;
  QPointer<DrawingSurface> surface_;
};

}  // namespace basekit
