/*
 * Edits one set of loan settings through sixteen text boxes addressed by index. FillData loads
 * gLoanSetup and copies it into the boxes the first time the screen is shown; SaveData checks the
 * boxes, asks for confirmation, and has storeBoxes write them back before the database save. An
 * account box carries three things: its text is the name, its Tag the record number, and its
 * OldText the key of the name that number belongs to. The account boxes share one pick list, which
 * ShowList fills afresh for the box in use and onBoxDone reads the chosen number from.
 */
#include "frmLoanSetup.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsLoanSetup.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "loan_setup_values.h"
#include "modColFunction.h"
#include "screen_host.h"

namespace {
constexpr int AltC = 'C';
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7950;
constexpr int FolderWidth = 100;  // the stored folder's width
constexpr int ListLeft = 4845;
constexpr int ListHeight = 1515;
// Both tables are indexed by the box number less GroupBox: box 14 takes entry 4, so its list top
// is 3810 and its ledger kind 6.
constexpr int ListWidth = 3075;
// List tops of boxes 10 to 15, and the ledger kinds of boxes 11 to 15.
constexpr int ListTops[6] = {4500, 4785, 5070, 5355, 3810, 4095};
// Entry 0 only keeps the index in step, since ShowList fills the group box from clsLedGroup and
// never looks up a kind for it.
constexpr int LedgerKinds[6] = {0, 4, 4, 4, 6, 5};

bool isNippuBox(int index) { return index >= 4 && index <= 7; }
bool isAccountBox(int index) { return index >= frmLoanSetup::GroupBox && index <= frmLoanSetup::LastBox; }
QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
}  // namespace

frmLoanSetup::frmLoanSetup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanSetup"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips, true);
}

void frmLoanSetup::buildUi() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("    Loan Setup Creation"), this));
  auto* features = new QGroupBox(QStringLiteral("Features"), this);
  auto* featureRows = new QGridLayout(features);
  auto* accounts = new QGroupBox(QStringLiteral("Accounts"), this);
  auto* accountRows = new QGridLayout(accounts);
  // A label's place in this array is its box's index, and the same indexes are used in FillData,
  // storeBoxes and the checks, so reordering the labels alone would put captions on the wrong
  // settings.
  const char* const labels[16] = {"Allow Opening Details",       "Use Agent in Loan Payment",
                                  "Default Interest % ",         "Document Charge % ",
                                  "Calc. Nippu After (Daily)",   "Calc. Nippu After (Weekly)",
                                  "Calc. Nippu After (Monthly)", "Calc. Nippu After (Bi-Weekly)",
                                  "Due Starts As Advance",       "Image Path Location",
                                  "Loan Ledger Group",           "Interest Income Ledger",
                                  "Document Income Ledger",      "Default Income Ledger",
                                  "Add/Less Ledger",             "Excess/Shortage Ledger"};
  for (int i = 0; i < 16; ++i) {
    QWidget* frame = i < GroupBox ? features : accounts;
    QGridLayout* rows = i < GroupBox ? featureRows : accountRows;
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
    // Rows start again at 0 in the second frame: box 9 sits in row 9 of the features, box 10 in
    // row 0 of the accounts.
    const int row = i < GroupBox ? i : i - GroupBox;
    rows->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), row, 0);
    rows->addWidget(txt_[i], row, 1);
  }
  txt_[0]->setFirstText(true);
  for (int i = GroupBox; i <= LastBox; ++i) vorn::setBoxHint(txt_[i], vorn::makeRecordHint(QStringLiteral("Ledger")));
  // The three yes/no boxes start at No until FillData sets them. The words must stay as yesNo
  // writes them, because storeBoxes takes exactly "Yes" as true and anything else as false.
  for (int i : {0, 1, 8}) {
    txt_[i]->settexttype(vorn::Txt::Choice);
    txt_[i]->setyesnotxt(QStringLiteral("No*Yes"));
    txt_[i]->setText(QStringLiteral("No"));
  }
  // The two percentages and the four day counts share the same amount entry of at most five
  // characters; only the day counts, boxes 4 to 7, are checked later.
  for (int i = 2; i <= 7; ++i) {
    txt_[i]->settexttype(vorn::Txt::Amount);
    txt_[i]->setMaxLength(5);
    txt_[i]->setAlignment(Qt::AlignCenter);
  }
  txt_[FolderBox]->setLocked(true);
  // The folder is only chosen through "...": Tab and Enter reach it before its locked box.
  cmdBrowse_ = new vorn::CmdButton(QStringLiteral("..."), features);
  cmdBrowse_->setToolTip(QStringLiteral("Browse for folder"));
  featureRows->addWidget(cmdBrowse_, FolderBox, 2);
  setTabOrder(txt_[FolderBox - 1], cmdBrowse_);
  setTabOrder(cmdBrowse_, txt_[FolderBox]);
  layout->addWidget(features);
  layout->addWidget(accounts);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  layout->addWidget(cmdSave_, 0, Qt::AlignRight);

  // One list for the six account boxes, floating over them.
  sel_ = new vorn::Sel(this);
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    // Whichever box loses the focus hides the list, so it cannot stay open over a box it was not
    // filled for.
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
  }
  connect(cmdBrowse_, &vorn::CmdButton::ButtonClick, this, &frmLoanSetup::BrowseFolder);
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

