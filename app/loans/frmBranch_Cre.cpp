/*
 * Creates or alters one branch with its names, address, phone, ledger and status. The constructor
 * lays out eleven boxes and a floating ledger list, and a nonzero setAlterSno fills them from a
 * stored branch. Tags carry what the text cannot: the accepted match key for code and name, the
 * ledger number for the ledger box. Signals from the boxes keep tags, list and status_ in step,
 * and SaveData checks the required boxes again before storing in one transaction. A new ledger
 * made from here comes back through gNewMasterName when the ledger box regains the focus.
 */
#include "frmBranch_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QLabel>
#include "CmdButton.h"
#include "Recordset.h"
#include "Sel.h"
#include "TransactionScope.h"
#include "Txt.h"
#include "box_hint.h"
#include "basekit_error.h"
#include "branch_entry_check.h"
#include "clsBranch.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "column_lengths.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "message_service.h"
#include "modColFunction.h"
#include "screen_host.h"

namespace {
// The code of the plain letter; onBoxKeyDown tests for the Alt key separately.
constexpr int AltC = 'C';
constexpr int BranchLedgerGroup = 8;
constexpr int FormWidthTwips = 7200;
constexpr int FormHeightTwips = 6000;
const QString CreationHeading = QStringLiteral("   Branch Creation");
const QString AlterationHeading = QStringLiteral("   Branch Alteration");
}  // namespace

frmBranch_Cre::frmBranch_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmBranch_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

void frmBranch_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(CreationHeading, this);
  grid->addWidget(lbHeading_, 0, 0, 1, 3);
  // Labels and lengths are both indexed by box number: 0 code, 1 name, 2 print name, 3 to 7
  // address, 8 phone, then ledger and status. Inserting a row would shift the literal numbers used
  // in loading, checking and saving.
  const char* const labels[11] = {"Branch Code", "Branch Name", "Print Name", "Address", "", "", "", "",
                                  "Phone No", "Ledger A/c", "Status"};
  const int lengths[11] = {10, 50, 50, 50, 50, 50, 50, 50, 25, 25, 0};
  for (int i = 0; i < 11; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(lengths[i]);
    grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i + 1, 0);
    grid->addWidget(txt_[i], i + 1, 1);
  }
  // Names and addresses hold letters of any script, as their columns do; the ledger box looks
  // one up by its name.
  fitBoxesToColumns(gCnnStr, QStringLiteral("GenBranch"),
                    {{txt_[1], "Branch_Name"}, {txt_[2], "Branch_PrintName"}, {txt_[3], "Branch_Address1"},
                     {txt_[4], "Branch_Address2"}, {txt_[5], "Branch_Address3"}, {txt_[6], "Branch_Address4"},
                     {txt_[7], "Branch_Address5"}});
  txt_[LedgerBox]->setColumnHoldsLetters(true);
  txt_[0]->setFirstText(true);
  txt_[StatusBox]->settexttype(vorn::Txt::Choice);
  txt_[StatusBox]->setyesnotxt(QStringLiteral("Active*InActive"));
  txt_[StatusBox]->setText(QStringLiteral("Active"));
  txt_[StatusBox]->setAlignment(Qt::AlignCenter);
  // Hinted only in the main branch, the only one where onBoxKeyDown lets Alt+C open a new ledger.
  if (gBranch->IsMain()) vorn::setBoxHint(txt_[LedgerBox], vorn::makeRecordHint(QStringLiteral("Ledger")));
  lbMain_ = new QLabel(QStringLiteral("(This is Main Branch)"), this);
  QFont italic = lbMain_->font();
  italic.setItalic(true);
  lbMain_->setFont(italic);
  lbMain_->hide();
  grid->addWidget(lbMain_, 1, 2);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  grid->addWidget(cmdSave_, 12, 1, Qt::AlignRight);

  // Floats over the boxes, outside the layout.
  sel_ = new vorn::Sel(this);
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) { onBoxLostFocus(index); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { onBoxClick(index); });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

void frmBranch_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadBranch();
}

