/*
 * Puts up a form for one user, checks what is typed and hands it to a clsAppUser for storing.
 * Names and contact details live in the text boxes; status, branches, finger templates and finger
 * mask live in members beside them until SaveData copies them into user_. alterSno_ decides the
 * course: a nonzero number fills the form through LoadUser and closes it after saving, zero clears
 * it for the next user. For the security type, Tag carries the serial number behind the name and
 * OldText the key form it was matched with, so the two must change together.
 */
#include "frmUser_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsFingerPrint.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "column_lengths.h"
#include "frmBranch_Pick.h"
#include "frmSecurityType_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_host.h"
#include "user_entry_check.h"
#include "user_template_conversion.h"

namespace {
constexpr int AltC = 'C';
// The box that takes the focus back when a check fails on saving.
int focusBoxOf(int failedBox) { return failedBox == 2 ? 1 : failedBox; }

// Branches are allotted wherever the login asks for one: always by the administrator (a user
// allotted none is sent to them, whatever branch they stand in, or none); else in a company
// holding several even without the multi-branch switch (a book upgraded with branches asks every
// user at login, and a user allotted none could not work); with the switch on, from the main
// branch, as the menus have it.
bool allotsBranches() {
  if (gCurUser && gCurUser->SecurityType().AccessLevel() == 0) return true;
  if (gAccSetup->MultiBranch()) return gBranch->IsMain();
  const auto all = clsBranch().List(gCnnStr, 0);
  // A listing that failed counts as no need to allot, the same as a company with a single branch.
  return all && all->RecordCount() > 1;
}
}  // namespace

frmUser_Cre::frmUser_Cre(QWidget* parent) : QWidget(parent), user_(std::make_unique<clsAppUser>()) {
  setObjectName(QStringLiteral("frmUser_Cre"));
  buildUi();
  clsUtility::SetupForm(this, false);
  // Each caption whole in the screen's font; the room left over goes to the buttons alike.
  for (vorn::CmdButton* button : {cmdBranch_, cmdFinger_, cmdSave_}) {
    // Padding and frame stand on both sides of the caption, hence the doubling.
    const int margins = 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                             button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    // The & only marks the shortcut letter and takes no room of its own, so it is left out of the
    // measurement.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + margins);
  }
  cmdBranch_->setVisible(allotsBranches());
  // The hint follows the same condition as Alt+C in onBoxKeyDown, which opens the security type
  // screen in the main branch only.
  if (gBranch->IsMain()) vorn::setBoxHint(txt_[3], vorn::makeRecordHint(QStringLiteral("Security Type")));
  setStatus(1);
}

frmUser_Cre::~frmUser_Cre() = default;