void frmLoanSetup::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing loads the boxes. Loading again when the screen is hidden and shown
  // would overwrite what the user has typed but not saved.
  if (!filled_) FillData();
}

void frmLoanSetup::FillData() {
  gLoanSetup->Load(gCnnStr, gBranch->BranchSno());  // no folder row: gLoanSetup keeps what it holds
  const clsLoanSetup& setup = *gLoanSetup;
  txt_[0]->setText(yesNo(setup.AllowOpening()));
  txt_[1]->setText(yesNo(setup.UseMultipleLoan()));
  txt_[2]->setText(loanRateText(setup.DefaultInterest()));
  txt_[3]->setText(loanRateText(setup.DefaultDocChg()));
  txt_[4]->setText(QString::number(setup.CalcNippuAfterDaily()));
  txt_[5]->setText(QString::number(setup.CalcNippuAfterWeekly()));
  txt_[6]->setText(QString::number(setup.CalcNippuAfterMonthly()));
  txt_[7]->setText(QString::number(setup.CalcNippuAfterBiWeekly()));
  txt_[8]->setText(yesNo(setup.DueStartAsAdvance()));
  txt_[FolderBox]->setText(setup.ImagePath());
  fillAccountBox(10, setup.LoanLedgerGroupName(), setup.LoanLedgerGroupSno());
  fillAccountBox(11, setup.InterestLedgerName(), setup.InterestLedgerSno());
  fillAccountBox(12, setup.DocChgLedgerName(), setup.DocChgLedgerSno());
  fillAccountBox(13, setup.DefaultLedgerName(), setup.DefaultLedgerSno());
  fillAccountBox(14, setup.AddLessLedgerName(), setup.AddLessLedgerSno());
  fillAccountBox(15, setup.ExcessLedgerName(), setup.ExcessLedgerSno());
  filled_ = true;
}

// Text, number and key are set together, so a box left unchanged looks unchanged to onBoxDone.
// With ledger 42 loaded, Tag is "42" and OldText the key of its name; leaving the box without an
// edit keeps 42 and does not consult the list.
void frmLoanSetup::fillAccountBox(int index, const QString& name, int sno) {
  txt_[index]->setText(name);
  txt_[index]->setTag(QString::number(sno));
  txt_[index]->setOldText(clsUtility::KeyText(name));
}

void frmLoanSetup::BrowseFolder() {
  const QString folder = clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for Save the Images")).trimmed();
  // An empty result, as after a cancelled choice, leaves the folder in the box as it was. The
  // closing backslash counts towards the width SaveData allows.
  if (!folder.isEmpty()) txt_[FolderBox]->setText(clsUtility::WithBackslash(folder));
  txt_[FolderBox]->setFocus();
}

// Fills the shared list for one box and shows it. For box 12 that means ledgers of kind 4 at list
// top 5070. With place false PlaceList is skipped, as when a ledger box takes over a newly created
// name.
void frmLoanSetup::ShowList(int index, bool place) {
  sel_->setTarget(txt_[index]);
  std::unique_ptr<db::Recordset> rows;
  if (index == GroupBox) {
    int exceptSno = 0;
    bool withPrimary = false;
    int reserved = 0;
    rows = clsLedGroup().ListForPick(gCnnStr, exceptSno, withPrimary, reserved);
    sel_->setTitle(QStringLiteral("Ledger Group List"));
  } else {
    rows = clsLedger().PickList(gCnnStr, 0, LedgerKinds[index - GroupBox], 0, true, true);
    sel_->setTitle(QStringLiteral("Ledger List"));
  }
  sel_->setRowSource(rows.get());
  if (place) clsUtility::PlaceList(sel_, ListLeft, ListTops[index - GroupBox], ListHeight, ListWidth);
  sel_->show();
  sel_->Refresh();
}

void frmLoanSetup::onBoxKeyDown(int index, int& keyCode, int shift) {
  // Tested before the open list gets its turn, so Alt+C opens the ledger entry even while the list
  // is showing. The key is set to 0 so that nothing further acts on it.
  if (isAccountBox(index) && keyCode == AltC && shift == vorn::AltMask) {
    keyCode = 0;
    sel_->hide();
    OpenLedgerEntry();
    return;
  }
  // An open list receives the keys first; only when it is closed can a key open it.
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (!isAccountBox(index)) return;
  if (opensPickList(keyCode, shift, txt_[index]->text())) {
    ShowList(index, true);
    keyCode = 0;
  }
}

// Takes over the name of a master created elsewhere, left in gNewMasterName, into the account box
// that gets the focus. The box's Tag is not set here: the new text differs from OldText, so
// onBoxDone takes the number from the list.
void frmLoanSetup::onBoxGotFocus(int index) {
  if (!isAccountBox(index) || gNewMasterName.isEmpty()) return;
  // The text first: the reopened list finds its row from the box's text.
  txt_[index]->setText(gNewMasterName);
  ShowList(index, index == GroupBox);
  // Cleared once used; otherwise the next account box to get the focus would take the same name.
  gNewMasterName.clear();
  gNewMasterSno = 0;
}