void frmBranch_Cre::LoadBranch() {
  lbHeading_->setText(AlterationHeading);
  clsBranch branch;
  bool found = false;
  branch.Load(gCnnStr, alterSno_, found);
  loadedVersions_ = branch.RowVersions();
  txt_[0]->setText(branch.BranchCode());
  // For code and name the accepted key is kept in the tag, not in OldText; CheckField passes it
  // on, so an unchanged entry is not looked up as a duplicate.
  txt_[0]->setTag(branch.BranchMCode());
  txt_[1]->setText(branch.BranchName());
  txt_[1]->setTag(branch.BranchMName());
  txt_[2]->setText(branch.BranchPrintName());
  const QString address[5] = {branch.BranchAddress1(), branch.BranchAddress2(), branch.BranchAddress3(),
                              branch.BranchAddress4(), branch.BranchAddress5()};
  // The address lines fill boxes 3 to 7, so i = 4 ends at box 7, just before the phone.
  for (int i = 0; i < 5; ++i) txt_[3 + i]->setText(address[i]);
  txt_[8]->setText(branch.BranchPhone());
  txt_[LedgerBox]->setText(branch.BranchLedName());
  txt_[LedgerBox]->setTag(QString::number(branch.BranchLedSno()));
  // With the old key equal to the loaded name, finishing the untouched box leaves the ledger
  // number in the tag alone.
  txt_[LedgerBox]->setOldText(clsUtility::KeyText(branch.BranchLedName()));
  txt_[StatusBox]->setText(branch.BranchStatus() == 1 ? QStringLiteral("Active") : QStringLiteral("InActive"));
  // The stored number itself is kept: a value other than 1 shows as InActive, yet is saved back
  // unchanged unless the status box is clicked.
  status_ = branch.BranchStatus();
  showMainMark(branch.IsMain());
}

// Keeps the mark in isMain_ for SaveData as well as showing it. The main branch cannot have its
// status changed, hence the disabled box.
void frmBranch_Cre::showMainMark(bool isMain) {
  isMain_ = isMain;
  lbMain_->setVisible(isMain);
  txt_[StatusBox]->setEnabled(!isMain);
}

// Shows the refusal itself and answers false; boxes other than code, name and ledger have no rule
// and pass.
bool frmBranch_Cre::CheckField(int index) {
  QString refusal;
  if (index == 0 || index == 1)
    refusal = branchKeyRefusal(gCnnStr, txt_[index]->text(), txt_[index]->Tag());
  else if (index == LedgerBox)
    refusal = branchLedgerRefusal(txt_[LedgerBox]->text(), txt_[LedgerBox]->Tag());
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

void frmBranch_Cre::onBoxDone(int index, bool& valid) {
  if (index == LedgerBox) {
    const QString key = clsUtility::KeyText(txt_[LedgerBox]->text());
    if (key != txt_[LedgerBox]->OldText()) {
      // Changed text is always replaced by the list's row, column 2 being the name and column 1
      // the number. If these come back empty, the tag becomes "0" and the check below refuses the
      // box.
      const QString name = sel_->ColValue(2);
      txt_[LedgerBox]->setText(name);
      txt_[LedgerBox]->setOldText(clsUtility::KeyText(name));
      txt_[LedgerBox]->setTag(QString::number(sel_->ColValue(1).toInt()));
    }
  }
  // Must come last, because the ledger check reads the text and tag set just above.
  valid = CheckField(index);
}

// Takes up a newly created ledger by putting its name in the box and reopening the list. OldText
// is left alone on purpose of the comparison in onBoxDone: the box still counts as changed there,
// and the number is taken from the list.
void frmBranch_Cre::onBoxGotFocus(int index) {
  if (index != LedgerBox || gNewMasterName.isEmpty()) return;
  // The text first: the reopened list finds its row from the box's text.
  txt_[LedgerBox]->setText(gNewMasterName);
  ShowLedgerList();
  // Emptied after use, so the next time the box gets the focus the list does not reopen for the
  // same name.
  gNewMasterName.clear();
  gNewMasterSno = 0;
}

void frmBranch_Cre::onBoxLostFocus(int index) {
  sel_->hide();
  // A print name left empty, or holding only spaces, takes over the branch name.
  if (index == 2 && txt_[2]->text().trimmed().isEmpty()) txt_[2]->setText(txt_[1]->text());
}

void frmBranch_Cre::onBoxClick(int index) {
  if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  // SaveData stores status_ and not the box's text, so a choice counts only through this line: 1
  // for Active, 2 for InActive.
  if (index == StatusBox) status_ = txt_[StatusBox]->text() == QStringLiteral("Active") ? 1 : 2;
}

// Uses the same ledger group as the Alt+C call to OpenLedgerEntry, so the list and the new ledger
// belong to one group; a change must reach both.
void frmBranch_Cre::ShowLedgerList() {
  sel_->setTarget(txt_[LedgerBox]);
  sel_->setTitle(QStringLiteral("Ledger List"));
  auto rows = clsLedger().PickList(gCnnStr, BranchLedgerGroup, 0, 0, false, true);
  sel_->setRowSource(rows.get());
  clsUtility::PlaceList(sel_, 2085, 1425, 1755, 4005);
  sel_->show();
  sel_->Refresh();
}

void frmBranch_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (index != LedgerBox) return;
  // Tested before the visible list, which would otherwise be given the key.
  if (keyCode == AltC && shift == vorn::AltMask) {
    // Outside the main branch no ledger entry opens, and the key code is left as it came.
    if (!gBranch->IsMain()) return;
    keyCode = 0;
    // Hidden while the ledger is entered; onBoxGotFocus shows it again if a new name comes back.
    sel_->hide();
    OpenLedgerEntry(BranchLedgerGroup);
    return;
  }
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (opensPickList(keyCode, shift, txt_[LedgerBox]->text())) {
    ShowLedgerList();
    keyCode = 0;
  }
}

