/*
 * Lets the user fill in, check and store one area or area group. The constructor builds the boxes
 * and one shared pick list, and a nonzero setAlterSno fills the boxes from a stored record. Box
 * signals then drive the work: a key may open the list, finishing a box takes the list's row and
 * runs its check, and SaveData repeats the checks before storing. The text is only what the user
 * sees: the group and day numbers that get saved travel in box tags, and OldText holds the last
 * accepted text or key, so these must change together.
 */
#include "frmArea_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include "CmdButton.h"
#include "outside_waits.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "area_entry_check.h"
#include "clsAccArea.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsDialogs.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_router.h"
#include "message_service.h"
#include "product.h"
#include "screen_host.h"

namespace {
constexpr int FormWidthTwips = 7800;
constexpr int FormHeightTwips = 5400;
constexpr int TopGroupSno = 1;
const QString AreaWord = QStringLiteral("Area");
const QString GroupWord = QStringLiteral("Group");
}  // namespace

frmArea_Cre::frmArea_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmArea_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
  useGathDay_ = gAccSetup->UseColnDay();
}

void frmArea_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(QStringLiteral("   Area Creation"), this);
  grid->addWidget(lbHeading_, 0, 0, 1, 2);
  const char* const labels[4] = {"Area Name", "Type", "Under Group", "Serial No"};
  // labels has four entries for five boxes: the day box gets its label and place in dayPanel_
  // further down, so it must not reach the labels lookup here.
  for (int i = 0; i < 5; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    if (i < DayBox) {
      grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i + 1, 0);
      grid->addWidget(txt_[i], i + 1, 1);
    }
  }
  txt_[NameBox]->setMaxLength(40);
  txt_[NameBox]->setFirstText(true);
  txt_[TypeBox]->settexttype(vorn::Txt::Choice);
  // The asterisk separates the choices. Loading, saving and showDayPanel compare the box text with
  // these same constants, so the words must not be written out separately.
  txt_[TypeBox]->setyesnotxt(AreaWord + u'*' + GroupWord);
  txt_[TypeBox]->setText(AreaWord);
  txt_[SerialBox]->settexttype(vorn::Txt::WholeNumber);
  // Six characters are enough for -32768, but also admit 999999, so CheckField still has to test
  // the range.
  txt_[SerialBox]->setMaxLength(6);

  dayPanel_ = new QWidget(this);
  auto* panel = new QHBoxLayout(dayPanel_);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(new QLabel(QStringLiteral("Collection Day"), dayPanel_));
  // With the panel as its parent, the box is shown and hidden together with its label.
  txt_[DayBox]->setParent(dayPanel_);
  panel->addWidget(txt_[DayBox]);
  dayPanel_->hide();
  grid->addWidget(dayPanel_, 5, 0, 1, 2);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  grid->addWidget(cmdSave_, 6, 1, Qt::AlignRight);
  grid->setRowStretch(7, 1);

  // Kept out of the grid layout, because showList places it differently for each box.
  sel_ = new vorn::Sel(this);
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    // valid and code are references that the handlers change while the signal is being emitted, so
    // these connections must stay direct; a queued one would answer too late.
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { onBoxClick(index); });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

void frmArea_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadArea();
}

