/*
 * Builds a frameless window of fixed size from a DialogLook, turning its twips into pixels
 * separately for each axis. A derived dialog adds its own children with placeTwips, calls
 * openReader before it uses reader_, and decides in Close_Click whether the Close button really
 * leaves. The outline is drawn on each paint and the position worked out on each show.
 */
#include "reader_dialog.h"
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include "thumbcap_box.h"
#include "twips.h"
#include "screen_fonts.h"

namespace thumbcap {

ReaderDialog::ReaderDialog(QWidget* parent, const DialogLook& look)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), look_(look) {
  setWindowTitle(look.title);
  setModal(true);
  setFont(basekit::arialMetricFont(9));
  // Child widgets inherit this palette, so the labels take the look's text colour; paintEvent
  // draws the outline in it too.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, look.backColor);
  colours.setColor(QPalette::WindowText, look.textColor);
  setPalette(colours);
  setAutoFillBackground(true);
  setFixedSize(basekit::twipsToPixels(look.size.width(), basekit::Axis::Horizontal, this),
               basekit::twipsToPixels(look.size.height(), basekit::Axis::Vertical, this));

  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setFont(basekit::screenFont(8.25));
  close_->setAutoDefault(false);
  placeTwips(close_, look.closeButton);
  // The lambda makes a virtual call at click time, when the derived dialog is complete; its
  // Close_Click could not be reached from this constructor.
  connect(close_, &QPushButton::clicked, this, [this] { Close_Click(); });

  status_ = new QLabel(this);
  status_->setWordWrap(true);
  placeTwips(status_, look.statusLine);
}

void ReaderDialog::placeTwips(QWidget* child, const QRect& twips) {
  using basekit::Axis;
  using basekit::twipsToPixels;
  child->setGeometry(twipsToPixels(twips.x(), Axis::Horizontal, child), twipsToPixels(twips.y(), Axis::Vertical, child),
                     twipsToPixels(twips.width(), Axis::Horizontal, child),
                     twipsToPixels(twips.height(), Axis::Vertical, child));
}

bool ReaderDialog::openReader() {
  const QString failure = reader_.open();
  if (failure.isEmpty()) return true;
  showBox(failure, basekit::BoxIcon::Information);
  return false;
}

void ReaderDialog::showStatus(const QString& text) { status_->setText(text); }

void ReaderDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  using basekit::Axis;
  using basekit::twipsToPixels;
  QPainter painter(this);
  // A Qt pen of width 0 still draws one pixel, so counting at least 1 keeps the sums below right.
  const int width = std::max(1, look_.outlineWidth);
  painter.setPen(QPen(palette().color(QPalette::WindowText), width));
  // The pen is centred on the rectangle's edge, so the rectangle shrinks by one pen width and
  // moves in by half. With width 2, an outline from 0 to 100 is drawn from 1 to 99 and its stroke
  // covers 0 to 100; otherwise an outline as large as the window would be cut off.
  const QRect outline(twipsToPixels(look_.outline.x(), Axis::Horizontal, this),
                      twipsToPixels(look_.outline.y(), Axis::Vertical, this),
                      twipsToPixels(look_.outline.width(), Axis::Horizontal, this) - width,
                      twipsToPixels(look_.outline.height(), Axis::Vertical, this) - width);
  painter.drawRect(outline.translated(width / 2, width / 2));
}

void ReaderDialog::showEvent(QShowEvent* event) {
  const QWidget* caller = parentWidget() ? parentWidget()->window() : nullptr;
  QRect area = caller ? caller->frameGeometry() : QRect();
  if (!area.isValid() && screen()) area = screen()->availableGeometry();
  // Both centres are relative to their own rectangle: an area of 1000 by 800 at 0,0 and a dialog
  // of 400 by 200 give (499,399) - (199,99), so it moves to 300,300.
  if (area.isValid()) move(area.center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace thumbcap