void frmUser_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("  User Creation"), this), 0, 0);

  auto* standard = new QGroupBox(QStringLiteral("Standard Settings"), this);
  auto* standardRows = new QGridLayout(standard);
  auto* extended = new QGroupBox(QStringLiteral("Extended Settings"), this);
  auto* extendedRows = new QGridLayout(extended);
  const char* const labels[11] = {"&Login Name", "&Password ", "&Retype", "Security Le&vel", "&Name of User",
                                  "&Address Detail", "", "", "", "&Mobile No.", "&Email Id."};
  // Boxes 0 to 3 go to the standard group and 4 to 10 to the extended one, where rows start again
  // at 0: box 9, the mobile number, lands in row 5. The index is also the box's number in
  // CheckField, LoadUser and SaveData, so a new box in the middle shifts them too.
  for (int i = 0; i < 11; ++i) {
    QWidget* frame = i < 4 ? standard : extended;
    QGridLayout* rows = i < 4 ? standardRows : extendedRows;
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
    // A starting limit for every box; the login name, the two password boxes and the boxes tied to
    // table columns get their own below. The security type in box 3 keeps 25.
    txt_[i]->setMaxLength(25);
    auto* label = new QLabel(QString::fromLatin1(labels[i]), frame);
    label->setBuddy(txt_[i]);
    const int row = i < 4 ? i : i - 4;
    rows->addWidget(label, row, 0);
    rows->addWidget(txt_[i], row, 1);
  }
  txt_[0]->setMaxLength(LongestUserName);
  fitBoxesToColumns(gCnnStr, QStringLiteral("GenUser_Table"),
                    {{txt_[0], "User_Name"}, {txt_[4], "User_FullName"},
                     {txt_[5], "User_Add1"}, {txt_[6], "User_Add2"}, {txt_[7], "User_Add3"}, {txt_[8], "User_Add4"},
                     {txt_[9], "User_MobileNo"}, {txt_[10], "User_EMail"}});
  txt_[0]->setFirstText(true);
  for (int i : {1, 2}) {
    txt_[i]->setMaxLength(20);
    txt_[i]->setPasswordChar(QStringLiteral("*"));
  }

  auto* statusBox = new QGroupBox(QStringLiteral("User Status"), standard);
  auto* statusRow = new QHBoxLayout(statusBox);
  optStatus_[0] = new QRadioButton(QStringLiteral("Active"), statusBox);
  optStatus_[1] = new QRadioButton(QStringLiteral("InActive"), statusBox);
  for (int i = 0; i < 2; ++i) {
    statusRow->addWidget(optStatus_[i]);
    // clicked comes from the user's own choice, not from setChecked, so setStatus has to set
    // status_ itself. Button 0 gives status 1 and button 1 gives status 2.
    connect(optStatus_[i], &QRadioButton::clicked, this, [this, i] { status_ = i + 1; });
  }
  // Row 4 is the first one free under the four standard boxes; the group spans the label and box
  // columns.
  standardRows->addWidget(statusBox, 4, 0, 1, 2);
  grid->addWidget(standard, 1, 0);
  grid->addWidget(extended, 2, 0);

  cmdBranch_ = new vorn::CmdButton(QStringLiteral("&Branch Allocation"), this);
  cmdFinger_ = new vorn::CmdButton(QStringLiteral("&Finger Print"), this);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  auto* buttons = new QHBoxLayout();
  for (vorn::CmdButton* button : {cmdBranch_, cmdFinger_, cmdSave_}) buttons->addWidget(button);
  grid->addLayout(buttons, 3, 0);
  // Enter from the status reaches Save, which saves on focus; branch allocation and enrolment
  // are deliberate steps (Alt+B, Alt+F), after it.
  setTabOrder(cmdSave_, cmdBranch_);
  setTabOrder(cmdBranch_, cmdFinger_);

  // Floats over the boxes, outside the layout.
  sel_ = new vorn::Sel(this);
  sel_->setTitle(QStringLiteral("List of Security"));
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) {
      // Set by Backspace at the start of a box. It is used up by the first check that comes, so
      // going back from an unfinished entry passes once and the next leave is checked again.
      if (skipNextCheck_) {
        skipNextCheck_ = false;
        return;
      }
      cancel = !CheckField(index);
    });
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool&) { onBoxDone(index); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    // The list serves the box that has the focus, so it must not stay floating over the form once
    // that box is left.
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
  }
  connect(cmdBranch_, &vorn::CmdButton::ButtonClick, this, [this](int) { AllocateBranches(); });
  connect(cmdFinger_, &vorn::CmdButton::ButtonClick, this, [this](int) { EnrollFingers(); });
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
}

// Keeps the member and the radio buttons in step. Anything other than 1 shows as InActive, while
// status_ keeps the number as given.
void frmUser_Cre::setStatus(int status) {
  status_ = status;
  optStatus_[status == 1 ? 0 : 1]->setChecked(true);
}

// Zero only switches to creating: it loads nothing and leaves the boxes as they are.
void frmUser_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadUser();
}

