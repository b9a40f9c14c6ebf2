#include "register_screen.h"
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"

RegisterScreen::RegisterScreen(const QString& objectName, QWidget* parent, QSize designTwips, bool borderless)
    : QWidget(parent) {
  setObjectName(objectName);
  setWindowFlag(Qt::FramelessWindowHint, borderless);
  vorn::setScreenSizeTwips(this, designTwips.width(), designTwips.height());
  auto* layout = new QVBoxLayout(this);
  msf_ = new vorn::Msf(this);
  lbCount_ = new QLabel(this);
  cmd_ = new vorn::CmdButton(QStringLiteral("&Delete"), this);
  layout->addWidget(msf_);
  layout->addWidget(lbCount_);
  layout->addWidget(cmd_, 0, Qt::AlignLeft);
  clsUtility::SetupForm(this, false);
}

void RegisterScreen::wireActions() {
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) alterRecord();
  });
  connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { deleteRecord(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
  onScreenActivate(this, [this] { activate(); });
}

void RegisterScreen::activate() {
  if (filled_ && !gReloadLists) return;
  filled_ = true;
  gReloadLists = false;
  LoadData();
}

void RegisterScreen::onKeyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}
