/*
 * Builds a fixed-size dialog in code and runs it modally. LoadMobileData clears the answer,
 * publishes the dialog through a file-wide pointer and waits in exec(). The Load button, Esc and
 * cancel() all go through answer(), which stores the result before it closes the dialog, so the
 * stored value is ready when exec() returns.
 */
#include "frmLoadMobileData.h"
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include "CmdButton.h"
#include "Txt.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips_geometry.h"
#include "screen_fonts.h"

namespace {
// A QPointer turns null when the dialog is destroyed, so current() does not hand out a dangling
// pointer.
QPointer<frmLoadMobileData> shownDialog;
constexpr int FormWidth = 4485;
constexpr int FormHeight = 1605;
}  // namespace

frmLoadMobileData* frmLoadMobileData::current() { return shownDialog.data(); }

frmLoadMobileData::frmLoadMobileData()
    : lbTitle_(new QLabel(QStringLiteral("Load Mobile Data"), this)), txt1_(new vorn::Txt(this)) {
  setObjectName(QStringLiteral("frmLoadMobileData"));
  // Without a window frame there is no title bar or border, so the outline and the yellow label
  // below stand in for them.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("frmLoadMobileData { background: #E0E0E0; } QWidget { font: 9pt Arial; }"));
  auto* outline = new QFrame(this);  // the dialog's outline
  outline->setObjectName(QStringLiteral("Shape1"));
  outline->setFrameShape(QFrame::Box);
  vorn::setGeometryTwips(outline, 0, 0, FormWidth, FormHeight);
  lbTitle_->setAlignment(Qt::AlignCenter);
  lbTitle_->setFrameShape(QFrame::Box);
  lbTitle_->setStyleSheet(QStringLiteral("font: bold 9pt Arial; background: yellow;"));
  vorn::setGeometryTwips(lbTitle_, 0, 0, FormWidth, 330);
  auto* label = new QLabel(QStringLiteral("Path"), this);
  vorn::setGeometryTwips(label, 150, 570, 500, 285);
  txt1_->setFont(basekit::screenFont(8));
  vorn::setGeometryTwips(txt1_, 660, 540, 3135, 315);
  txt1_->setFirstText(true);
  cmd_[0] = new vorn::CmdButton(QStringLiteral("..."), this);
  cmd_[0]->setStyleSheet(QStringLiteral("font: bold 9pt Arial;"));
  vorn::setGeometryTwips(cmd_[0], 3840, 540, 480, 315);
  cmd_[1] = new vorn::CmdButton(QStringLiteral("&Load"), this);
  vorn::setGeometryTwips(cmd_[1], 1680, 1050, 1125, 375);
  for (int i = 0; i < 2; ++i) cmd_[i]->setIndex(i);
  connect(cmd_[1], &vorn::CmdButton::ButtonClick, this, [this](int) { answer(true); });
  vorn::setScreenSizeTwips(this, FormWidth, FormHeight);
  clsUtility::SetupForm(this, true);
  vorn::setKeyPreview(this, {[this](int& keyCode, int) {
                               if (keyCode != vorn::KeyCode::Esc) return;
                               keyCode = 0;
                               answer(false);
                             },
                             {}});
}

bool frmLoadMobileData::LoadMobileData() {
  // Cleared on each call, so a second showing does not return the first one's true, and a close
  // that bypasses answer() counts as not loaded.
  answer_ = false;
  shownDialog = this;
  exec();
  // exec() runs its own event loop; current() gives this dialog while that loop runs and null
  // afterwards.
  shownDialog = nullptr;
  return answer_;
}

void frmLoadMobileData::cancel() { answer(false); }

void frmLoadMobileData::answer(bool load) {
  answer_ = load;
  if (load)
    accept();
  else
    reject();
}
