/*
 * Runs the entry screen for one ledger group, from blank or loaded boxes to a stored record.
 * setAlterSno starts each use: it empties the screen and, for a positive serial, has LoadGroup
 * fill the boxes and the members behind them (parent, nature, the parent's gross profit flag, the
 * standard mark). ArrangeFrames turns those members into shown and enabled option frames, so they
 * must be set before it is called. A parent comes from the pick list through onBoxDone, not from
 * the typed text. SaveData checks the boxes again and hands boxes and members to clsLedGroup.
 */
#include "frmAccLedGrp_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "outside_waits.h"
#include "Sel.h"
#include "Txt.h"
#include "acc_name_checks.h"
#include "clsLedGroup.h"
#include "clsUtility.h"
#include "column_lengths.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_router.h"
#include "ledger_group_rules.h"
#include "screen_host.h"

namespace {
constexpr int FormWidthTwips = 7800;
constexpr int FormHeightTwips = 5400;
constexpr int GroupNameLength = 40;
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString CreationTitle = QStringLiteral("   Ledger Group Creation");
}  // namespace

frmAccLedGrp_Cre::frmAccLedGrp_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccLedGrp_Cre"));
  setWindowTitle(QStringLiteral("Mmas_Ledgrp_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

void frmAccLedGrp_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(CreationTitle, this);
  QFont bold = lbHeading_->font();
  bold.setBold(true);
  lbHeading_->setFont(bold);
  grid->addWidget(lbHeading_, 0, 0, 1, 3);
  const char* const labels[7] = {"Group Name", "Alias",          "Under",         "Nature Of Group",
                                 "Affect Gross Profits", "Get Address Detail", "Index Position"};
  // Each box gets its array position as its index. The signal handlers receive that index back and
  // use it to reach txt_ again, so the two must stay equal.
  for (int i = 0; i < 7; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
  }
  for (int i : {NameBox, AliasBox, UnderBox}) {
    grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i + 1, 0);
    grid->addWidget(txt_[i], i + 1, 1);
  }
  txt_[NameBox]->setFirstText(true);
  txt_[NameBox]->setMaxLength(GroupNameLength);
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedGrp_Master"),
                    {{txt_[NameBox], "Led_GrpName"}, {txt_[AliasBox], "Led_GrpAlias"}, {txt_[UnderBox], "Led_GrpName"}});
  // Each option sits in a frame of its own, shown as the parent group asks.
  const int framed[4] = {NatureBox, AffectBox, AddressBox, IndexBox};
  // Frame f holds box f + 3, so frames_[0] is the nature and frames_[3] the index position. The
  // grid rows follow the box number: the nature box, 3, sits in row 4 and the index box, 6, in row
  // 7, just above Save in row 8.
  for (int f = 0; f < 4; ++f) {
    const int i = framed[f];
    frames_[f] = new QWidget(this);
    auto* row = new QHBoxLayout(frames_[f]);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QString::fromLatin1(labels[i]), frames_[f]), 1);
    txt_[i]->setParent(frames_[f]);
    row->addWidget(txt_[i], 1);
    grid->addWidget(frames_[f], i + 1, 0, 1, 2);
    frames_[f]->hide();
  }
  lbHint_ = new QLabel(QStringLiteral("(When ledger create) "), this);
  lbHint_->hide();
  grid->addWidget(lbHint_, AddressBox + 1, 2);
  const struct {
    int box;
    const char* words;
    const char* first;
  } choices[] = {{NatureBox, nullptr, "Asset"}, {AffectBox, "Yes*No", "No"}, {AddressBox, "Yes*No", "No"}};
  // A null word list stands for the nature words, which come from natureWords() at run time and so
  // cannot be a literal in the table.
  for (const auto& c : choices) {
    txt_[c.box]->settexttype(vorn::Txt::Choice);
    txt_[c.box]->setyesnotxt(c.words ? QString::fromLatin1(c.words) : natureWords());
    txt_[c.box]->setText(QString::fromLatin1(c.first));
    txt_[c.box]->setAlignment(Qt::AlignCenter);
  }
  txt_[IndexBox]->settexttype(vorn::Txt::WholeNumber);
  txt_[IndexBox]->setMaxLength(5);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
  grid->addWidget(cmdSave_, 8, 1, Qt::AlignRight);
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(1, 1);

  sel_ = new vorn::Sel(this);
  sel_->setTitle(QStringLiteral("Ledger Groups"));
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { onBoxClick(index); });
    // Leaving a box closes the list whichever box it was. The nature is read here as well as on a
    // click, so that a choice made from the keyboard also rearranges the frames.
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) {
      sel_->hide();
      if (index == NatureBox) takeNature();
    });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

