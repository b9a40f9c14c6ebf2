/*
 * Builds a prompt of seven labelled entry boxes at fixed positions, with a hidden one-column pick
 * list. The constructor does nearly all the work: a table of captions and twip positions drives
 * one loop, then single boxes get their date or choice behaviour by index, and the list is created
 * last. Clicks, loss of focus and Esc act on the list just while it is visible; other keys go to
 * the common screen key handling.
 */
#include "frmPrintVoucher.h"
#include <QCloseEvent>
#include <QLabel>
#include "MdiMen.h"
#include "Sel.h"
#include "Txt.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips_geometry.h"
#include "screen_fonts.h"

frmPrintVoucher::frmPrintVoucher(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPrintVoucher"));
  setWindowTitle(QStringLiteral("Mentry_Sal_Prn"));
  setFont(basekit::arialMetricFont(9));
  auto* frame = new QLabel(this);
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  vorn::setGeometryTwips(frame, 2400, 1800, 5400, 3600);
  auto* title = new QLabel(QStringLiteral("Voucher Print "), this);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font: bold 9pt Arial; color: white; background: palette(highlight);"));
  vorn::setGeometryTwips(title, 2400, 1800, 5400, 270);
  struct Row {
    const char* caption;
    int left;
    int top;
    int boxLeft;
    int width;
  };
  // A row's place here becomes the box index in txt_, so reordering rows also changes which boxes
  // the index tests below reach: 2 and 3 hold dates, 6 the preview or printer choice.
  const Row rows[7] = {{"Vch Type", 2600, 2300, 4000, 2400},     {"Series", 2600, 2700, 4000, 2400},
                       {"Date    From", 2600, 3100, 4000, 1150}, {"To", 5300, 3100, 5700, 1150},
                       {"Bill No From", 2600, 3500, 4000, 1150}, {"To", 5300, 3500, 5700, 1150},
                       {"Print / View", 2600, 3900, 4000, 1150}};
  QFont boxFont(QStringLiteral("Arial"), 8);
  boxFont.setBold(true);
  for (int i = 0; i < 7; ++i) {
    auto* label = new QLabel(QString::fromLatin1(rows[i].caption), this);
    // The label ends 60 twips short of its box: "Vch Type" gets 4000 - 2600 - 60 = 1340, the "To"
    // labels 5700 - 5300 - 60 = 340.
    vorn::setGeometryTwips(label, rows[i].left, rows[i].top, rows[i].boxLeft - rows[i].left - 60, 285);
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setFont(boxFont);
    txt_[i]->setMaxLength(50);
    txt_[i]->setAlignment(i == 2 || i == 3 ? Qt::AlignRight : Qt::AlignCenter);
    vorn::setGeometryTwips(txt_[i], rows[i].boxLeft, rows[i].top, rows[i].width, 285);
    connect(txt_[i], &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
    connect(txt_[i], &vorn::Txt::LostFocus, this, [this](int) {
      if (sel_->isVisible()) sel_->hide();
    });
  }
  txt_[2]->settexttype(vorn::Txt::Date);
  txt_[3]->settexttype(vorn::Txt::Date);
  txt_[6]->settexttype(vorn::Txt::Choice);
  txt_[6]->setyesnotxt(QStringLiteral("PreView*Printer"));
  txt_[6]->setText(QStringLiteral("Printer"));
  txt_[0]->setFirstText(true);
  sel_ = new vorn::Sel(this);
  sel_->setColumnCount(1);
  sel_->setColumn(0, QString(), 1500, 1);
  sel_->hide();
  setUpScreen(this, 10155, 7950, true);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               // With the list showing, Esc hides just the list; the key is zeroed
                               // and withheld from screenKeyDown, so the screen itself does not
                               // react to it.
                               if (keyCode == vorn::KeyCode::Esc && sel_->isVisible()) {
                                 keyCode = 0;
                                 sel_->hide();
                                 return;
                               }
                               screenKeyDown(this, keyCode, shift);
                             },
                             {}});
}

void frmPrintVoucher::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}
