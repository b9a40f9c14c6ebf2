/*
 * Lets the user change the yes/no accounts settings held in the shared gAccSetup. The Switches
 * table drives the screen: a row's position is also the index of its label and box, and its member
 * pointers read and write the setting. The boxes are filled on the first activation; SaveData
 * copies them into gAccSetup, stores and reloads it, rebuilds the menus, closes the screen and
 * then checks for invalid vouchers.
 */
#include "frmAccSetup.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_router.h"
#include "modAccFunction.h"
#include "screen_activation.h"
#include "screen_host.h"

namespace {

constexpr int FormWidthTwips = 6900;
constexpr int FormHeightTwips = 6600;

// The thirteen switches: label, words in cycling order, and the member each one shows.
struct Switch {
  const char* label;
  const char* words;
  // Pointers to clsAccSetup members, called on gAccSetup, let fillBoxes and SaveData treat all
  // switches in one loop.
  bool (clsAccSetup::*get)() const;
  void (clsAccSetup::*set)(bool);
};

// Row order matters, because InventoryBox and SingleEntryBox are positions in this table.
// SwitchCount must match the number of rows: a larger count would leave null labels and member
// pointers at the end. The order of the words does not set the value shown, which fillBoxes writes
// afterwards.
const Switch Switches[frmAccSetup::SwitchCount] = {
    {"Negative Cash Warning", "Yes*No", &clsAccSetup::NegativeCashWarning, &clsAccSetup::setNegativeCashWarning},
    {"Maintain BillWiseDetails", "Yes*No", &clsAccSetup::BillWiseDetails, &clsAccSetup::setBillWiseDetails},
    {"Maintain Credit Limit For Ledger", "Yes*No", &clsAccSetup::CreditLimit, &clsAccSetup::setCreditLimit},
    {"Use To/By Instead of Cr/Dr during entry", "Yes*No", &clsAccSetup::UseToBy, &clsAccSetup::setUseToBy},
    {"Individual Narration During Entry", "Yes*No", &clsAccSetup::LineNarration, &clsAccSetup::setLineNarration},
    {"Show Ledger Current Balances", "Yes*No", &clsAccSetup::ShowCurBalance, &clsAccSetup::setShowCurBalance},
    {"Maintain Post Dated Cheque ", "Yes*No", &clsAccSetup::PostDatedCheque, &clsAccSetup::setPostDatedCheque},
    {"Maintain Cheque Return", "Yes*No", &clsAccSetup::ChequeReturn, &clsAccSetup::setChequeReturn},
    {"Multi Color For Vouchers", "Yes*No", &clsAccSetup::MultiColorVch, &clsAccSetup::setMultiColorVch},
    {"Integrate with Inventory", "No*Yes", &clsAccSetup::InventoryLink, &clsAccSetup::setInventoryLink},
    {"Single Entry System", "No*Yes", &clsAccSetup::SingleEntry, &clsAccSetup::setSingleEntry},
    {"Use Collection Day For Area", "Yes*No", &clsAccSetup::UseColnDay, &clsAccSetup::setUseColnDay},
    {"Maintain Multiple Branches", "No*Yes", &clsAccSetup::MultiBranch, &clsAccSetup::setMultiBranch},
};

// SaveData stores any text other than this one as true, so the boxes must be filled with exactly
// this word for off.
const QString No = QStringLiteral("No");

}  // namespace

frmAccSetup::frmAccSetup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccSetup"));
  setWindowTitle(QStringLiteral("Mfea_Vchsetup"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
  // Disabling the box also takes it out of SaveData's loop, so the inventory setting is shown but
  // not written.
  const bool inventory = HasAccReport();
  labels_[InventoryBox]->setEnabled(inventory);
  txt_[InventoryBox]->setEnabled(inventory);
  txt_[InventoryBox]->setFocusPolicy(inventory ? Qt::StrongFocus : Qt::NoFocus);
  // Activation can come again when the user returns to the screen; without the flag, the boxes
  // would be refilled and unsaved choices lost.
  onScreenActivate(this, [this] {
    if (activated_) return;
    activated_ = true;
    fillBoxes();
  });
}

void frmAccSetup::buildUi() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("   Accounts Setup Creation"), this));
  auto* frame = new QGroupBox(QStringLiteral("Accounts Setup"), this);
  auto* grid = new QGridLayout(frame);
  for (int i = 0; i < SwitchCount; ++i) {
    labels_[i] = new QLabel(QString::fromLatin1(Switches[i].label), frame);
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
    txt_[i]->settexttype(vorn::Txt::Choice);
    txt_[i]->setyesnotxt(QString::fromLatin1(Switches[i].words));
    // A placeholder until the first activation puts in the stored values.
    txt_[i]->setText(No);
    txt_[i]->setAlignment(Qt::AlignCenter);
    grid->addWidget(labels_[i], i, 0);
    grid->addWidget(txt_[i], i, 1);
  }
  txt_[0]->setFirstText(true);
  // Nothing here enables this box again, so single entry can be seen on this screen but not
  // changed.
  labels_[SingleEntryBox]->setEnabled(false);
  txt_[SingleEntryBox]->setEnabled(false);
  txt_[SingleEntryBox]->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(frame);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
  layout->addWidget(cmdSave_, 0, Qt::AlignRight);
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

void frmAccSetup::fillBoxes() {
  // The outer brackets are needed because a call binds tighter than the member pointer operator. A
  // getter returning true gives "Yes", also in the boxes that cycle from "No".
  for (int i = 0; i < SwitchCount; ++i)
    txt_[i]->setText(((*gAccSetup).*Switches[i].get)() ? QStringLiteral("Yes") : No);
}

bool frmAccSetup::SaveData() {
  // Declining leaves before anything is copied, so gAccSetup is untouched and the boxes keep their
  // choices.
  if (!clsUtility::ShowMessage(QString(), 6)) {
    if (txt_[0]->isVisible()) txt_[0]->setFocus();
    return false;
  }
  // The two switches this screen cannot change keep what is stored.
  for (int i = 0; i < SwitchCount; ++i)
    if (txt_[i]->isEnabled()) ((*gAccSetup).*Switches[i].set)(txt_[i]->text() != No);
  int row = 1;
  // Starts false, so the save counts as done only if Save sets it.
  bool ok = false;
  gAccSetup->Save(gCnnStr, row, ok);
  if (!ok) {
    clsUtility::ShowMessage(gAccSetup->ErrorText(), 8);
    // Memory holds what is stored, not what was refused.
    gAccSetup->Load(gCnnStr);
    // The boxes are not refilled after a refused save, so the user's choices stay on screen for
    // another try although gAccSetup is back to what is stored.
    txt_[0]->setFocus();
    return false;
  }
  gAccSetup->Load(gCnnStr);
  ReloadMenus();
  // objectName() may still be read below, so the screen object has to outlive this call.
  closeScreen(this);
  setMousePointer(99);
  auto invalid = gAccSetup->InvalidVouchers(gCnnStr);
  // The settings are already stored by now, so a failed voucher check is only logged and the
  // result is still true.
  if (!invalid) {
    LogError(gAccSetup->ErrorText(), objectName(), QStringLiteral("SaveData"), true);
    return true;
  }
  InvalidVoucherLog(*invalid);
  setMousePointer(0);
  return true;
}