// The order matters: clearEntry enables Save, so the alteration right is checked after it. With 0
// the screen stays blank and Save stays enabled; with 12 the right is checked and group 12 loaded;
// a negative value checks the right but loads nothing.
void frmAccLedGrp_Cre::setAlterSno(int value) {
  alterSno_ = value;
  clearEntry();
  if (alterSno_ != 0) cmdSave_->setEnabled(CheckRights(QStringLiteral("mMas_LedgerGrp_Alt")));
  if (alterSno_ > 0) LoadGroup();
}

// The screen as it opens for a new group.
void frmAccLedGrp_Cre::clearEntry() {
  vorn::forgetTypedWork(this);
  lbHeading_->setText(CreationTitle);
  // The old texts go too, because CheckField passes them to the name check, where one left behind
  // would belong to the previous group.
  for (int i : {NameBox, AliasBox, UnderBox, IndexBox}) {
    txt_[i]->clear();
    txt_[i]->setOldText(QString());
    txt_[i]->setTag(QString());
  }
  txt_[NatureBox]->setText(QStringLiteral("Asset"));
  txt_[AffectBox]->setText(No);
  txt_[AddressBox]->setText(No);
  for (QWidget* frame : frames_) {
    frame->hide();
    frame->setEnabled(true);
  }
  lbHint_->hide();
  txt_[UnderBox]->setEnabled(true);
  txt_[UnderBox]->setTabStop(true);
  parentSno_ = 0;
  nature_ = 0;
  parentAffect_ = false;
  standard_ = false;
  sel_->hide();
  cmdSave_->setEnabled(true);
}

// Fills the boxes from the row of alterSno_. The shown name and alias go into the text and their
// stored key forms into the old text, which CheckField later compares through ledGroupKeyRefusal.
void frmAccLedGrp_Cre::LoadGroup() {
  lbHeading_->setText(QStringLiteral("   Ledger Group Alteration"));
  // The index position is offered only while altering: clearEntry hides this frame, and nothing
  // but this line shows it again.
  frames_[3]->show();
  clsLedGroup groups;
  // Its version first (Load reads it), then the rows the boxes show.
  groups.Load(gCnnStr, alterSno_);
  loadedVersions_ = groups.RowVersions();
  auto rows = groups.List(gCnnStr, alterSno_);
  // No result means the query failed and the class holds the error; an empty result means the
  // serial has no row. Both leave the blank screen and close it.
  if (!rows || rows->Eof()) {
    LogError(rows ? QStringLiteral("Group not found..") : groups.ErrorText(), objectName(), QStringLiteral("LoadGroup"),
             true);
    // Nothing to alter; closed after the opener has shown the window.
    vorn::postOutsideWaits(this, [this] { closeScreen(this); });
    return;
  }
  const auto text = [&rows](const char* field) { return rows->Fields(QString::fromLatin1(field)).toText(); };
  txt_[NameBox]->setText(text("Led_GrpName"));
  txt_[NameBox]->setOldText(text("Led_GrpmName"));
  txt_[UnderBox]->setText(text("Led_GrpUnderName"));
  // The row is read for the parent's name only, so its key form is worked out here.
  txt_[UnderBox]->setOldText(clsUtility::KeyText(text("Led_GrpUnderName")));
  txt_[AliasBox]->setText(text("Led_GrpAlias"));
  txt_[AliasBox]->setOldText(text("Led_GrpmAlias"));
  txt_[IndexBox]->setText(text("Led_GrpSlno"));
  parentSno_ = rows->Fields(QStringLiteral("Led_GrpUnder")).toInt();
  nature_ = rows->Fields(QStringLiteral("GrpNature")).toInt();
  standard_ = rows->Fields(QStringLiteral("Std_Flag")).toBool();
  parentAffect_ = rows->Fields(QStringLiteral("AffectGP")).toBool();
  txt_[NatureBox]->setText(natureWord(nature_));
  txt_[AffectBox]->setText(parentAffect_ ? Yes : No);
  txt_[AddressBox]->setText(rows->Fields(QStringLiteral("GetAddress")).toBool() ? Yes : No);
  ArrangeFrames();
}

