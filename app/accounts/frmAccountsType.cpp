/*
 * Lets the user pick one of three account views and keeps the choice in the global gAccountsType.
 * The box starts on the first word, and each activation replaces it with the word of the view in
 * force. Ok turns the text back into a number, stores it if it differs and closes; Esc closes
 * without storing.
 */
#include "frmAccountsType.h"
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Txt.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidthTwips = 3300;
constexpr int FormHeightTwips = 1800;
// The position in this list is the number stored in gAccountsType, so "Suspense Only" is 2;
// reordering the words would change what a stored view means.
const QStringList ViewWords{QStringLiteral("All"), QStringLiteral("Original Only"), QStringLiteral("Suspense Only")};
}  // namespace

frmAccountsType::frmAccountsType(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccountsType"));
  setWindowTitle(QStringLiteral("Mfea_Acctype"));
  vorn::setScreenSizeTwips(this, FormWidthTwips, FormHeightTwips);
  buildUi();
  onScreenActivate(this, [this] {
    const QString word = wordOfView(gAccountsType);
    if (!word.isEmpty()) txtSelect_->setText(word);
  });
}

void frmAccountsType::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Accounts Type"), this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  txtSelect_ = new vorn::Txt(this);
  txtSelect_->settexttype(vorn::Txt::Choice);
  // The choices go to the box as one text parted by asterisks, so a word may not contain one.
  txtSelect_->setyesnotxt(ViewWords.join(u'*'));
  txtSelect_->setText(ViewWords.first());
  txtSelect_->setAlignment(Qt::AlignCenter);
  txtSelect_->setFirstText(true);
  layout->addWidget(txtSelect_);
  cmdOk_ = new vorn::CmdButton(QStringLiteral("&Ok"), this);
  cmdOk_->setbackOnBackspace(true);
  layout->addWidget(cmdOk_, 0, Qt::AlignHCenter);
  connect(cmdOk_, &vorn::CmdButton::ButtonClick, this, [this](int) { choose(); });
  clsUtility::SetupSmallForm(this);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               if (keyCode == vorn::KeyCode::Esc) {
                                 keyCode = 0;
                                 closeScreen(this);
                               } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
                                 keyCode = 0;
                               }
                             },
                             {}});
}

int frmAccountsType::viewOfWord(const QString& word) { return static_cast<int>(ViewWords.indexOf(word)); }

// A number outside 0 to 2 gives an empty text, and the activation handler then leaves the box as
// it is.
QString frmAccountsType::wordOfView(int view) { return view >= 0 && view < ViewWords.size() ? ViewWords[view] : QString(); }

void frmAccountsType::choose() {
  const int view = viewOfWord(txtSelect_->text());
  // An unknown text (-1) or an unchanged view stores nothing, which spares the open lists a
  // needless reload.
  if (view >= 0 && view != gAccountsType) {
    gAccountsType = view;
    gReloadLists = true;
  }
  closeScreen(this);
}
