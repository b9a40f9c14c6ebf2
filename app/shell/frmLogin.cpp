#include "frmLogin.h"
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include "Mdi.h"
#include "MdiMen.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsMenu.h"
#include "clsUtility.h"
#include "frmBranch_Sel.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "login_check.h"
#include "screen_host.h"

namespace {
// Kept across LoadUser calls only after a failed branch choice, with its box texts.
QPointer<frmLogin> keptDialog;
}  // namespace

frmLogin* frmLogin::current() { return keptDialog.data(); }

frmLogin::frmLogin() {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto* frame = new QGroupBox(QStringLiteral("Security"), this);
  auto* form = new QFormLayout(frame);
  for (int i = 0; i < 2; ++i) {
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(15);
  }
  txt_[1]->setPasswordChar(QStringLiteral("*"));
  form->addRow(QStringLiteral("User Name"), txt_[0]);
  form->addRow(QStringLiteral("PassWord"), txt_[1]);
  (new QVBoxLayout(this))->addWidget(frame);
  clsUtility::SetupForm(this, true);

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) {
      if (skipNextCheck_) {
        skipNextCheck_ = false;
        return;
      }
      cancel = !(index == 0 ? checkName() : checkPassword());
    });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int) {
      if (code == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) skipNextCheck_ = true;
    });
  }
  vorn::setKeyPreview(this, {[this](int& code, int shift) { onKeyDown(code, shift); }, {}});
}

void frmLogin::onKeyDown(int& keyCode, int) {
  if (keyCode != vorn::KeyCode::Esc) return;
  keyCode = 0;
  cancel();
}

void frmLogin::cancel() {
  success_ = false;
  reject();
}

bool frmLogin::checkName() {
  try {
    const QString refusal = checkLoginName(txt_[0]->text(), txt_[0]->OldText());
    if (!refusal.isEmpty()) {
      clsUtility::ShowMessage(refusal, refusal == QLatin1String("Invalid User Name..") ? 7 : 1);
      return false;
    }
    txt_[0]->setOldText(txt_[0]->text());
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_Validate"), true);
    return false;
  }
}

bool frmLogin::checkPassword() {
  try {
    if (!gCurUser) return false;
    const QString refusal = checkLoginPassword(txt_[1]->text());
    if (!refusal.isEmpty()) {
      clsUtility::ShowMessage(refusal, 1);
      return false;
    }
    success_ = true;
    accept();
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_Validate"), true);
    return false;
  }
}

bool frmLogin::LoadUser() {
  setMousePointer(99);
  try {
    gCurUser = std::make_shared<clsAppUser>();
    Mdi::instance().setPanelText(2, QString());
    closeOtherScreens();
    gUserSno = 0;
    gMenu->AddMenu(MdiMen::instance().Men());
    if (!gCompany->Password().isEmpty()) {
      gMenu->LoadMenu(0, false);
      if (!keptDialog) keptDialog = new frmLogin();
      keptDialog->success_ = false;
      keptDialog->exec();
      if (!keptDialog->Success()) {
        setMousePointer(0);
        delete keptDialog;
        return false;
      }
    } else {
      gUserSno = gCurUser->FindByName(gCnnStr, QString());
    }
    if (frmBranch_Sel::LoadBranch(gCurUser ? gCurUser->UserSno() : 0)) {
      QApplication::processEvents();
      Mdi::instance().setPanelText(2, gCurUser->UserName());
      delete keptDialog;
    } else {
      gMenu->LoadMenu(0, false);
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("frmLogin"), QStringLiteral("LoadUser"),
             true);
  }
  setMousePointer(0);
  return true;
}
