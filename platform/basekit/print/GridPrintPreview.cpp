/*
 * Shows a finished print document in a window of its own, with a pane of pages above a row of
 * zoom, Print and Close buttons. The window keeps the document for printing and gives the pane its
 * own copy to draw. Keys typed in the pane or on Print or Close pass through one event filter,
 * which handles paging, closing and function keys before those widgets see them.
 */
#include "GridPrintPreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include "PreviewPane.h"
#include "clsUtility.h"
#include "function_keys.h"
#include "print_sink.h"
#include "screen_window.h"
#include "twips.h"

namespace basekit {
namespace {
constexpr int WidthTwips = 10035;
constexpr int HeightTwips = 7950;

// The bits add up, so Ctrl+Shift gives 2 + 1 = 3.
int shiftMaskOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}
}  // namespace

GridPrintPreview::GridPrintPreview(PrintDocument document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), pane_(new PreviewPane(this)),
      print_(new QPushButton("&Print", this)), close_(new QPushButton("&Close", this)) {
  setWindowTitle(document_.jobTitle);
  pane_->setDocument(document_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pane_->makeZoomButtons(this));
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pane_);
  layout->addLayout(buttons);
  resize(twipsToPixels(WidthTwips, Axis::Horizontal, this), twipsToPixels(HeightTwips, Axis::Vertical, this));
  connect(print_, &QPushButton::clicked, this, &GridPrintPreview::printPages);
  connect(close_, &QPushButton::clicked, this, [this] { closeScreen(this); });
  // A key press goes first to the child that has the focus, so the window has to filter its
  // children to catch Esc and paging there.
  for (QWidget* widget : {static_cast<QWidget*>(pane_), static_cast<QWidget*>(print_), static_cast<QWidget*>(close_)})
    widget->installEventFilter(this);
  setFocusProxy(pane_);
}

GridPrintPreview* GridPrintPreview::open(PrintDocument document) {
  auto* window = new GridPrintPreview(std::move(document));
  // The window deletes itself on closing, so the returned pointer must not be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  clsUtility::SetupForm(window, false);
  showScreen(window);
  window->pane()->setFocus();
  return window;
}

void GridPrintPreview::printPages() { printPreviewed(document_); }

bool GridPrintPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A handled key stops here; otherwise the pane would also scroll on PgUp and PgDn.
    if (handleKey(key->key(), key->modifiers())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool GridPrintPreview::handleKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Escape) {
    closeScreen(this);
  } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    // Stepping before the first page or past the last is harmless, because showPage clamps the
    // index.
    pane_->showPage(pane_->currentPage() + (key == Qt::Key_PageDown ? 1 : -1));
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    // F1 to F12 become the codes 112 to 123; F5, for example, is 112 + 4 = 116.
    handleFunctionKey(112 + (key - Qt::Key_F1), shiftMaskOf(modifiers));
  } else {
    return false;
  }
  return true;
}

}  // namespace basekit