void frmArea_Cre::LoadArea() {
  lbHeading_->setText(QStringLiteral("   Area Alteration"));
  // Without the alteration right the record can still be viewed, but not saved.
  cmdSave_->setEnabled(CheckRights(QStringLiteral("mMas_Area_Dis_Alt")));
  clsAccArea area;
  if (!area.Load(gCnnStr, alterSno_)) {
    clsUtility::ShowMessage(QStringLiteral("No Records Found.."), 1);
    // After the opener has shown the window.
    vorn::postOutsideWaits(this, [this] { closeScreen(this); });
    return;
  }
  // SaveData stores through a new clsAccArea object, so the versions read here have to be carried
  // over to it.
  loadedVersions_ = area.RowVersions();
  txt_[NameBox]->setText(area.AreaName());
  // The stored key becomes the accepted one, which lets areaNameRefusal pass the unchanged name.
  txt_[NameBox]->setOldText(area.AreaMName());
  txt_[UnderBox]->setText(area.UnderName());
  // takeUnderGroup compares with this key, so an untouched box passes without a list and keeps the
  // group number in its tag.
  txt_[UnderBox]->setOldText(clsUtility::KeyText(area.UnderName()));
  txt_[UnderBox]->setTag(QString::number(area.UnderSno()));
  txt_[DayBox]->setText(area.ColnDayText());
  txt_[DayBox]->setTag(QString::number(area.ColnWDay()));
  txt_[SerialBox]->setText(QString::number(area.AreaSlno()));
  txt_[TypeBox]->setText(area.IsGroup() ? GroupWord : AreaWord);
  bool used = false;
  area.IsInUse(alterSno_, gCnnStr, used);
  // A record already in use can no longer switch between area and group.
  txt_[TypeBox]->setLocked(used);
  setCollectionDay(area.UnderSno(), area.ColnWDay());
  // A loaded group shows its day as a click on the type box would.
  showDayPanel();
}

// Puts the weekday into the box and lets it be edited only under the top group. Under group 5 with
// day 3, say, the box shows the text of day 3 and is disabled. A number outside 0 to 7 still goes
// into the tag, while the text stays as it was.
void frmArea_Cre::setCollectionDay(int groupSno, int weekDay) {
  txt_[DayBox]->setTag(QString::number(weekDay));
  if (weekDay >= 0 && weekDay <= 7) {
    // A throwaway record, used only to turn the day number into its text.
    clsAccArea day;
    day.setColnWDay(weekDay);
    txt_[DayBox]->setText(day.ColnDayText());
  }
  const bool own = groupSno == TopGroupSno;
  txt_[DayBox]->setEnabled(own);
  txt_[DayBox]->setTabStop(own);
}

// Needs both the Group type and the collection day setting. It runs after a load and on a click in
// the type box; setUseGathDay alone does not refresh the panel.
void frmArea_Cre::showDayPanel() {
  dayPanel_->setVisible(txt_[TypeBox]->text() == GroupWord && useGathDay_);
}

// Fills the one shared list for the box given: area groups for the under-group box, weekdays for
// any other index. onBoxKeyDown lets only the under-group and day boxes get here.
void frmArea_Cre::showList(int index) {
  sel_->setTarget(txt_[index]);
  std::unique_ptr<db::Recordset> rows;
  if (index == UnderBox) {
    sel_->setTitle(QStringLiteral("Area List.."));
    rows = clsAccArea().ListForPick(true, alterSno_, gCnnStr, false, gBranch->BranchSno());
    clsUtility::PlaceList(sel_, 4335, 4305, 1515, 3015);
  } else {
    sel_->setTitle(QStringLiteral("Week Days"));
    rows = clsDialogs::WeekDayList();
    clsUtility::PlaceList(sel_, 4335, 3210, 1515, 1110);
  }
  sel_->setRowSource(rows.get());
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

void frmArea_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (index != UnderBox && index != DayBox) return;
  if (pickListKey(*sel_, keyCode, shift, txt_[index]->text())) {
    showList(index);
    // The key has done its work by opening the list; 0 stops it from going further.
    keyCode = 0;
  }
}

// The under-group box when its text changed: the chosen group, or "Invalid Under.." with the box
// emptied.
bool frmArea_Cre::takeUnderGroup() {
  vorn::Txt& box = *txt_[UnderBox];
  // Nothing changed since the last accepted choice, so the tag still holds the right group.
  if (clsUtility::KeyText(box.text()) == box.OldText()) return true;
  // Column 0 of the list is the name, 1 the number and 2 the collection day. With the list hidden
  // there is no choice to take, so changed text counts as group 0 and is refused.
  const int groupSno = sel_->isVisible() ? sel_->ColValue(1).toInt() : 0;
  if (groupSno == 0) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Under.."), 1);
    box.clear();
    box.setOldText(QString());
    // Reset with the text, so the former group's number does not outlive its name.
    box.setTag(QStringLiteral("0"));
    return false;
  }
  box.setText(sel_->ColValue(0));
  box.setTag(QString::number(groupSno));
  // Taken from the list's name rather than the typed text, so finishing the box again finds it
  // unchanged.
  box.setOldText(clsUtility::KeyText(box.text()));
  setCollectionDay(groupSno, sel_->ColValue(2).toInt());
  return true;
}

