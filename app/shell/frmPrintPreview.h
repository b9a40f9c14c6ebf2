#pragma once
// The print preview window: a page the voucher and collection sheet routines draw on instead
// of the printer, shown afterwards with its drawing fitted to the paper; "&Print" sends what it
// shows to the printer the user chooses. One shared instance; closing it releases the instance,
// so the next preview starts on an empty page.
#include <QWidget>

class QLabel;
class QPushButton;

namespace basekit {
class DrawingSurface;
class PreviewPane;
}  // namespace basekit

class frmPrintPreview : public QWidget {
  Q_OBJECT

public:
  // The shared window, created and loaded when first referred to.
  static frmPrintPreview* instance();

  // What callers draw on, as on the printer.
  basekit::DrawingSurface& surface() const { return *surface_; }
  basekit::PreviewPane* pane() const { return pane_; }
  QLabel* lbl(int index) const { return index == 0 ? caption_ : nullptr; }
  QPushButton* printButton() const { return print_; }
  QPushButton* closeButton() const { return close_; }
  // Shows the window over the other screens with the page in focus.
  void Show();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  frmPrintPreview();
  void Form_Load();
  void Form_KeyDown(int& KeyCode, int Shift);

  basekit::DrawingSurface* surface_;
  basekit::PreviewPane* pane_;
  QLabel* caption_;
  QPushButton* print_;
  QPushButton* close_;
};
