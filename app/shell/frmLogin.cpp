/*
 * Logs a user into the open company. LoadUser resets the session, shows the dialog only when the
 * company has a password, and otherwise looks the user up under an empty name; then it runs the
 * branch choice. The dialog hands its two boxes to checkLoginName and checkLoginPassword, which
 * answer with a refusal text, empty when the entry is accepted. An accepted password sets success_
 * and ends the dialog, and LoadUser reads success_ once exec returns. The checks work on the
 * shared gCurUser, so LoadUser must create it before the dialog opens.
 */
#include "frmLogin.h"
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <memory>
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
#include "user_entry_check.h"
#include "screen_host.h"

namespace {
// The dialog LoadUser is showing.
QPointer<frmLogin> shownDialog;
}  // namespace

// The pointer clears itself when the dialog is destroyed, so this answers null again once LoadUser
// has let go of it.
frmLogin* frmLogin::current() { return shownDialog.data(); }

frmLogin::frmLogin() {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto* frame = new QGroupBox(QStringLiteral("Security"), this);
  auto* form = new QFormLayout(frame);
  for (int i = 0; i < 2; ++i) {
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
  }
  // Every name and password the user and company screens take.
  txt_[0]->setMaxLength(LongestUserName);
  txt_[1]->setMaxLength(LongestPassword);
  txt_[0]->setFirstText(true);
  txt_[1]->setPasswordChar(QStringLiteral("*"));
  form->addRow(QStringLiteral("User Name"), txt_[0]);
  form->addRow(QStringLiteral("PassWord"), txt_[1]);
  (new QVBoxLayout(this))->addWidget(frame);
  clsUtility::SetupForm(this, true);

  // Leaving the name looks it up (no try); the password is tried by Enter alone, so Tab, a
  // click or Backspace back to the name never counts as a wrong one.
  connect(txt_[0], &vorn::Txt::Validate, this, [this](int, bool& cancel) { cancel = !checkName(); });
  // Only plain Enter is taken; other keys, and Enter with Shift, Ctrl or Alt, pass on unchanged.
  // The name is checked again first because the password is judged together with it, and a refused
  // name takes the focus back.
  connect(txt_[1], &vorn::Txt::TxtKeyDown, this, [this](int, int& code, int shift) {
    if (code != vorn::KeyCode::Enter || shift != 0) return;
    code = 0;
    if (checkName())
      checkPassword();
    else
      txt_[0]->setFocus();
  });
  vorn::setKeyPreview(this, {[this](int& code, int shift) { onKeyDown(code, shift); }, {}});
}

void frmLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  vorn::focusFirstText(this);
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
      // The wording of the refusal chooses the message style, so this literal must stay identical
      // to the text checkLoginName returns.
      clsUtility::ShowMessage(refusal, refusal == QLatin1String("Invalid User Name..") ? 7 : 1);
      return false;
    }
    // The accepted name is remembered, and the next check passes it to checkLoginName beside the
    // typed one.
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
    const QString refusal = checkLoginPassword(txt_[0]->text(), txt_[1]->text());
    if (!refusal.isEmpty()) {
      clsUtility::ShowMessage(refusal, 1);
      return false;
    }
    // Set before accept(), since LoadUser decides by this flag and not by the result of exec.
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
      const std::unique_ptr<frmLogin> dialog(new frmLogin());
      shownDialog = dialog.get();
      {
        // The braces end this object's life as soon as the dialog closes, before the rest of the
        // login goes on.
        const NormalPointerWhileAsking asking;
        dialog->exec();
      }
      // Leaves before the branch choice, so the pointer has to be put back here as well.
      if (!dialog->Success()) {
        setMousePointer(0);
        return false;
      }
    } else {
      gUserSno = gCurUser->FindByName(gCnnStr, QString());
    }
    if (frmBranch_Sel::LoadBranch(gCurUser ? gCurUser->UserSno() : 0)) {
      QApplication::processEvents();
      Mdi::instance().setPanelText(2, gCurUser->UserName());
    } else {
      gMenu->LoadMenu(0, false);
    }
  } catch (const std::exception& error) {
    // A failure is logged and still ends in true, because false is kept for a dialog closed
    // without a login.
    LogError(QString::fromUtf8(error.what()), QStringLiteral("frmLogin"), QStringLiteral("LoadUser"),
             true);
  }
  setMousePointer(0);
  return true;
}