void frmUser_Cre::LoadUser() {
  // A new object each time, so nothing of a user loaded earlier can remain in it. When the load
  // fails, the boxes are left untouched.
  user_ = std::make_unique<clsAppUser>();
  if (!user_->Load(gCnnStr, alterSno_)) {
    LogError(user_->ErrorText(), objectName(), QStringLiteral("Form_Load"), true);
    return;
  }
  txt_[0]->setText(user_->UserName());
  txt_[0]->setOldText(user_->UserMName());
  txt_[0]->setTag(QString::number(user_->UserSno()));
  // The stored password is never shown: boxes left empty keep it.
  txt_[1]->clear();
  txt_[2]->clear();
  const clsSecurityType& type = user_->SecurityType();
  txt_[3]->setText(type.SecName());
  // With the key form kept here, onBoxDone sees an untouched type as unchanged and leaves the
  // serial number in Tag alone.
  txt_[3]->setOldText(type.SecMName());
  txt_[3]->setTag(QString::number(type.SecSno()));
  setStatus(user_->UserStatus());
  const QString extended[7] = {user_->FullName(), user_->Address1(), user_->Address2(), user_->Address3(),
                               user_->Address4(), user_->MobileNo(), user_->EmailId()};
  for (int i = 0; i < 7; ++i) txt_[4 + i]->setText(extended[i]);
  fingerMask_ = user_->FingerMask();
  // A mask of 0 means no finger is enrolled, so the templates are not asked for and the set starts
  // empty.
  templates_ = fingerMask_ != 0 ? user_->Templates() : basekit::UserTemplates();
  branches_ = user_->Branches();
}

// The texts of boxes 0 to 3 go along whichever box is checked, so one can be judged against
// another, as the retyped password against the first. The type's Tag and whether a user is being
// altered are passed too.
bool frmUser_Cre::CheckField(int index) {
  const QString refusal = userEntryRefusal(
      index, {txt_[0]->text(), txt_[1]->text(), txt_[2]->text(), txt_[3]->text(), txt_[3]->Tag(), alterSno_ != 0});
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

void frmUser_Cre::onBoxDone(int index) {
  if (index != 3) return;
  const QString key = clsUtility::KeyText(txt_[3]->text());
  // An unchanged name must keep its Tag: the list need not have been opened on this visit, so its
  // current row may say nothing about this user.
  if (key == txt_[3]->OldText()) return;
  // Column 1 of the chosen row is taken as the serial number, which is what SaveData stores; the
  // name in the box is only for show.
  txt_[3]->setTag(sel_->ColValue(1));
  txt_[3]->setOldText(key);
}

// A security type made through Alt+C in its box is taken into that box, as if chosen.
void frmUser_Cre::onBoxGotFocus(int index) {
  // The handed-back name is taken once. Clearing both globals afterwards keeps a later visit to
  // this box, or another screen, from picking up the same master again.
  if (index != 3 || gNewMasterName.isEmpty()) return;
  txt_[3]->setText(gNewMasterName);
  txt_[3]->setTag(QString::number(gNewMasterSno));
  txt_[3]->setOldText(clsUtility::KeyText(gNewMasterName));
  gNewMasterName.clear();
  gNewMasterSno = 0;
}

void frmUser_Cre::ShowSecurityList() {
  auto rows = clsSecurityType().ListForPick(gCnnStr);
  // A new company has none: an empty list would leave the user guessing.
  if (rows && rows->RecordCount() == 0) {
    clsUtility::ShowMessage(NoSecurityTypeText, 1);
    return;
  }
  // The list is tied to the box and given its rows before it is placed and shown, and refreshed
  // once visible.
  sel_->setTarget(txt_[3]);
  sel_->setRowSource(rows.get());
  clsUtility::PlaceList(sel_, 2100, 255, 1005, 3000);
  sel_->show();
  sel_->Refresh();
}

void frmUser_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  // With the caret at the very start there is nothing left to delete, so Backspace is taken as
  // going back, and the box may be left without its check.
  if (keyCode == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) skipNextCheck_ = true;
  // Handled ahead of the open list, which would otherwise receive the C. The key is used up even
  // outside the main branch, where no screen opens.
  if (index == 3 && keyCode == AltC && shift == vorn::AltMask) {
    keyCode = 0;
    if (gBranch->IsMain()) {
      auto& entry = sharedScreen<frmSecurityType_Cre>();
      entry.setDirectCreation(false);
      showScreen(&entry);
    }
    return;
  }
  // While the list is open, keys belong to it, whichever box they arrive in; the code goes by
  // reference, so the list can change it.
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (index != 3) return;
  // Enter on an empty box asks for the list, while Enter on a filled one goes on to the next box.
  // A typed character opens the list as well, so a type is picked rather than spelled out.
  const bool blankEnter = keyCode == vorn::KeyCode::Enter && clsUtility::IsBlank(txt_[3]->text());
  const bool plainKey = keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
  if (blankEnter || plainKey) {
    ShowSecurityList();
    keyCode = 0;
  }
}