bool frmBranch_Cre::SaveData() {
  // Checked again because a save can be asked for without every box having been finished. The
  // first refusal takes the focus and stops the save.
  for (int box : {0, 1, LedgerBox}) {
    if (!CheckField(box)) {
      txt_[box]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[LedgerBox]->setFocus();
    return false;
  }
  clsBranch branch;
  branch.setBranchSno(alterSno_);
  branch.setRowVersions(loadedVersions_);
  branch.setBranchCode(txt_[0]->text().trimmed());
  branch.setBranchMCode(clsUtility::KeyText(txt_[0]->text()));
  branch.setBranchName(txt_[1]->text().trimmed());
  branch.setBranchMName(clsUtility::KeyText(txt_[1]->text()));
  branch.setBranchPrintName(txt_[2]->text().trimmed());
  branch.setBranchAddress1(txt_[3]->text().trimmed());
  branch.setBranchAddress2(txt_[4]->text().trimmed());
  branch.setBranchAddress3(txt_[5]->text().trimmed());
  branch.setBranchAddress4(txt_[6]->text().trimmed());
  branch.setBranchAddress5(txt_[7]->text().trimmed());
  branch.setBranchPhone(txt_[8]->text().trimmed());
  branch.setBranchLedSno(txt_[LedgerBox]->Tag().toInt());
  branch.setIsMain(isMain_);
  branch.setBranchStatus(status_);

  // The branch and, for a new one, its series are stored together or not at all.
  int saved = 0;
  QString error;
  {
    // The scope lives in its own block, so it has ended before the message box further down waits
    // for the user.
    db::TransactionScope scope(gCnnStr);
    // 0 means failure; otherwise, for a new branch, this is the number its voucher series and the
    // globals below receive.
    saved = branch.Save(gCnnStr);
    if (saved == 0) {
      error = branch.ErrorText();
    } else if (alterSno_ == 0) {
      // A failure here must not leave the function: its text goes into error, which then keeps
      // commit from being called.
      try {
        AddBranchVoucherSeries(gCnnStr, saved);
      } catch (const basekit::Error& failure) {
        error = failure.text();
      }
    }
    // Commits only when nothing failed before. A failed commit shows the scope's first error if it
    // recorded one, else the general text.
    if (error.isEmpty() && !scope.commit())
      error = scope.firstError() ? scope.firstError()->message() : QStringLiteral("The branch was not stored..");
  }
  if (!error.isEmpty()) {
    basekit::PromptService::current().box(
        {error, QStringLiteral("Can't Save.."), basekit::Buttons::Ok, basekit::BoxIcon::Critical});
    txt_[1]->setFocus();
    return false;
  }
  // Returns before the globals are touched, so direct creation hands no new branch on and leaves
  // the window open for the next one.
  if (directCreation_) {
    ClearForNext();
    return true;
  }
  if (alterSno_ == 0) {
    gNewMasterName = txt_[1]->text();
    gNewMasterSno = saved;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}

// Makes the screen ready for another new branch. The status box and status_ keep their last value,
// since the loop stops at the ledger box.
void frmBranch_Cre::ClearForNext() {
  vorn::forgetTypedWork(this);
  for (int i = 0; i <= LedgerBox; ++i) {
    txt_[i]->clear();
    // A key left over from a loaded branch would let the same code or name pass without a
    // duplicate lookup.
    txt_[i]->setTag(QString());
    txt_[i]->setOldText(QString());
  }
  // With 0 the next save adds a branch instead of altering the one just stored.
  alterSno_ = 0;
  lbHeading_->setText(CreationHeading);
  // Also enables the status box again, which a main branch had disabled.
  showMainMark(false);
  txt_[0]->setFocus();
}
