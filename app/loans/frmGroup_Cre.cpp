/*
 * Shows one group in eleven boxes, checks the entries and stores them as a new or an altered
 * group. setAlterSno with a number other than 0 loads that group, and its key texts, row versions,
 * status and main flag are kept until SaveData hands them back. Leaving one of the first three
 * boxes runs CheckField, and SaveData runs the same checks again before it asks for consent. After
 * a save the window either clears itself for the next group or closes, passing a new group's name
 * and number on through globals.
 */
#include "frmGroup_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QLabel>
#include "CmdButton.h"
#include "outside_waits.h"
#include "Txt.h"
#include "clsGroupMaster.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "group_entry_check.h"
#include "key_router.h"
#include "message_service.h"
#include "screen_host.h"

namespace {
constexpr int FormWidthTwips = 7200;
constexpr int FormHeightTwips = 6000;
const QString ActiveWord = QStringLiteral("Active");
}  // namespace

frmGroup_Cre::frmGroup_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmGroup_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

void frmGroup_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(QStringLiteral("   Group Creation"), this);
  grid->addWidget(lbHeading_, 0, 0, 1, 3);
  const char* const labels[11] = {"Group Code", "Group Name", "Print Name", "Contact Person", "Address", "", "", "",
                                  "", "Phone No", "Status"};
  // Labels and lengths are indexed by box number, not by the order of creation. Box 0, made last,
  // still gets the first label and a length of 10.
  const int lengths[11] = {10, 50, 50, 50, 50, 50, 50, 50, 50, 25, 0};
  // The hidden code box is made last, so it ends the focus chain and the first focus finds the name.
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(lengths[i]);
    auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
    // Row 0 holds the heading, so box i sits in row i + 1: the status box, 10, is in row 11 and
    // the Save button follows in row 12.
    grid->addWidget(label, i + 1, 0);
    grid->addWidget(txt_[i], i + 1, 1);
    // The code is laid out but not offered.
    if (i == CodeBox) {
      label->hide();
      txt_[i]->hide();
    }
  }
  txt_[NameBox]->setFirstText(true);
  txt_[StatusBox]->settexttype(vorn::Txt::Choice);
  txt_[StatusBox]->setyesnotxt(QStringLiteral("Active*InActive"));
  txt_[StatusBox]->setText(ActiveWord);
  txt_[StatusBox]->setAlignment(Qt::AlignCenter);
  lbMain_ = new QLabel(QStringLiteral("(This is Main Group)"), this);
  QFont italic = lbMain_->font();
  italic.setItalic(true);
  lbMain_->setFont(italic);
  lbMain_->hide();
  // Row 2 is the row of the name box (1 + 1), so the mark appears beside the name.
  grid->addWidget(lbMain_, 2, 2);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  grid->addWidget(cmdSave_, 12, 1, Qt::AlignRight);

  for (vorn::Txt* box : txt_) {
    // valid is passed by reference, so the answer of CheckField gets back to the box that raised
    // the signal.
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) { onBoxLostFocus(index); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { onBoxClick(index); });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

// With 0 the number is only stored; boxes, heading and kept versions stay as they are.
void frmGroup_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadGroup();
}

void frmGroup_Cre::LoadGroup() {
  lbHeading_->setText(QStringLiteral("   Group Alteration"));
  clsGroupMaster group;
  if (!group.Load(gCnnStr, alterSno_)) {
    clsUtility::ShowMessage(QStringLiteral("No Records Found.."), 1);
    // After the opener has shown the window.
    vorn::postOutsideWaits(this, [this] { closeScreen(this); });
    return;
  }
  // These versions must come from the same read as the texts put in the boxes below, because
  // SaveData sends both back together.
  loadedVersions_ = group.RowVersions();
  txt_[CodeBox]->setText(group.Code());
  // The tag keeps the stored key form of the code, and likewise of the name below. CheckField
  // gives it to groupKeyRefusal along with the typed text; for a new group it is empty.
  txt_[CodeBox]->setTag(group.mCode());
  txt_[NameBox]->setText(group.Name());
  txt_[NameBox]->setTag(group.mName());
  txt_[PrintNameBox]->setText(group.PrintName());
  txt_[ContactBox]->setText(group.Contact());
  const QString address[5] = {group.Address1(), group.Address2(), group.Address3(), group.Address4(),
                              group.Address5()};
  for (int i = 0; i < 5; ++i) txt_[4 + i]->setText(address[i]);
  txt_[9]->setText(group.Phone());
  txt_[StatusBox]->setText(group.Status() == 1 ? ActiveWord : QStringLiteral("InActive"));
  // SaveData stores status_, not the text of the box, so the two are set together here. A status
  // other than 1 shows as InActive but keeps its own number until the box is clicked.
  status_ = group.Status();
  showMainMark(group.IsMain());
}