void frmUser_Cre::onKeyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  } else if ((optStatus_[0]->hasFocus() || optStatus_[1]->hasFocus()) &&
             (keyCode == vorn::KeyCode::Enter || keyCode == vorn::KeyCode::Backspace)) {
    const bool back = keyCode == vorn::KeyCode::Backspace;
    keyCode = 0;
    back ? vorn::sendBackTab(this) : vorn::sendTab(this);
  }
}

void frmUser_Cre::AllocateBranches() { frmBranch_Pick::LoadBranch(branches_, 0); }

void frmUser_Cre::EnrollFingers() {
  std::shared_ptr<clsTemplates> templates;
  // Only a nonzero mask has templates to convert; with 0 the enrolment is handed a null pointer.
  if (fingerMask_ != 0) templates = std::make_shared<clsTemplates>(thumbcap::fromUserTemplates(templates_));
  int maxCount = 10;
  // Whatever the enrolment answers, what comes back is what the user now has.
  clsFingerPrint().EnrollFingerPrint(templates, maxCount, fingerMask_);
  templates_ = thumbcap::toUserTemplates(*templates);
}

bool frmUser_Cre::SaveData() {
  // The checks run again because leaving a box does not prove it was checked: Backspace skips one,
  // and a box never entered had none. CheckField has already shown the reason, so only the focus
  // is set. A failed retype, box 2, returns to the password, box 1.
  for (int box = 0; box < 4; ++box) {
    if (!CheckField(box)) {
      txt_[focusBoxOf(box)]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    // Declining moves the focus off Save. Since Save acts on receiving the focus, the user can
    // correct something and reach it again by Enter.
    txt_[3]->setFocus();
    return false;
  }
  // When altering, this is the object LoadUser filled, so whatever the form has no box for stays
  // as loaded.
  clsAppUser& user = *user_;
  user.setUserName(txt_[0]->text());
  // Stored beside the typed name in the key form that LoadUser reads back into OldText.
  user.setUserMName(clsUtility::KeyText(txt_[0]->text()));
  user.setPassword(txt_[1]->text());
  user.SecurityType().setSecSno(txt_[3]->Tag().toInt());
  user.setUserStatus(status_);
  user.setFullName(txt_[4]->text());
  user.setAddress1(txt_[5]->text());
  user.setAddress2(txt_[6]->text());
  user.setAddress3(txt_[7]->text());
  user.setAddress4(txt_[8]->text());
  user.setMobileNo(txt_[9]->text());
  user.setEmailId(txt_[10]->text());
  user.setFingerMask(fingerMask_);
  user.setTemplates(templates_);
  user.setBranches(branches_);
  // A refused save leaves the boxes, branches and fingers as they stand, so the user can correct
  // and try again.
  if (!user.Save(gCnnStr, alterSno_)) {
    clsUtility::ShowMessage(user.ErrorText(), 1);
    return false;
  }
  if (alterSno_ != 0) {
    closeScreen(this);
    return true;
  }
  ClearForNext();
  return true;
}

// Box 3 and the status are not cleared, so the next user starts with the same security type and
// status as the one just saved.
void frmUser_Cre::ClearForNext() {
  vorn::forgetTypedWork(this);
  for (int i : {0, 1, 2}) {
    txt_[i]->clear();
    txt_[i]->setTag(QString());
  }
  for (int i = 4; i <= 10; ++i) txt_[i]->clear();
  // Back to no allocation at all, so the branches of the saved user are not given to the next one.
  branches_.reset();
  // The next user starts without the fingers of this one.
  templates_.clear();
  fingerMask_ = 0;
  txt_[0]->setFocus();
}
