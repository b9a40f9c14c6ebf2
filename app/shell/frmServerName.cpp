#include "frmServerName.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "clsMenu.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_host.h"
#include "server_settings_apply.h"
#include "twips_geometry.h"

namespace {
const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");
constexpr int PanelWidthTwips = 7500;
}  // namespace

frmServerName::frmServerName() {
  setObjectName(QStringLiteral("frmServerName"));
  for (int i = 0; i < 5; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
  }
  txt_[0]->setMaxLength(25);
  for (int i : {1, 3}) {
    txt_[i]->settexttype(vorn::Txt::Choice);
    txt_[i]->setyesnotxt(QStringLiteral("No*Yes"));
  }
  txt_[2]->setPasswordChar(QStringLiteral("*"));
  txt_[2]->setToolTipText(
      QStringLiteral("Type the Password that, what you have typed when install SqlExpress"));
  txt_[4]->setToolTipText(
      QStringLiteral("Type the Provider name, for SqlExpress 2008.. SQLNCLI10.1"));
  cmd_ = new vorn::CmdButton(QStringLiteral("&Ok"), this);
  cmd_->setactOnFocus(true);
  lbHelp_ = new QLabel(this);
  lbHelp_->setAlignment(Qt::AlignCenter);

  auto* panel = new QGroupBox(this);
  auto* form = new QFormLayout(panel);
  auto pair = [panel](QWidget* a, QWidget* b) {
    auto* row = new QWidget(panel);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(a);
    line->addWidget(b);
    return row;
  };
  form->addRow(QStringLiteral("Server Name"), txt_[0]);
  form->addRow(QStringLiteral("Use NT Authentication"), pair(txt_[1], txt_[2]));
  form->addRow(QStringLiteral("Use SQL Experss"), pair(txt_[3], txt_[4]));
  form->addRow(QString(), cmd_);
  auto* layout = new QVBoxLayout(this);
  // The panel keeps a readable width in the middle of the filled workspace.
  panel->setMinimumWidth(vorn::sizeFromTwips(panel, PanelWidthTwips, 0).width());
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addStretch();
  layout->addWidget(panel, 0, Qt::AlignHCenter);
  layout->addWidget(lbHelp_);
  layout->addStretch();

  setWindowFlag(Qt::FramelessWindowHint);
  clsUtility::SetupForm(this, false);
  // Fills the workspace and follows it as the main window changes size.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowState(Qt::WindowMaximized);
  gReloadLists = false;
  const ServerSettingsEntry stored = storedServerSettings();
  txt_[0]->setText(stored.serverName);
  txt_[2]->setText(stored.password);
  txt_[4]->setText(stored.provider);
  txt_[1]->setText(stored.ntAuth ? yes : no);
  txt_[2]->setVisible(!stored.ntAuth);
  txt_[3]->setText(stored.sqlExpress ? yes : no);
  txt_[4]->setVisible(stored.sqlExpress);

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::TxtClick, this, &frmServerName::choiceClicked);
    connect(box, &vorn::Txt::GotFocus, this,
            [this](int index) { lbHelp_->setText(txt_[index]->ToolTipText()); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { lbHelp_->clear(); });
  }
  connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { Ok(); });
  vorn::setKeyPreview(this, {[this](int& code, int shift) { onKeyDown(code, shift); }, {}});
}

QString frmServerName::helpText() const { return lbHelp_->text(); }

void frmServerName::choiceClicked(int index) {
  if (index == 1) {
    if (txt_[1]->text() != yes) {
      txt_[2]->setVisible(true);
    } else {
      txt_[2]->clear();
      txt_[2]->setVisible(false);
    }
  } else if (index == 3) {
    if (txt_[3]->text() != no) {
      txt_[4]->setVisible(true);
    } else {
      txt_[4]->clear();
      txt_[4]->setVisible(false);
    }
  }
}

void frmServerName::Ok() {
  const ServerSettingsEntry typed{txt_[0]->text(), txt_[1]->text() == yes, txt_[2]->text(),
                                  txt_[3]->text() == yes, txt_[4]->text()};
  if (!keepServerSettings(typed)) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Server Details.."), 7);
    txt_[0]->setFocus();
    return;
  }
  gMenu->LoadMenu(0, false);
  closeScreen(this);
}

void frmServerName::askToClose() {
  basekit::closeAfterQuestion(this);
}

void frmServerName::onKeyDown(int& keyCode, int) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    askToClose();
  }
}