// The main group's status cannot be changed by the user, as its box is disabled. The flag is kept
// because SaveData writes it back.
void frmGroup_Cre::showMainMark(bool isMain) {
  isMain_ = isMain;
  lbMain_->setVisible(isMain);
  txt_[StatusBox]->setEnabled(!isMain);
}

// Trims the box in place first, so the check and the later save see the same text. Code and name
// go to groupKeyRefusal, the last argument telling which of them it is; a print name is refused
// when its key form is empty. Other boxes are only trimmed and pass.
bool frmGroup_Cre::CheckField(int index) {
  QString refusal;
  txt_[index]->setText(txt_[index]->text().trimmed());
  if (index == CodeBox || index == NameBox)
    refusal = groupKeyRefusal(gCnnStr, txt_[index]->text(), txt_[index]->Tag(), index == CodeBox);
  else if (index == PrintNameBox && clsUtility::KeyText(txt_[index]->text()).isEmpty())
    refusal = QStringLiteral("Empty Not Allowed..");
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

void frmGroup_Cre::onBoxDone(int index, bool& valid) {
  // Boxes above the print name keep the valid value they came with.
  if (index <= PrintNameBox) valid = CheckField(index);
}

void frmGroup_Cre::onBoxGotFocus(int index) {
  // Offers the name as print name, but only into a blank box, so a print name already typed or
  // loaded is kept.
  if (index == PrintNameBox && clsUtility::IsBlank(txt_[PrintNameBox]->text()))
    txt_[PrintNameBox]->setText(txt_[NameBox]->text());
}

void frmGroup_Cre::onBoxLostFocus(int index) {
  // Fills in the name again if the user emptied the box while in it.
  if (index == PrintNameBox && clsUtility::IsBlank(txt_[PrintNameBox]->text()))
    txt_[PrintNameBox]->setText(txt_[NameBox]->text());
}

void frmGroup_Cre::onBoxClick(int index) {
  // Active gives 1 and any other text gives 2.
  if (index == StatusBox) status_ = txt_[StatusBox]->text() == ActiveWord ? 1 : 2;
}

bool frmGroup_Cre::SaveData() {
  // The hidden code box never takes the focus, so leaving a box cannot be relied on to have
  // checked it. The first refusal ends the save.
  for (int index : {CodeBox, NameBox, PrintNameBox}) {
    if (!CheckField(index)) {
      // A refused print name sends the user to the name box, from which a blank print name is
      // filled.
      txt_[index == PrintNameBox ? NameBox : index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[ContactBox]->setFocus();
    return false;
  }
  clsGroupMaster group;
  group.setSno(alterSno_);
  group.setRowVersions(loadedVersions_);
  group.setCode(txt_[CodeBox]->text().trimmed());
  // Code and name are each stored twice, as trimmed text and in the key form made by KeyText.
  group.setmCode(clsUtility::KeyText(txt_[CodeBox]->text()));
  group.setName(txt_[NameBox]->text().trimmed());
  group.setmName(clsUtility::KeyText(txt_[NameBox]->text()));
  group.setPrintName(txt_[PrintNameBox]->text().trimmed());
  group.setAddress1(txt_[4]->text().trimmed());
  group.setAddress2(txt_[5]->text().trimmed());
  group.setAddress3(txt_[6]->text().trimmed());
  group.setAddress4(txt_[7]->text().trimmed());
  group.setAddress5(txt_[8]->text().trimmed());
  group.setPhone(txt_[9]->text().trimmed());
  group.setContact(txt_[ContactBox]->text().trimmed());
  group.setIsMain(isMain_);
  group.setStatus(status_);
  // Save returns 0 on failure and otherwise the group's number, which is used below for
  // gNewMasterSno.
  const int saved = group.Save(gCnnStr);
  if (saved == 0) {
    basekit::PromptService::current().box(
        {group.SQLError(), QStringLiteral("Can't Save.."), basekit::Buttons::Ok, basekit::BoxIcon::Critical});
    txt_[NameBox]->setFocus();
    return false;
  }
  // The window stays open for the next group. Tags are cleared with the texts, or the next check
  // would be given an old key. The loop stops before the status box, so the box and status_ both
  // carry over unchanged.
  if (directCreation_) {
    vorn::forgetTypedWork(this);
    for (int i = CodeBox; i < StatusBox; ++i) {
      txt_[i]->clear();
      txt_[i]->setTag(QString());
    }
    txt_[NameBox]->setFocus();
    return true;
  }
  // Only a new group is handed to the opener; an alteration leaves both globals alone.
  if (alterSno_ == 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = saved;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}
