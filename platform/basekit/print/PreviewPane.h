#pragma once
// Shows printed pages on screen one under the other, fitted to the pane's width or zoomed: Ctrl
// and the wheel, + and - zoom in and out, 0 fits the width again. The pages come from a
// finished document or live from a drawing surface.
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

  // 1 fits a page's width to the pane; above shows it larger (scrolled across), below smaller.
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  void zoomIn();
  void zoomOut();
  void fitWidth() { setZoom(1.0); }
  // "Zoom &In", "Zoom &Out" and "Fit &Width" for a preview window's button row; they leave the
  // keys with the pages.
  QWidget* makeZoomButtons(QWidget* parent);
  // Where a page lies in pageView(), and the scale it is drawn at.
  QRect pageRect(int index) const;
  double pixelsPerMm() const;
  QWidget* pageView() const { return widget(); }

  const std::vector<PrintPage>& pages() const;
  QSizeF paperSizeMm() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void relayout();

  double zoom_ = 1.0;
  PrintDocument document_;
  QPointer<DrawingSurface> surface_;
};

}  // namespace basekit