// Setting valid to false refuses the entry. Only the day counts and an empty group name are
// refused at this point; a ledger without a number is caught by checkBox on saving.
void frmLoanSetup::onBoxDone(int index, bool& valid) {
  if (isNippuBox(index)) {
    valid = checkBox(index);
    return;
  }
  if (!isAccountBox(index)) return;
  const QString key = clsUtility::KeyText(txt_[index]->text());
  if (index == GroupBox && key.isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Empty Loan Ledger Group.."), 1);
    valid = false;
    return;
  }
  // The list's number is read only when the name has changed. Without this test, leaving an
  // untouched box could replace its number with that of a row listed for another box.
  if (key != txt_[index]->OldText()) {
    txt_[index]->setTag(QString::number(sel_->ColValue(1).toInt()));
    txt_[index]->setOldText(key);
  }
}

// Account boxes are judged by the number in Tag, not by their text, so a name that never got a
// record number is refused. Boxes without a rule pass.
bool frmLoanSetup::checkBox(int index) {
  QString refusal;
  if (isNippuBox(index) && !nippuPeriod(txt_[index]->text()))
    refusal = QStringLiteral("Invalid Nippu Period..");
  else if (index == GroupBox && txt_[index]->Tag().toInt() == 0)
    refusal = QStringLiteral("Empty Loan Ledger Group..");
  else if (isAccountBox(index) && index != GroupBox && txt_[index]->Tag().toInt() == 0)
    refusal = QStringLiteral("Invalid ledger detail..");
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

bool frmLoanSetup::SaveData() {
  setMousePointer(99);
  DeleteInvalidColVoucher(gCnnStr);
  setMousePointer(0);
  const QString folder = txt_[FolderBox]->text();
  // A path of 100 characters passes and one of 101 is refused. The length is tested first, so no
  // folder is made for a path too long to store.
  if (folder.size() > FolderWidth || !clsUtility::MakeFolder(folder)) {
    clsUtility::ShowMessage(QStringLiteral("Please verify the path.."), 1);
    cmdBrowse_->setFocus();  // the locked box cannot be mended, the folder is chosen anew
    return false;
  }
  // Checks every box that has a rule, also those the user never entered, such as a ledger loaded
  // with number 0. It stops at the first refusal and puts the focus there.
  for (int index : {4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
    if (!checkBox(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[LastBox]->setFocus();
    return false;
  }
  // The one copy: what gLoanSetup held before this save filled it.
  const clsLoanSetup before = *gLoanSetup;
  // From here gLoanSetup holds the new values, so the checks, the confirmation and the copy must
  // all come before this call.
  storeBoxes();
  if (gLoanSetup->Save(gCnnStr, 1) == 0) {
    clsUtility::ShowMessage(gLoanSetup->SQLError(), 8);
    *gLoanSetup = before;
    return false;
  }
  ReloadMenus();
  closeScreen(this);
  return true;
}

// Requires that checkBox has passed for boxes 4 to 7: their periods are dereferenced without a
// test, and a text that gives no period would be undefined behaviour.
void frmLoanSetup::storeBoxes() {
  clsLoanSetup& setup = *gLoanSetup;
  const auto yes = [this](int index) { return txt_[index]->text() == QStringLiteral("Yes"); };
  const auto tag = [this](int index) { return txt_[index]->Tag().toInt(); };
  setup.setAllowOpening(yes(0));
  setup.setUseMultipleLoan(yes(1));
  setup.setDefaultInterest(loanRateValue(txt_[2]->text()));
  setup.setDefaultDocChg(loanRateValue(txt_[3]->text()));
  setup.setCalcNippuAfterDaily(*nippuPeriod(txt_[4]->text()));
  setup.setCalcNippuAfterWeekly(*nippuPeriod(txt_[5]->text()));
  setup.setCalcNippuAfterMonthly(*nippuPeriod(txt_[6]->text()));
  setup.setCalcNippuAfterBiWeekly(*nippuPeriod(txt_[7]->text()));
  setup.setDueStartAsAdvance(yes(8));
  setup.setImagePath(txt_[FolderBox]->text());
  setup.setLoanLedgerGroupName(txt_[10]->text());
  setup.setLoanLedgerGroupSno(tag(10));
  setup.setInterestLedgerName(txt_[11]->text());
  setup.setInterestLedgerSno(tag(11));
  setup.setDocChgLedgerName(txt_[12]->text());
  setup.setDocChgLedgerSno(tag(12));
  setup.setDefaultLedgerName(txt_[13]->text());
  setup.setDefaultLedgerSno(tag(13));
  setup.setAddLessLedgerName(txt_[14]->text());
  setup.setAddLessLedgerSno(tag(14));
  setup.setExcessLedgerName(txt_[15]->text());
  setup.setExcessLedgerSno(tag(15));
}