// Applies what groupFrames decides from parent, nature and standard mark. Call it after any of the
// three changes, or the frames show the options of the earlier parent.
void frmAccLedGrp_Cre::ArrangeFrames() {
  const GroupFrames frames = groupFrames(parentSno_, nature_, standard_);
  frames_[0]->setVisible(frames.nature);
  frames_[1]->setVisible(frames.affect);
  frames_[2]->setVisible(frames.address);
  lbHint_->setVisible(frames.address);
  // Where the gross profit option is shown but locked, the box takes the flag in parentAffect_, as
  // the user cannot set it. A standard group keeps the value it was loaded with.
  if (frames.affect && !frames.affectEnabled && !standard_) txt_[AffectBox]->setText(parentAffect_ ? Yes : No);
  frames_[0]->setEnabled(frames.optionsEnabled);
  frames_[1]->setEnabled(frames.affectEnabled);
  frames_[2]->setEnabled(frames.optionsEnabled);
  txt_[UnderBox]->setEnabled(frames.optionsEnabled);
  txt_[UnderBox]->setTabStop(frames.optionsEnabled);
}

// Reads the nature box only while its frame is on show. Otherwise nature_ came from the parent,
// and the box, perhaps still at its starting "Asset", would overwrite it. isVisible is also false
// while the whole window is hidden.
void frmAccLedGrp_Cre::takeNature() {
  if (!frames_[0]->isVisible()) return;
  nature_ = natureCode(txt_[NatureBox]->text());
  ArrangeFrames();
}

// Passes the group under alteration as the except argument, and asks for the primary entry, which
// the ledger entry's list does without. Errors are logged here because an exception must not
// travel out through Qt's event handling.
void frmAccLedGrp_Cre::showList() {
  try {
    sel_->setTarget(txt_[UnderBox]);
    int except = alterSno_;
    bool withPrimary = true;
    int reserved = 0;
    auto rows = clsLedGroup().ListForPick(gCnnStr, except, withPrimary, reserved);
    clsUtility::PlaceList(sel_, 3000, 1800, 2265, 3795);
    sel_->setRowSource(rows.get());
    sel_->show();
    sel_->raise();
    sel_->Refresh();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("ShowGroupList"), true);
  }
}

// While the list is shown every key goes to it and the box's own keys wait. The key code is a
// reference, so setting it to 0 after opening the list keeps that key from being used again.
void frmAccLedGrp_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (index == UnderBox && opensPickList(keyCode, shift, txt_[UnderBox]->text())) {
    showList();
    keyCode = 0;
  }
}

void frmAccLedGrp_Cre::onBoxClick(int index) {
  if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  if (index == NatureBox) takeNature();
}

