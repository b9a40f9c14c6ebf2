/*
 * Runs the date, type, day and area boxes of a selection frame and the one pop-up list they share.
 * Choosing a type sets loanType_ and opens or shuts the day frame; a key in the day or area box
 * fills the list and shows it. When such a box is finished, the list's ColValue(1) becomes
 * gathDay_ or areaSno_, provided the text differs from what was last accepted.
 */
#include "selection_frame.h"
#include <algorithm>
#include <QWidget>
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "exchange_helpers.h"
#include "globals.h"
#include "key_codes.h"

namespace exchange {

namespace {
// A word's position is its loan type number, so the order must hold: "Weekly" stands at 2, the
// value of the constant below. The empty first word is type 0 and gives the joined text its
// leading "*".
const QStringList TypeWords = {QString(), QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly")};
constexpr int Weekly = 2;
}  // namespace

SelectionFrame::SelectionFrame(const Boxes& boxes, const Places& places, QObject* parent)
    : QObject(parent), boxes_(boxes), places_(places) {
  boxes_.date->settexttype(vorn::Txt::Date);
  boxes_.date->setdatebound(true);
  boxes_.type->settexttype(vorn::Txt::Choice);
  boxes_.type->setyesnotxt(TypeWords.join(u'*'));
  boxes_.day->setMaxLength(50);
  boxes_.area->setMaxLength(50);
  boxes_.area->setColumnHoldsLetters(true);  // an area's name in any script, as its column holds it
  boxes_.colnDayFrame->setEnabled(false);
  boxes_.list->hide();
  for (vorn::Txt* box : {boxes_.date, boxes_.type, boxes_.day, boxes_.area}) {
    connect(box, &vorn::Txt::TxtClick, this, [this, box](int) {
      if (boxes_.list->isVisible()) boxes_.list->setListOpen(!boxes_.list->ListOpen());
      if (box == boxes_.type) typeClicked();
    });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this, box](int, int& code, int shift) { boxKeyDown(box, code, shift); });
    connect(box, &vorn::Txt::EntryDone, this, [this, box](int, bool&) { boxDone(box); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) {
      if (boxes_.list->isVisible()) boxes_.list->hide();
    });
  }
}

SelectionFrame::~SelectionFrame() = default;

int SelectionFrame::AsOn() const { return clsUtility::TextToDate(boxes_.date->text()); }

void SelectionFrame::SetDefaultDate() {
  vorn::Txt& date = *boxes_.date;
  const core::DayNumber from = gCompany->YearFrom();
  // std::clamp needs a lower bound that is not above the upper one, so an end of period before its
  // start is raised to the start.
  const core::DayNumber to = std::max(from, gCompany->YearTo());
  date.setMinDate(from);
  date.setMaxDate(to);
  date.setText(clsUtility::DateToText(std::clamp(gCompany->lDo(), from, to), 0));
}

void SelectionFrame::ShowColnDay() {
  if (loanType_ != Weekly) return;
  vorn::Txt& day = *boxes_.day;
  if (gathDay_ >= 0 && gathDay_ <= 7) day.setText(ColnDayName(gathDay_));
  // Recording the shown day as accepted lets boxDone leave gathDay_ alone, rather than read a
  // number from whatever row the list holds.
  day.setOldText(clsUtility::KeyText(day.text()));
}

void SelectionFrame::typeClicked() {
  vorn::Txt& type = *boxes_.type;
  if (type.text().trimmed() != type.OldText()) {
    // A word not in the list gives -1, which is raised to 0 (all); "Monthly" gives 3.
    loanType_ = std::max<int>(0, static_cast<int>(TypeWords.indexOf(type.text().trimmed())));
    if (loanType_ == Weekly) {
      boxes_.colnDayFrame->setEnabled(true);
      ShowColnDay();
    } else {
      boxes_.colnDayFrame->setEnabled(false);
      // Text, remembered key and number are cleared together, so no day number outlives the name
      // that stood for it.
      boxes_.day->clear();
      boxes_.day->setOldText(QString());
      gathDay_ = 0;
    }
  }
  type.setOldText(type.text());
}

void SelectionFrame::ShowWeekDayList() {
  vorn::Sel& list = *boxes_.list;
  list.Refresh();
  list.setTarget(boxes_.day);
  list.setPickMode(true);
  list.setColumnCount(1);
  list.setTitle(QStringLiteral("Week Days"));
  const ListPlace& place = places_.dayList;
  clsUtility::PlaceList(&list, place.left, place.top, place.height, place.width);
  // The list receives a bare pointer; listRows_ owns the rows and must hold them for as long as
  // the list uses them.
  listRows_ = clsAccArea::WeekDays(true);
  list.setRowSource(listRows_.get());
  list.Refresh();
  list.show();
  list.raise();
}

void SelectionFrame::ShowAreaList() {
  vorn::Sel& list = *boxes_.list;
  list.setTarget(boxes_.area);
  list.setPickMode(true);
  list.setColumnCount(1);
  list.setTitle(QStringLiteral("Area List"));
  const ListPlace& place = places_.areaList;
  clsUtility::PlaceList(&list, place.left, place.top, place.height, place.width);
  listRows_ = clsAccArea().ListForPick(false, 0, gCnnStr, true, 0);
  list.setRowSource(listRows_.get());
  list.show();
  list.raise();
}

void SelectionFrame::boxKeyDown(vorn::Txt* box, int& keyCode, int shift) {
  vorn::Sel& list = *boxes_.list;
  // While the list is showing, the key goes to it alone, so the tests below only decide whether a
  // key opens a list. The key that opens one is replaced by 0 through the reference.
  if (list.isVisible()) {
    list.PassKey(keyCode);
    return;
  }
  if (box == boxes_.day) {
    if (!opensPickList(keyCode, shift, box->text())) return;
    ShowWeekDayList();
    keyCode = 0;
  } else if (box == boxes_.area) {
    if (!vorn::typesPlainly(keyCode, shift) || keyCode == vorn::KeyCode::Enter || keyCode == vorn::KeyCode::Backspace ||
        keyCode == vorn::KeyCode::Esc)
      return;
    ShowAreaList();
    keyCode = 0;
  }
}

void SelectionFrame::boxDone(vorn::Txt* box) {
  if (box != boxes_.day && box != boxes_.area) return;
  const QString key = clsUtility::KeyText(box->text());
  if (key == box->OldText()) return;
  // An emptied box means 0 without asking the list, whose current row may still be an earlier
  // choice.
  const int chosen = key.isEmpty() ? 0 : boxes_.list->ColValue(1).toInt();
  if (box == boxes_.day) {
    box->setTag(QString::number(chosen));
    gathDay_ = chosen;
  } else {
    areaSno_ = chosen;
  }
  box->setOldText(key);
}

}  // namespace exchange
