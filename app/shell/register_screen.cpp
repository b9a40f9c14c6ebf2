/*
 * Builds a list window, a grid of records with a count line and buttons, whose contents and record
 * actions come from a derived class through virtual functions. The constructor lays out the
 * widgets; wireActions then connects keys, buttons and activation. Activation, the refresh button
 * and the closing of an opened record all lead to LoadData, which wraps the derived loadList
 * between reading ahead and taking the change mark and row versions. filled_, gReloadLists and
 * rowsMark_ decide together whether a showing needs a load.
 */
#include "register_screen.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "Msf.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "read_ahead.h"
#include "register_grid.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "load_progress.h"

RegisterScreen::RegisterScreen(const QString& objectName, QWidget* parent, QSize designTwips, bool borderless,
                               Kind kind)
    : QWidget(parent), kind_(kind) {
  setObjectName(objectName);
  setWindowFlag(Qt::FramelessWindowHint, borderless);
  vorn::setScreenSizeTwips(this, designTwips.width(), designTwips.height());
  auto* layout = new QVBoxLayout(this);
  msf_ = new vorn::Msf(this);
  lbCount_ = new QLabel(this);
  vorn::LoadProgress::holdsFigure(*lbCount_);
  layout->addWidget(msf_);
  if (kind_ == Kind::Plain) {
    cmd_ = new vorn::CmdButton(QStringLiteral("&Delete"), this);
    layout->addWidget(lbCount_);
    layout->addWidget(cmd_, 0, Qt::AlignLeft);
  } else {
    lbCount_->setText(QStringLiteral("Current Record : "));
    auto* row = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("&Refresh"), QStringLiteral("&Print"), QStringLiteral("&Delete")};
    // The button numbers serve as caption index, object name suffix and the index runButton
    // receives, so the enum and the captions must keep the same order. Index 1 gives "&Print" and
    // "Cmd1" and is followed by the count line, so the row reads Refresh, Print, count, Delete.
    for (int index = RefreshButton; index <= DeleteButton; ++index) {
      auto* button = cmds_.add(index, new vorn::CmdButton(captions[index], this));
      button->setObjectName(QStringLiteral("Cmd%1").arg(index));
      row->addWidget(button);
      if (index == PrintButton) row->addWidget(lbCount_, 1, Qt::AlignCenter);
    }
    // cmd_ points at the delete button in both kinds, so deleteButton() needs no test of the kind.
    cmd_ = &cmds_(DeleteButton);
    layout->addLayout(row);
  }
  clsUtility::SetupForm(this, false);
}

vorn::CmdButton& RegisterScreen::Cmd(int index) const { return cmds_(index); }

void RegisterScreen::wireActions() {
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) alterRecord();
  });
  if (kind_ == Kind::Plain) {
    connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { deleteRecord(); });
  } else {
    for (int index = RefreshButton; index <= DeleteButton; ++index)
      connect(&cmds_(index), &vorn::CmdButton::ButtonClick, this, [this](int i) { runButton(i); });
  }
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
  onScreenActivate(this, [this] { activate(); });
}

void RegisterScreen::activate() {
  // The grid taking the focus below activates the window again: the same showing, not a second
  // one (a list that could not be read would ask the server twice and say so twice).
  if (activating_) return;
  // The rollback lowers the flag on every way out, an exception included; a flag left up would
  // stop all later activations.
  const QScopedValueRollback activating(activating_, true);
  if (!filled_ || gReloadLists || rowsMark_.moved()) {
    // The plain kind counts as filled before its load runs. For a master register nothing is
    // marked here, so each activation loads again until markFilled is called for it.
    if (kind_ == Kind::Plain) markFilled();
    LoadData();
  }
  if (kind_ == Kind::Master) {
    msf_->setVisible(true);
    msf_->setFocus();
  }
}

int RegisterScreen::fillGrid(const std::vector<RegisterColumn>& columns, const QStringList& rows,
                             int currentCol) {
  // The suffix gives a group company its own layout: an object name of "X" becomes "XTrue" there
  // and "XFalse" in a single company.
  const QString layoutName = objectName() + (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False"));
  return fillRegisterGrid(*msf_, columns, rows, curRow_, currentCol, layoutName);
}

void RegisterScreen::alterRowRecord(const std::function<void(int)>& open) {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number < 1) return;
  // Remembered before open runs, because the grid may be filled again while the other screen is
  // up; setRow below and later fillGrid calls take the row from here.
  curRow_ = msf_->Row();
  open(number);
  // The screen opened is the active one now.
  if (const QMdiSubWindow* opened = Mdi::instance().workspace()->activeSubWindow())
    reloadWhenGone(opened->widget(), this, [this] {
      // A record screen closed without a stored change costs no reload, and a hidden register
      // waits for its next activation.
      if (isVisible() && filled_ && (gReloadLists || rowsMark_.moved())) LoadData();
    });
  msf_->setRow(curRow_);
}

void RegisterScreen::markFilled() {
  filled_ = true;
  gReloadLists = false;
}

void RegisterScreen::printList() {
  clsGridPrint print;
  for (int side : {0, 1}) print.AddHeading(side, gCompany->PrintName(), 1, 2);
  for (int side : {0, 1}) print.AddHeading(side, printTitle(), 3, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}

// Catches what the three actions throw, since an exception must not leave a slot and pass through
// Qt's event loop.
void RegisterScreen::runButton(int index) {
  try {
    switch (index) {
      case RefreshButton: LoadData(); break;
      case PrintButton: printList(); break;
      case DeleteButton: deleteRecord(); break;
      default: break;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(),
             QStringLiteral("Cmd_Click (No:%1)").arg(registerRowNumber(*msf_)), true);
  }
}

void RegisterScreen::LoadData() {
  // The grid taking the focus as it is filled activates the window: no second load inside this one.
  if (reloading_) return;
  const QScopedValueRollback reloading(reloading_, true);
  // The change mark and the listed rows' versions go ahead, in the list's own flight before it:
  // the server reads them first, as if read before the list was asked for.
  db::ReadsAhead reads;
  StoredRowsMark::readAhead(reads);
  // Asked once and used for both the read ahead and the take, so the two concern the same rows.
  // Without a source, neither is done.
  const std::optional<ListedRowSource> source = listedRows();
  if (source) ListedRowVersions::readAhead(reads, gCnnStr, *source);
  // If this throws, neither take below runs, and the mark and versions of the last good load stay
  // in place.
  loadList();
  rowsMark_.take();
  if (source) listedVersions_.take(gCnnStr, *source);
}

void RegisterScreen::escapePressed() {
  if (kind_ == Kind::Plain)
    closeScreen(this);
  else
    basekit::closeAfterQuestion(this);
}

// The order gives the derived screen the first say, then Esc, then the menu bar. A key used here
// is set to 0 through the reference; one that screenKey uses is left as screenKey set it.
void RegisterScreen::onKeyDown(int& keyCode, int shift) {
  if (screenKey(keyCode, shift)) return;
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    escapePressed();
  } else if (!gridOwnsKey(keyCode) && MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
    // With filled_ down, the next activation loads the list even if no change was noted.
    if (menuKeyClearsLoaded_) filled_ = false;
  }
}