// Shows the refusal itself and answers false. The type and day boxes have no rule here and pass.
bool frmArea_Cre::CheckField(int index) {
  QString refusal;
  if (index == NameBox) {
    refusal = areaNameRefusal(gCnnStr, txt_[NameBox]->text(), txt_[NameBox]->OldText());
  } else if (index == UnderBox) {
    if (clsUtility::IsBlank(txt_[UnderBox]->text())) refusal = QStringLiteral("Empty Under ..");
  } else if (index == SerialBox) {
    qint16 serial = 0;
    if (!areaSerialValue(txt_[SerialBox]->text(), serial)) refusal = QStringLiteral("Invalid Serial No..");
  }
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

void frmArea_Cre::onBoxDone(int index, bool& valid) {
  if (index == UnderBox) {
    // The order matters: takeUnderGroup sets the text that CheckField reads, and when it refuses,
    // && prevents a second message.
    valid = takeUnderGroup() && CheckField(UnderBox);
  } else if (index == DayBox) {
    if (sel_->isVisible() && clsUtility::KeyText(txt_[DayBox]->text()) != clsUtility::KeyText(txt_[DayBox]->OldText())) {
      const QString day = sel_->ColValue(1);
      txt_[DayBox]->setTag(day);
      // Without a day number the typed text stays, and SaveData reads the empty tag as 0.
      if (!day.isEmpty()) txt_[DayBox]->setText(sel_->ColValue(0));
      txt_[DayBox]->setOldText(txt_[DayBox]->text());
    }
  } else {
    valid = CheckField(index);
  }
  // After a refusal the list stays as it is, so another row can be chosen.
  if (valid) sel_->hide();
}

void frmArea_Cre::onBoxClick(int index) {
  if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  if (index == TypeBox) showDayPanel();
}

bool frmArea_Cre::SaveData() {
  // Checked again here because SaveData can be called without every box having been finished. The
  // first refusal takes the focus and ends the save.
  for (int index : {NameBox, UnderBox, SerialBox}) {
    if (!CheckField(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[NameBox]->setFocus();
    return false;
  }
  qint16 serial = 0;
  // CheckField accepted this same text above, so the answer needs no test.
  areaSerialValue(txt_[SerialBox]->text(), serial);
  const bool isGroup = txt_[TypeBox]->text() == GroupWord;
  clsAccArea area;
  area.setRowVersions(loadedVersions_);
  area.setAreaName(txt_[NameBox]->text().trimmed());
  area.setAreaMName(clsUtility::KeyText(txt_[NameBox]->text()));
  area.setUnderSno(txt_[UnderBox]->Tag().toInt());
  area.setAreaSlno(serial);
  area.setColnWDay(txt_[DayBox]->Tag().toInt());
  area.setIsGroup(isGroup);
  area.setAreaBranchSno(gBranch->BranchSno());
  int result = 0;
  area.Save(gCnnStr, alterSno_, result);
  // 0 means nothing was stored and the screen stays open with its entries; for a new area any
  // other result is its number, handed on below.
  if (result == 0) {
    basekit::PromptService::current().box(
        {area.ErrorText(), product::name(), basekit::Buttons::Ok, basekit::BoxIcon::Critical});
    return false;
  }
  // Direct creation keeps the window open. The type, serial number and day are left standing for
  // the next record.
  if (directCreation_) {
    vorn::forgetTypedWork(this);
    txt_[NameBox]->clear();
    txt_[NameBox]->setOldText(QString());
    txt_[UnderBox]->clear();
    sel_->hide();
    txt_[NameBox]->setFocus();
    return true;
  }
  // Only a new area, not a group or an alteration, is left in the globals, and this is done before
  // the window closes.
  if (!isGroup && alterSno_ == 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = result;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}
