#include "frmCompany_Sel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include "outside_waits.h"
#include "ProgBar.h"
#include "Sel.h"
#include "Txt.h"
#include "build_failure.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_opening.h"
#include "company_versions.h"
#include "frmCompany_Cre.h"
#include "key_codes.h"
#include "key_router.h"
#include "shell/Mdi.h"
#include "shell/busy_pointer.h"
#include "shell/frmLogin.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_activation.h"
#include "shell/screen_host.h"
#include "twips_geometry.h"
#include "screen_fonts.h"

frmCompany_Sel::frmCompany_Sel(QWidget* parent) : QWidget(parent), login_(&frmLogin::LoadUser) {
  setObjectName(QStringLiteral("frmCompany_Sel"));
  setWindowFlag(Qt::FramelessWindowHint);
  vorn::setScreenSizeTwips(this, 10155, 7950);
  buildUi();
  try {
    if (!clsDbServer::shared().DatabaseExists(company::RegisterDatabase, 0)) return;
  } catch (const std::exception&) {
    return;  // no server to list from: the list stays unset and creation is offered
  }
  clsGenCompany lister;
  if (auto hidden = lister.Selection(true)) hiddenCount_ = hidden->RecordCount();
  companies_ = lister.Selection(showHidden_);
}

frmCompany_Sel::~frmCompany_Sel() = default;

void frmCompany_Sel::buildUi() {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(QStringLiteral(" Company Selection"), this);
  title_->setStyleSheet(QStringLiteral("color: white; background: palette(highlight);"));
  title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(title_);
  txtComp_ = new vorn::Txt(this);
  txtComp_->setAlignment(Qt::AlignCenter);
  txtComp_->setFirstText(true);
  layout->addWidget(txtComp_);
  sel_ = new vorn::Sel(this);
  sel_->setVisible(false);
  sel_->setTitleBar(false);
  sel_->setPickMode(true);  // no heading row
  sel_->setColumnCount(4);
  sel_->setColumn(0, QString(), 4750, 1);
  sel_->setColumn(1, QString(), 1201, 1);
  sel_->setColumn(2, QString(), 1203, 1);
  sel_->setColumn(3, QString(), 1201, 4);
  layout->addWidget(sel_, 1);
  layout->addStretch();  // keeps the foot lines at the foot while the list is hidden
  waitLabel_ = new QLabel(QStringLiteral("Company Selection"), this);
  waitLabel_->setStyleSheet(QStringLiteral("color: yellow; background: darkblue;"));
  waitLabel_->setVisible(false);
  layout->addWidget(waitLabel_);
  progressLabel_ = new QLabel(this);
  progressLabel_->setFont(basekit::screenFont(9));
  layout->addWidget(progressLabel_);
  progressBar_ = new vorn::ProgBar(this);
  progressBar_->setVisible(false);
  layout->addWidget(progressBar_);
  clsUtility::SetupForm(this, false);

  connect(txtComp_, &vorn::Txt::GotFocus, this, [this](int) { ShowCompanyList(); });
  connect(txtComp_, &vorn::Txt::LostFocus, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(false);
  });
  connect(txtComp_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) { choose(valid); });
  connect(txtComp_, &vorn::Txt::TxtClick, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(txtComp_, &vorn::Txt::TxtKeyDown, this, [this](int, int& keyCode, int) {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    if (keyCode == vorn::KeyCode::Insert) OpenCompanyCreation();
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  // The screen reloads nothing on activation; it only takes the reload request down.
  onScreenActivate(this, [] { gReloadLists = false; });
}

bool frmCompany_Sel::nothingToList() const {
  return !companies_ || (companies_->RecordCount() <= 0 && hiddenCount_ <= 0);
}

void frmCompany_Sel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Creation takes over as soon as the screen is up, also when its box cannot take the focus
  // yet (a main window that is not active at start-up).
  if (nothingToList())
    vorn::postOutsideWaits(this, [this] {
      if (isVisible()) OpenCompanyCreation();
    });
}

void frmCompany_Sel::ShowCompanyList() {
  setMousePointer(99);
  if (nothingToList()) {
    // Once only: the screen closes as it gives way.
    if (isVisible())
      OpenCompanyCreation();
    else
      setMousePointer(0);
    return;
  }
  txtComp_->setVisible(true);
  sel_->setTarget(txtComp_);
  sel_->setRowSource(companies_.get());
  sel_->setVisible(true);
  sel_->setListOpen(true);
  sel_->Refresh();
  setMousePointer(0);
}

void frmCompany_Sel::OpenCompanyCreation() {
  setMousePointer(0);
  showScreen(&sharedScreen<frmCompany_Cre>());
  closeScreen(this);
}

void frmCompany_Sel::choose(bool& valid) {
  chosenNo_ = sel_->ColValue(3).toInt();
  chosenFile_ = sel_->ColValue(4);
  chosenMainVersion_ = sel_->ColValue(5).toInt();
  chosenGroup_ = sel_->ColValue(6).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                 sel_->ColValue(6) == QLatin1String("1");
  if (chosenNo_ == 0) {
    valid = false;
    return;
  }
  valid = true;
  // The list stays in view while the company opens (an upgrade shows its steps below it).
  waitLabel_->setVisible(false);
  OpenCompany();
}

bool frmCompany_Sel::OpenCompany() {
  // Every screen of the company open until now goes, but the main window's menu and this one.
  if (Mdi::exists()) {
    for (QMdiSubWindow* window : Mdi::instance().workspace()->subWindowList()) {
      const QString name = window->widget() ? window->widget()->objectName() : QString();
      if (name == QLatin1String("MdiMen") || name == objectName()) continue;
      if (window->widget())
        closeScreen(window->widget());
      else
        window->close();
    }
  }
  QString error;
  const bool opened = company::openCompany({chosenNo_, chosenFile_, chosenMainVersion_, chosenGroup_}, waitLabel_,
                                           progressLabel_, login_, &error, progressBar_);
  // A load that failed without showing its reason (a missing database, a refused read).
  if (!opened && !error.isEmpty()) LogError(error, objectName(), QStringLiteral("OpenCompany"), true);
  setMousePointer(0);
  return opened;
}

void frmCompany_Sel::keyDown(int& keyCode, int shift) {
  constexpr int KeyF10 = vorn::KeyCode::F1 + 9;
  const bool ctrl = shift & vorn::CtrlMask;
  if (ctrl && keyCode == KeyF10) {
    keyCode = 0;
    showHidden_ = true;
    companies_ = clsGenCompany().Selection(true);
    ShowCompanyList();
  } else if (ctrl && keyCode == 'U') {
    keyCode = 0;
    gForceUpgrade = true;
  } else if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
  }
}
