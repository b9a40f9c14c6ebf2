/*
 * Runs the boxes around the receipt grid: it gives them their kinds and words, fills in the date
 * and voucher number, and turns what the user types or picks into the numbers kept in EntryState.
 * OldText holds the text a box last had accepted, so a name or choice is taken again only when it
 * differs. The number behind a name comes from the open pick list, which therefore has to stay
 * open until onEntryDone has read it. reloadPending carries a header change to the Area box, whose
 * completion refills the grid when Fed In says AutoLoad.
 */
#include "receipt_entry_header.h"
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <exception>
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "later_screens.h"
#include "numeric_text.h"
#include "schema/clsGenSetup.h"
#include "working_period.h"

namespace receipt {

namespace {
constexpr int AgentGroup = 30;
// The words of a choice box are joined by asterisks. Manual, AutoLoad and Mobile Data are compared
// with the box's text as whole words, so their constants below must stay spelled as they are here.
const QString FedInWords = QStringLiteral("Manual*AutoLoad*Mobile Data");
const QString TypeWords = QStringLiteral("All*Daily*Weekly*Monthly");
const QString SortWords = QStringLiteral("Index*Party ID");
const QString Manual = QStringLiteral("Manual");
const QString AutoLoad = QStringLiteral("AutoLoad");
const QString MobileData = QStringLiteral("Mobile Data");

// All, like a word that is not listed, gives 0. Weekly gives 2, the one type that lets a
// collection day be chosen.
int loanTypeOfHeaderWord(const QString& word) {
  if (word == QStringLiteral("Daily")) return 1;
  if (word == QStringLiteral("Weekly")) return 2;
  if (word == QStringLiteral("Monthly")) return 3;
  return 0;
}

// Days count from 1 for Sunday, so day 4 reads names[3], Wednesday. A day outside 1 to 7 gives an
// empty text instead of reading past the array.
QString weekdayName(int day) {
  static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return day >= 1 && day <= 7 ? QString::fromLatin1(names[day - 1]) : QString();
}
}  // namespace

void EntryHeader::setUpBoxes() {
  state_.txt[VchNoBox]->setMaxLength(20);
  state_.txt[DateBox]->settexttype(vorn::Txt::Date);
  state_.txt[DateBox]->setdatebound(true);
  state_.txt[AgentBox]->setMaxLength(50);
  state_.txt[AgentBox]->setColumnHoldsLetters(true);  // names in any script, as their column holds them
  // Agents are ledgers of the agents' group: Alt+C makes one in the ledger creation.
  vorn::setBoxHint(state_.txt[AgentBox], vorn::makeRecordHint(QStringLiteral("Agent")));
  state_.txt[FedInBox]->settexttype(vorn::Txt::Choice);
  state_.txt[FedInBox]->setyesnotxt(FedInWords);
  state_.txt[FedInBox]->setText(Manual);
  state_.txt[TypeBox]->settexttype(vorn::Txt::Choice);
  state_.txt[TypeBox]->setyesnotxt(TypeWords);
  state_.txt[TypeBox]->setText(QStringLiteral("All"));
  state_.txt[AreaBox]->setMaxLength(50);
  state_.txt[AreaBox]->setColumnHoldsLetters(true);
  state_.txt[SortByBox]->settexttype(vorn::Txt::Choice);
  state_.txt[SortByBox]->setyesnotxt(SortWords);
  state_.txt[SortByBox]->setText(QStringLiteral("Index"));
}

void EntryHeader::SetReceiptDate() {
  vorn::Txt& date = *state_.txt[DateBox];
  boundByWorkingPeriod(date);
  core::DayNumber start = gGenSetup->LastEntryDt() ? gCompany->lDo() : core::toDayNumber(QDate::currentDate());
  // Holds the start inside the company's year: with a year of days 100 to 464, a start of 500
  // becomes 464 and one of 50 becomes 100.
  start = std::max(std::min(start, gCompany->YearTo()), gCompany->YearFrom());
  date.setText(clsUtility::DateToText(start));
}

void EntryHeader::LoadVchSeries(int series) {
  // The series that choose() settles on replaces the one asked for. It has to be kept before
  // ShowVchNo runs, which reads seriesSno.
  state_.seriesSno = state_.series.choose(SettingsSection, state_.vchTypeSno, series);
  ShowVchNo();
}

// Asks the series how the number box is to look for the present series, date and loaded receipt,
// and applies the answer. Whichever way it goes, exactly one of the number and date boxes is left
// as the first text.
void EntryHeader::ShowVchNo() {
  const EntrySeries::Look look = state_.series.show(state_.seriesSno, state_.receiptDate(), state_.loaded);
  vorn::Txt& number = *state_.txt[VchNoBox];
  number.setVisible(look.visible);
  state_.lb[VchNoBox]->setVisible(look.visible);
  if (!look.visible) {
    number.setFirstText(false);
    state_.txt[DateBox]->setFirstText(true);
    return;
  }
  // With no text given, the box keeps what it already shows.
  if (look.text) number.setText(*look.text);
  number.setForeColor(look.color);
  number.setLocked(look.locked);
  number.setTabStop(look.tabStop);
  number.setFirstText(look.serialFirst);
  state_.txt[DateBox]->setFirstText(!look.serialFirst);
}

// Shared by the leaving of a box and by the save. Only the date and the agent can fail; any other
// index passes.
bool EntryHeader::CheckHeaderField(int index) {
  if (index == DateBox) return ValidateEntryDate(state_.txt[DateBox]->text(), false, false);
  if (index == AgentBox && clsUtility::KeyText(state_.txt[AgentBox]->text()).isEmpty()) {
    // Left backwards, to the date, an empty Agent box lets the user go; forwards and at the save
    // it is required.
    if (state_.txt[AgentBox]->LeavingBackward()) return true;
    clsUtility::ShowMessage(QStringLiteral("Empty Agent Name.."), 1);
    return false;
  }
  return true;
}

// Sort By is shown for AutoLoad alone, and the mobile frame takes the place of the automatic one
// for Mobile Data. A word outside the three leaves the frames as they are.
void EntryHeader::ShowFedInFrames() {
  const QString word = state_.txt[FedInBox]->text();
  if (word == AutoLoad) {
    state_.frAutomatic->show();
    state_.frSort->show();
    state_.frMobileData->hide();
  } else if (word == Manual) {
    state_.frAutomatic->show();
    state_.frSort->hide();
    state_.frMobileData->hide();
  } else if (word == MobileData) {
    state_.frAutomatic->hide();
    state_.frSort->hide();
    state_.frMobileData->show();
  }
}

// Writes the kept day back into the Day box, for Weekly only. OldText is set with it so that
// onEntryDone does not take this text for the user's change; with no list open such a change would
// put gathDay back to 0.
void EntryHeader::ShowColnDayName() {
  if (state_.loanType != 2) return;
  vorn::Txt& day = *state_.txt[DayBox];
  if (state_.gathDay == 0)
    day.clear();
  else if (state_.gathDay >= 1 && state_.gathDay <= 7)
    day.setText(weekdayName(state_.gathDay));
  day.setOldText(clsUtility::KeyText(day.text()));
}

void EntryHeader::onTxtClick(int index) {
  if (state_.sel->isVisible()) state_.sel->setListOpen(!state_.sel->ListOpen());
  vorn::Txt& box = *state_.txt[index];
  if (box.text() == box.OldText()) return;
  if (index == FedInBox) {
    ShowFedInFrames();
    // Only AutoLoad has rows to fetch, and they are fetched when the Area box is completed.
    // Choosing another word drops a reload still waiting.
    state_.reloadPending = box.text() == AutoLoad;
    box.setOldText(box.text());
  } else if (index == TypeBox) {
    state_.loanType = loanTypeOfHeaderWord(box.text());
    if (state_.loanType == 2) {
      state_.frColnDay->setEnabled(true);
      ShowColnDayName();
    } else {
      // A day goes with Weekly only. Left behind, gathDay would still be handed to the loan list,
      // which is given it whatever the type.
      state_.frColnDay->setEnabled(false);
      state_.txt[DayBox]->clear();
      state_.txt[DayBox]->setOldText(QString());
      state_.txt[DayBox]->setTag(QString());
      state_.gathDay = 0;
    }
    box.setOldText(box.text());
  }
}

// The order of the tests matters: Alt+C works even over an open list and closes it, then an open
// list takes every other key, and only with no list open can a key open one. A key that has been
// used is set to 0.
void EntryHeader::onTxtKeyDown(int index, int& keyCode, int shift) {
  try {
    if (index == AgentBox && keyCode == AltC && shift == vorn::AltMask) {
      keyCode = 0;
      lists_.hide();
      OpenLedgerEntry(AgentGroup);
      return;
    }
    if (state_.sel->isVisible()) {
      state_.sel->PassKey(keyCode);
      return;
    }
    // Enter in an empty Area or Day moves on: every area, every day. Only the Agent, which is
    // required, opens its list on it.
    if (index != AgentBox && keyCode == vorn::KeyCode::Enter) return;
    if ((index == AgentBox || index == DayBox || index == AreaBox) && opensPickList(keyCode, shift, state_.txt[index]->text())) {
      keyCode = 0;
      if (index == AgentBox) lists_.ShowAgentPickList();
      if (index == AreaBox) lists_.ShowAreaPickList();
      if (index == DayBox) lists_.ShowWeekDays();
    }
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Txt_KeyDown"));
  }
}

// Takes over the agent just made in the ledger creation, whose name and number wait in two
// globals. OldText is set so that leaving the box does not ask the pick list for a row, and the
// globals are emptied so that the next focus does not put the same agent in again.
void EntryHeader::onTxtGotFocus(int index) {
  if (index != AgentBox || gNewMasterName.isEmpty()) return;
  vorn::Txt& agent = *state_.txt[AgentBox];
  agent.setText(gNewMasterName);
  agent.setOldText(clsUtility::KeyText(gNewMasterName));
  agent.setTag(QString::number(gNewMasterSno));
  state_.agentSno = gNewMasterSno;
  gNewMasterSno = 0;
  gNewMasterName.clear();
}

// Accepts or refuses a box's text as the box is left. For a name, OldText moves on only after the
// text is accepted, so a refused one still counts as changed at the next try.
void EntryHeader::onEntryDone(int index, bool& valid) {
  vorn::Txt& box = *state_.txt[index];
  const QString key = clsUtility::KeyText(box.text());
  const bool changed = key != box.OldText();
  switch (index) {
    case DateBox:
      if (!CheckHeaderField(DateBox)) valid = false;
      return;
    case AgentBox: {
      if (!CheckHeaderField(AgentBox)) {
        valid = false;
        return;
      }
      if (!changed || key.isEmpty()) return;
      // A text that chooses no agent of the list is not taken.
      const QString ledger = state_.sel->isVisible() ? state_.sel->ColValue(1) : QString();
      // An empty text converts to 0, so a closed list and a row without a number are refused
      // alike.
      if (ledger.toInt() == 0) {
        valid = false;
        return;
      }
      state_.agentSno = ledger.toInt();
      box.setTag(ledger);
      box.setOldText(key);
      return;
    }
    case AreaBox:
      if (changed) {
        // The list's row the box names: an area, or " All Areas" (0). A text that names no row
        // is not taken for "every area".
        const bool listed = state_.sel->isVisible() && state_.sel->currentRow() >= 0 && clsUtility::KeyText(state_.sel->ColValue(0)) == key;
        if (!key.isEmpty() && !listed) {
          clsUtility::ShowMessage(QStringLiteral("No such Area.."), 1);
          valid = false;
          return;
        }
        // An emptied box means every area, as the list's row with number 0 does; both leave the
        // tag empty.
        state_.areaSno = key.isEmpty() ? 0 : state_.sel->ColValue(1).toInt();
        box.setTag(state_.areaSno == 0 ? QString() : QString::number(state_.areaSno));
        box.setOldText(key);
        state_.reloadPending = true;
      }
      // Stands outside the test for a changed area, so that a new day or Sort By reloads the rows
      // too when the user passes through an unchanged Area box.
      if (state_.txt[FedInBox]->text() == AutoLoad && state_.reloadPending) {
        lists_.hide();
        grid_.LoadPartyAll(state_.areaSno);
        state_.reloadPending = false;
      }
      return;
    case TypeBox:
    case SortByBox:
      if (!changed) return;
      box.setOldText(key);
      state_.reloadPending = true;
      return;
    case DayBox:
      if (!changed) return;
      // An empty box, or a text finished with no list open, gives 0, every day.
      state_.gathDay = key.isEmpty() || !state_.sel->isVisible() ? 0 : state_.sel->ColValue(1).toInt();
      box.setTag(QString::number(state_.gathDay));
      box.setOldText(key);
      state_.reloadPending = true;
      return;
    case ExcessBox:
      // Worked out even when the text is unchanged, as the grid's total may have moved since: 50
      // here and 1200 in the footer give 1250.
      state_.txt[TotalAmtBox]->setText((basekit::numericMoney(box.text()) + basekit::numericMoney(state_.ed->FooterText(Total))).toText2());
      return;
    default:
      return;
  }
}

void EntryHeader::onValidate(int index, bool& cancel) {
  if ((index == DateBox || index == AgentBox) && !CheckHeaderField(index)) cancel = true;
}

// The date, Fed In, type, day and Sort By stay for the next receipt. Agent and area lose their
// numbers along with their names, since a number left behind would be saved under an empty name.
void EntryHeader::ClearHeader() {
  for (int index : {AgentBox, AreaBox}) {
    state_.txt[index]->clear();
    state_.txt[index]->setOldText(QString());
    state_.txt[index]->setTag(QString());
  }
  state_.agentSno = 0;
  state_.areaSno = 0;
  state_.txt[ExcessBox]->clear();
  state_.txt[TotalAmtBox]->clear();
  state_.lbPath->clear();
  state_.mobileLines.clear();
}

}  // namespace receipt
