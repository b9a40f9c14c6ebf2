#pragma once
// The frame both reader dialogs share: modal, no title bar, laid out in twips, an outline
// rectangle, centred on the calling window, a "Close" button and a status line; the reader
// lives and dies with the dialog.
#include <QColor>
#include <QDialog>
#include <QRect>
#include "fingerprint_reader.h"

class QLabel;
class QPushButton;

namespace thumbcap {

struct DialogLook {
  QString title;
  QSize size;             // twips
  QColor backColor;
  QRect outline;          // twips
  int outlineWidth = 1;
  QRect closeButton;      // twips
  QRect statusLine;       // twips
  QColor textColor;
};

class ReaderDialog : public QDialog {
  Q_OBJECT

public:
  QPushButton* closeButton() const { return close_; }
  QLabel* statusLine() const { return status_; }

protected:
  ReaderDialog(QWidget* parent, const DialogLook& look);
  // Places a child at a position and size given in twips.
  static void placeTwips(QWidget* child, const QRect& twips);
  // Opens the reader; on failure shows why and answers false.
  bool openReader();
  void showStatus(const QString& text);
  virtual void Close_Click() = 0;

  // Only the Close button leaves: Esc does not.
  void reject() override {}
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

  FingerprintReader reader_;

private:
  DialogLook look_;
  QPushButton* close_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace thumbcap