// Answers whether one box may be left, showing the refusal if not. An empty name is refused here,
// while an empty alias goes on to the key check. Under needs parentSno_ as well as text, so a name
// typed without a choice does not pass on a new group. The nature, gross profit and address boxes
// pass unchecked.
bool frmAccLedGrp_Cre::CheckField(int index) {
  const QString key = clsUtility::KeyText(txt_[index]->text());
  QString refusal;
  int kind = 1;
  if (index == NameBox) {
    refusal = key.isEmpty() ? QStringLiteral("Empty Ledger Group..")
                            : ledGroupKeyRefusal(gCnnStr, key, txt_[NameBox]->OldText(), alterSno_);
  } else if (index == AliasBox) {
    refusal = ledGroupKeyRefusal(gCnnStr, key, txt_[AliasBox]->OldText(), alterSno_);
    kind = 7;
  } else if (index == UnderBox) {
    if (clsUtility::IsBlank(txt_[UnderBox]->text()) || parentSno_ == 0) refusal = QStringLiteral("Empty Under Group..");
  } else if (index == IndexBox) {
    qint16 value = 0;
    if (!indexPositionValue(txt_[IndexBox]->text(), value)) refusal = QStringLiteral("Invalid Index Position..");
  }
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, kind);
  return false;
}

// Takes the list's row before checking, since CheckField reads parentSno_. Columns 0, 1, 2 and 4
// hold the name, serial, nature and gross profit flag; an empty serial means no row, and the
// earlier parent stays.
void frmAccLedGrp_Cre::onBoxDone(int index, bool& valid) {
  if (index == UnderBox && sel_->isVisible()) {
    const QString chosen = sel_->ColValue(1);
    if (!chosen.isEmpty()) {
      txt_[UnderBox]->setText(sel_->ColValue(0));
      txt_[UnderBox]->setOldText(clsUtility::KeyText(txt_[UnderBox]->text()));
      parentSno_ = chosen.toInt();
      parentAffect_ = sel_->ColValue(4) == QStringLiteral("True");
      // Under parent 1 the group picks its own nature; under another parent it inherits one. With
      // parent 1 and "Asset" in the box the code comes from natureCode; with parent 12 whose
      // column 2 holds 3, nature_ becomes 3.
      nature_ = parentSno_ == 1 ? natureCode(txt_[NatureBox]->text()) : sel_->ColValue(2).toInt();
    }
    sel_->hide();
    ArrangeFrames();
  }
  valid = CheckField(index);
}

// Checks the four typed boxes again, because Save can be reached without finishing each of them
// with Enter, and puts the focus on the first that fails.
bool frmAccLedGrp_Cre::SaveData() {
  for (int index : {NameBox, UnderBox, AliasBox, IndexBox}) {
    if (!CheckField(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[NameBox]->setFocus();
    return false;
  }
  // Catches a nature changed since the box last reported it, before nature_ is stored.
  takeNature();
  qint16 index = 0;
  indexPositionValue(txt_[IndexBox]->text(), index);
  clsLedGroup group;
  group.setRowVersions(loadedVersions_);
  group.setGrpName(txt_[NameBox]->text().trimmed());
  group.setGrpMName(clsUtility::KeyText(txt_[NameBox]->text()));
  group.setGrpAlias(txt_[AliasBox]->text().trimmed());
  group.setGrpMAlias(clsUtility::KeyText(txt_[AliasBox]->text()));
  group.setGrpUnder(parentSno_);
  group.setGrpNature(nature_);
  group.setAffectGP(txt_[AffectBox]->text() == Yes);
  group.setGetAddress(txt_[AddressBox]->text() == Yes);
  group.setGrpIndex(index);
  int result = 0;
  // The result tells success from failure: 0 means nothing was stored, and another value is the
  // serial handed back below for a new group.
  group.Save(gCnnStr, alterSno_, result);
  if (result == 0) {
    // The entry stays as typed for another attempt; nothing is handed back.
    clsUtility::ShowMessage(group.ErrorText(), 8);
    txt_[NameBox]->setFocus();
    return false;
  }
  if (directCreation_) {
    // The next group is a new one: its name, alias and parent start empty.
    alterSno_ = 0;
    clearEntry();
    txt_[NameBox]->setFocus();
    return true;
  }
  // A new group alone is handed back. The ledger entry takes any name it finds here into its Under
  // box when that box gets the focus, so an altered group must not be left in it.
  if (alterSno_ == 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = result;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}
