#pragma once
// The preview of a grid print: the pages, PgUp/PgDn to move between them, the pane's zoom,
// Print (through the print dialog) and Close. Esc closes; F1 to F12 go to the menu bar.
#include <QWidget>
#include "print_document.h"

class QPushButton;

namespace basekit {

class PreviewPane;

class GridPrintPreview : public QWidget {
  Q_OBJECT

public:
  explicit GridPrintPreview(PrintDocument document, QWidget* parent = nullptr);
  // A new preview child window holding the document, shown and released when it closes.
  static GridPrintPreview* open(PrintDocument document);

  PreviewPane* pane() const { return pane_; }
  const PrintDocument& document() const { return document_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* closeButton() const { return close_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void printPages();
  bool handleKey(int key, Qt::KeyboardModifiers modifiers);

  PrintDocument document_;
  PreviewPane* pane_;
  QPushButton* print_;
  QPushButton* close_;
};

}  // namespace basekit
