#include "frmSecurityType_Dis.h"
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "clsGenCompany.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "frmSecurityType_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "register_grid.h"
#include "screen_activation.h"
#include "screen_host.h"

frmSecurityType_Dis::frmSecurityType_Dis(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmSecurityType_Dis"));
  auto* layout = new QVBoxLayout(this);
  msf_ = new vorn::Msf(this);
  lbCount_ = new QLabel(this);
  lbCount_->setStyleSheet(QStringLiteral("color: yellow"));
  cmd_ = new vorn::CmdButton(QStringLiteral("&Delete"), this);
  layout->addWidget(msf_);
  layout->addWidget(lbCount_);
  layout->addWidget(cmd_, 0, Qt::AlignLeft);
  clsUtility::SetupForm(this, false);

  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) AlterType();
  });
  connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { DeleteType(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
  onScreenActivate(this, [this] { activate(); });
}

void frmSecurityType_Dis::activate() {
  if (filled_ && !gReloadLists) return;
  filled_ = true;
  gReloadLists = false;
  LoadData();
}

void frmSecurityType_Dis::LoadData() {
  clsSecurityType types;
  QStringList rows;
  if (auto list = types.List(gCnnStr)) {
    list->setSort(QStringLiteral("Security_mName"));
    for (list->MoveFirst(); !list->Eof(); list->MoveNext())
      rows << QStringList{list->Fields("Security_Sno").toText(), list->Fields("Security_Name").toText(),
                          list->Fields("AccessLevel").toInt() == 1 ? QStringLiteral("User")
                                                                   : QStringLiteral("Administrator")}
                  .join(u'\t');
  } else {
    LogError(types.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  }
  const int count = fillRegisterGrid(
      *msf_, {{QString(), {}}, {QStringLiteral("SecurityType"), 4500}, {QStringLiteral("AccessLevel"), 3000}}, rows,
      curRow_);
  lbCount_->setText(QString::number(count) + QStringLiteral("  Security Type(s)"));
}

void frmSecurityType_Dis::AlterType() {
  const int number = registerRowNumber(*msf_);
  if (number < 1) return;
  curRow_ = msf_->Row();
  frmSecurityType_Cre& entry = sharedScreen<frmSecurityType_Cre>();
  entry.setAlterSno(number);
  showScreen(&entry);
}

void frmSecurityType_Dis::DeleteType() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4, false)) {
    clsSecurityType type;
    bool ok = false;
    type.Delete(number, gCnnStr, ok);
    if (ok) {
      curRow_ = msf_->Row();
      LoadData();
    } else {
      clsUtility::ShowMessage(type.ErrorText(), 1, true);
    }
  }
  msf_->setFocus();
}

void frmSecurityType_Dis::onKeyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}
