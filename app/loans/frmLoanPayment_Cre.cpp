/*
 * Runs the entry screen for a loan: a new one, a stored one opened for alteration, or an opening
 * loan dated before the books begin. open() sets the key and entry type, then Form_Load fills the
 * boxes from defaults or from the stored loan. Leaving a box goes through handleValidate, where
 * CheckValid accepts or refuses the text and afterCheck carries an accepted value into the boxes
 * that depend on it. A box's OldText holds its last accepted value and its Tag the key of the
 * chosen record, so code that fills a box must keep them in step with the text. When Save receives
 * the focus, runSaveChecks repeats the checks in order and then calls SaveData, which stores the
 * accepted values and either closes the screen or clears it for the next loan.
 */
#include "frmLoanPayment_Cre.h"
#include "unsaved_work.h"
#include <QDate>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <exception>
#include "CmdButton.h"
#include "LoanObjectError.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "busy_pointer.h"
#include "clsAccArea.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsGroupMaster.h"
#include "clsLedContact.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "commit_outcome.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "stored_number.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "loan_pick_lists.h"
#include "loan_type_words.h"
#include "party_photo.h"
#include "product.h"
#include "read_ahead.h"
#include "save_token.h"
#include "screen_host.h"
#include "working_period.h"

using namespace loanentry;

namespace {
constexpr int AltC = 'C';
// Key codes here are Windows virtual-key numbers, not Qt::Key values; 119 is F8.
constexpr int F8 = 119;
constexpr int AgentGroup = 30;  // the agents' ledger group
// There are 1440 twips to the inch, so the form is 7.5 by 5 inches.
constexpr int FormWidthTwips = 10800;
constexpr int FormHeightTwips = 7200;
const QString Section = QStringLiteral("LoanPayment");
const QString PartyHint = QStringLiteral("Press \"Alt+C\" to Add New Party in the list..");
const QString AgentHint = QStringLiteral("Press \"Alt+C\" to Add New Agent in the list..");
const QString LoanTypeHint = QStringLiteral("Press \"Space Bar\" to Change");
const QString DueStartHint = QStringLiteral("Use \"Up/Down Arrow\" to Change ");

// These boxes share the one floating list sel_. onKeyDown sends their keys to it while it is open,
// and showList needs a case for each of them.
bool isListBox(int index) {
  return index == PartyNameBox || index == AreaBox || index == ColnDayBox || index == PaidByBox || index == AgentBox;
}

}  // namespace

// Builds the widgets without reading any loan: the key and entry type arrive after construction,
// so filling the boxes waits for Form_Load.
frmLoanPayment_Cre::frmLoanPayment_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanPayment_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

// An alterSno of 0 starts a new loan. Both setters must run before Form_Load, which branches on
// them. A null return means the loan could not be loaded and LoadData has already closed the
// screen, so callers must test the result.
frmLoanPayment_Cre* frmLoanPayment_Cre::open(int alterSno, int entryType) {
  auto& entry = newScreen<frmLoanPayment_Cre>();
  entry.setAlterSno(alterSno);
  entry.setEntryType(entryType);
  if (!entry.Form_Load()) return nullptr;
  showScreen(&entry);
  vorn::focusFirstText(&entry);
  return &entry;
}

void frmLoanPayment_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(this);
  grid->addWidget(lbHeading_, 0, 0, 1, 5);
  // Captions and lengths are indexed by the same box numbers as txt_, so a box added or moved must
  // change in both tables. The two empty captions belong to the second and third address lines.
  const char* const captions[BoxCount] = {
      "Seria&l No",    "Loan &Date",  "Party &ID",   "Party &Name",    "Print Na&me",  "Address",
      "",              "",            "Ar&ea",       "Mobile",         "&Guarantor",   "Gro&up",
      "&Remarks",      "Loan &Type",  "Coln Day",    "&Principal Paid", "Interest Amt", "Total Loan",
      "Doc Charge",    "Net Payable", "Paid &By",    "T&ot Dues",      "Due Amt",      "Due Starts On",
      "Mature On",     "&Agent"};
  const int lengths[BoxCount] = {20, 10, 20, 50, 50, 50, 50, 50, 50, 25, 50, 50, 50,
                                 0,  0,  0,  0,  0,  0,  0,  50, 0,  0,  10, 10, 50};
  // Boxes 0 to 12 fill the left pair of columns and the rest the right pair. Box 12 lands in row
  // 13 on the left, and box 13 starts again in row 1 on the right. The message line and Save
  // follow in row 14.
  constexpr int LeftColumnBoxes = 13;
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(lengths[i]);
    lb_[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    lb_[i]->setBuddy(txt_[i]);
    const int row = 1 + (i < LeftColumnBoxes ? i : i - LeftColumnBoxes);
    const int column = i < LeftColumnBoxes ? 0 : 2;
    grid->addWidget(lb_[i], row, column);
    grid->addWidget(txt_[i], row, column + 1);
  }
  for (int i : {DateBox, DueStartsBox, MatureBox}) txt_[i]->settexttype(vorn::Txt::Date);
  txt_[DateBox]->setdatebound(true);
  for (int i : {PrincipalBox, InterestBox, TotalBox, ChargeBox, NetBox, DueAmtBox}) {
    txt_[i]->settexttype(vorn::Txt::Amount);
    txt_[i]->setAlignment(Qt::AlignRight);
  }
  txt_[TotDuesBox]->settexttype(vorn::Txt::WholeNumber);
  txt_[TotDuesBox]->setAlignment(Qt::AlignRight);
  txt_[LoanTypeBox]->settexttype(vorn::Txt::Choice);
  txt_[LoanTypeBox]->setyesnotxt(LoanTypeWordList);
  txt_[LoanTypeBox]->setText(loanTypeWord(1));
  // Locked boxes can still change through code. Due Starts On is stepped by Up and Down in
  // onKeyDown, and Area is set from the pick list or by showParty.
  for (int i : {PrintNameBox, AddressBox, Address2Box, Address3Box, AreaBox, MobileBox, GuarantorBox, GroupBox, TotalBox, NetBox,
                DueStartsBox, MatureBox})
    txt_[i]->setLocked(true);
  // Boxes only the screen fills are passed over by Enter and Tab.
  for (int i : {AddressBox, Address2Box, Address3Box, MobileBox, GuarantorBox, GroupBox, TotalBox, NetBox, MatureBox}) txt_[i]->setTabStop(false);
  // Coln Day opens up once a loan type with a collection day is shown, loaded or clicked.
  txt_[ColnDayBox]->setEnabled(false);
  txt_[DateBox]->setFirstText(true);
  // Names looked up in any script, as their columns hold them.
  for (int i : {PartyNameBox, AreaBox, AgentBox}) txt_[i]->setColumnHoldsLetters(true);

  imgParty_ = new QLabel(this);
  imgParty_->setFixedSize(120, 140);
  imgParty_->setScaledContents(true);
  imgParty_->hide();
  grid->addWidget(imgParty_, 1, 4, 6, 1, Qt::AlignTop);

  lbMsg_ = new QLabel(this);
  grid->addWidget(lbMsg_, LeftColumnBoxes + 1, 0, 1, 4);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
  grid->addWidget(cmdSave_, LeftColumnBoxes + 1, 4, Qt::AlignRight);
  // Links the foot of the left column to the head of the right one, and the last box to Save.
  setTabOrder(txt_[LeftColumnBoxes - 1], txt_[LeftColumnBoxes]);
  setTabOrder(txt_[BoxCount - 1], cmdSave_);

  // Floats over the boxes, outside the layout.
  sel_ = new vorn::Sel(this);
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) { handleValidate(index, cancel); });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int shift) { onKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) { onLostFocus(index); });
    // A click toggles the list when it is showing. In the Loan Type box it may also have changed
    // the word, which onLoanTypeClick finds out by comparing with OldText.
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
      if (index == LoanTypeBox) onLoanTypeClick();
    });
  }
  // The help line names Alt+C once a list opens; the status line as soon as the box has the keys.
  vorn::setBoxHint(txt_[PartyNameBox], PartyHint);
  vorn::setBoxHint(txt_[AreaBox], vorn::makeRecordHint(QStringLiteral("Area")));
  vorn::setBoxHint(txt_[AgentBox], AgentHint);
  // The checks run when the focus arrives; the save follows when they pass.
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { runSaveChecks(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onScreenKey(keyCode, shift); }, {}});
  // The date typed stays; its limits move with a change of the working period.
  followWorkingPeriod(this, [this] { SetDateLimits(); });
}

void frmLoanPayment_Cre::logError(const std::exception& error, const QString& label) {
  LogError(QString::fromUtf8(error.what()), objectName(), label, true);
}

// Returns false when a loan to alter could not be loaded, which LoadData signals by setting
// alterSno_ back to 0. Other failures are logged and the screen still opens.
bool frmLoanPayment_Cre::Form_Load() {
  try {
    ApplyLanguageFont();
    // 0 when dues start as an advance, otherwise 1; SetDueStartsOn passes it into the calculation
    // of the first due date.
    interval_ = gLoanSetup->DueStartAsAdvance() ? 0 : 1;
    // A hidden agent box also decides what is stored: SaveData writes agent 0 unless the box is
    // visible.
    txt_[AgentBox]->setVisible(gLoanSetup->UseMultipleLoan());
    lb_[AgentBox]->setVisible(gLoanSetup->UseMultipleLoan());
    if (alterSno_ != 0) {
      lbHeading_->setText(QStringLiteral("  Loan Payment Alteration"));
      // Without this right the loan can still be opened and looked at, but Save stays disabled.
      cmdSave_->setEnabled(CheckRights(QStringLiteral("mEntry_LoanPayment_Alt")));
      LoadData();
      if (alterSno_ == 0) return false;  // not found or not read; the screen has closed
      // For a loaded loan this sets the date limits and the accepted day; the loan's own date is
      // left as read.
      SetDateRange();
    } else {
      lbHeading_->setText(QStringLiteral("  Loan Payment Creation"));
      // The voucher type must be known before LoadSeries, which chooses the series by it.
      vchTypeSno_ = opening() ? 8 : 12;
      // The order matters: the serial number is shown for the entry date, and the first due date
      // needs both that date and the loan type.
      SetDateRange();
      LoadSeries(0);
      ShowLoanType(0);
      SetDueStartsOn();
    }
    // Tested after loading, because LoadData replaces entryType_ with the stored loan's own.
    if (opening()) {
      vchTypeSno_ = 8;
      lbHeading_->setText(lbHeading_->text() + QStringLiteral(" (Opn)"));
      // One box serves two meanings: the amount already paid on an opening loan, or the document
      // charge on any other. LoadData and SaveData make the same choice.
      lb_[ChargeBox]->setText(QStringLiteral("Opn Paid"));
      lb_[NetBox]->setText(QStringLiteral("Opn Balance"));
    } else {
      vchTypeSno_ = 12;
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Form_Load"));
  }
  return true;
}

// Applies to print language 1 alone. Print Name can also get the regional font later, in
// onGotFocus, when graphic printing is on.
void frmLoanPayment_Cre::ApplyLanguageFont() {
  if (gGenSetup->PrintLanguage() != 1) return;
  for (int i : {PrintNameBox, AddressBox, Address2Box, Address3Box}) {
    txt_[i]->setInputLanguage(1);
    QFont regional = txt_[i]->font();
    regional.setFamily(gGenSetup->RegionalFont());
    txt_[i]->setFont(regional);
  }
}

// SetDueStartsOn and SetMatureOn treat a result of 0 or less as no date and leave their boxes as
// they were.
core::DayNumber frmLoanPayment_Cre::dayOf(int index) const { return clsUtility::TextToDate(txt_[index]->text()); }

// An opening loan must be dated before the books begin: if they begin on day 100, the latest date
// is day 99. A new loan stays within the working year, while an altered one may go back to the
// start of the books. The text is not touched, so this can run again when the working period
// changes.
void frmLoanPayment_Cre::SetDateLimits() {
  vorn::Txt& date = *txt_[DateBox];
  date.setMinDate(opening() ? 0 : alterSno_ != 0 ? gCompany->BookFrom() : gCompany->YearFrom());
  date.setMaxDate(opening() ? gCompany->BookFrom() - 1 : gCompany->YearTo());
}

// Proposes a date for new loans and sets the limits for all. A new opening loan takes the earlier
// of the company's lDo() and the day before the books begin.
void frmLoanPayment_Cre::SetDateRange() {
  vorn::Txt& date = *txt_[DateBox];
  SetDateLimits();
  if (alterSno_ == 0 && opening()) {
    date.setText(clsUtility::DateToText(std::min(gCompany->lDo(), gCompany->BookFrom() - 1)));
  } else if (alterSno_ == 0) {
    core::DayNumber start = gGenSetup->LastEntryDt() ? gCompany->lDo() : core::toDayNumber(QDate::currentDate());
    // Holds the proposed day inside the working year. With a year ending on 31 March and today 10
    // April, the proposal is 31 March; a day before the year starts becomes its first day.
    start = std::max(std::min(start, gCompany->YearTo()), gCompany->YearFrom());
    date.setText(clsUtility::DateToText(start));
  }
  // The accepted date is kept as a day number, not as text, because afterCheck compares day
  // numbers to see whether the date really changed.
  date.setOldText(QString::number(dayOf(DateBox)));
}

// A series of 0 names none in particular and leaves the choice to series_.choose. seriesSno_ must
// be set before the serial number is shown, as the number belongs to that series.
void frmLoanPayment_Cre::LoadSeries(int series) {
  seriesSno_ = series_.choose(Section, vchTypeSno_, series);
  ShowSerialNo();
}

// Shows the serial box as the series prescribes for the current date. loaded_ carries the number,
// series and date the loan was read with, so it has to be filled before this runs for an
// alteration.
void frmLoanPayment_Cre::ShowSerialNo() {
  const EntrySeries::Look look = series_.show(seriesSno_, dayOf(DateBox), loaded_);
  vorn::Txt& serial = *txt_[SerialBox];
  serial.setVisible(look.visible);
  lb_[SerialBox]->setVisible(look.visible);
  if (!look.visible) {
    // A hidden box cannot take the first focus, so the date box becomes the first one.
    serial.setFirstText(false);
    txt_[DateBox]->setFirstText(true);
    return;
  }
  // Without a text from the series, whatever the box already holds stays.
  if (look.text) serial.setText(*look.text);
  serial.setForeColor(look.color);
  serial.setLocked(look.locked);
  serial.setTabStop(look.tabStop);
  serial.setFirstText(look.serialFirst);
  txt_[DateBox]->setFirstText(!look.serialFirst);
}

// A loan type of 0 asks for the type saved with the last new loan, or type 1 when none was stored.
// A type without a word changes nothing, so loanType_ and the box stay in agreement.
void frmLoanPayment_Cre::ShowLoanType(int loanType) {
  if (loanType == 0)
    loanType = clsSettings::GetValue(product::name(), Section, QStringLiteral("LastLoanType"), QStringLiteral("1")).toInt();
  const QString word = loanTypeWord(loanType);
  if (word.isEmpty()) return;
  txt_[LoanTypeBox]->setText(word);
  txt_[LoanTypeBox]->setOldText(word);
  loanType_ = loanType;
  txt_[ColnDayBox]->setEnabled(hasCollectionDay(loanType));
}

// Clearing the Coln Day box leaves gathDay_ alone, so clicking on to a type that has a collection
// day brings the same day back. The maturity date is worked out from the first due date and must
// come second.
void frmLoanPayment_Cre::onLoanTypeClick() {
  vorn::Txt& box = *txt_[LoanTypeBox];
  if (box.text() == box.OldText()) return;
  loanType_ = loanTypeOfWord(box.text());
  if (hasCollectionDay(loanType_)) {
    txt_[ColnDayBox]->setEnabled(true);
    ShowColnDayName();
  } else {
    txt_[ColnDayBox]->setEnabled(false);
    txt_[ColnDayBox]->clear();
  }
  SetDueStartsOn();
  SetMatureOn();
  box.setOldText(box.text());
}

// gathDay_ 0 means no day is chosen, which runSaveChecks refuses. OldText gets the key form of the
// word because afterCheck compares in that form.
void frmLoanPayment_Cre::ShowColnDayName() {
  if (!hasCollectionDay(loanType_)) return;
  if (gathDay_ >= 0 && gathDay_ <= 7) txt_[ColnDayBox]->setText(weekdayWord(gathDay_));
  txt_[ColnDayBox]->setOldText(clsUtility::KeyText(txt_[ColnDayBox]->text()));
}

// Does not move the maturity date; callers that may already have a number of dues call SetMatureOn
// afterwards.
void frmLoanPayment_Cre::SetDueStartsOn() {
  const core::DayNumber loanDate = dayOf(DateBox);
  if (loanDate <= 0) return;
  txt_[DueStartsBox]->setText(clsUtility::DateToText(dueStartsOn(loanDate, loanType_, gathDay_, interval_)));
}

// Counts from the text of Due Starts On, so that box must be up to date first. When no maturity
// can be worked out, the earlier one stays in the box.
void frmLoanPayment_Cre::SetMatureOn() {
  const core::DayNumber starts = dayOf(DueStartsBox);
  if (starts <= 0) return;
  if (const auto mature = matureOn(starts, loanType_, gathDay_, txt_[TotDuesBox]->text()))
    txt_[MatureBox]->setText(clsUtility::DateToText(*mature));
}

// Counterpart of SetTotalDues: here the number of dues is given and the amount follows. Setting
// OldText as well keeps the filled box from looking like an edit, which would recalculate the
// number of dues in turn. Without a result the text stays but OldText is emptied, so a remaining
// amount counts as not yet accepted.
void frmLoanPayment_Cre::SetDueAmount() {
  if (const auto due = dueAmountText(txt_[TotalBox]->text(), txt_[TotDuesBox]->text())) {
    txt_[DueAmtBox]->setText(*due);
    txt_[DueAmtBox]->setOldText(*due);
  } else {
    txt_[DueAmtBox]->setOldText(QString());
  }
}

// Works the other way round from SetDueAmount: the amount of one due is given and the number of
// dues follows, under the same OldText rule.
void frmLoanPayment_Cre::SetTotalDues() {
  if (const auto dues = totalDuesText(txt_[TotalBox]->text(), txt_[DueAmtBox]->text())) {
    txt_[TotDuesBox]->setText(*dues);
    txt_[TotDuesBox]->setOldText(*dues);
  } else {
    txt_[TotDuesBox]->setOldText(QString());
  }
}

// When no step is possible the start date stays as it is, and the maturity date is worked out
// again just for Up with loan type 0.
void frmLoanPayment_Cre::stepDueStart(bool up) {
  if (const auto stepped = steppedDueStart(dayOf(DueStartsBox), loanType_, up, dayOf(DateBox)))
    txt_[DueStartsBox]->setText(clsUtility::DateToText(*stepped));
  else if (!up || loanType_ != 0)
    return;
  SetMatureOn();
}

// F8 shows the history of the party whose key showParty left in the Party ID box's Tag; with no
// party chosen the key is swallowed and nothing opens.
void frmLoanPayment_Cre::onScreenKey(int& keyCode, int shift) {
  if (keyCode == F8) {
    keyCode = 0;
    const int partySno = txt_[PartyIdBox]->Tag().toInt();
    if (partySno != 0) ShowPartyHistory(partySno, gCompany->lDo());
    return;
  }
  screenKeyDown(this, keyCode, shift);
}

// The order of the tests decides who gets a key: Alt+C first, then an open list, then opening a
// list, and last the arrows of Due Starts On. A keyCode set to 0 marks the key as used.
void frmLoanPayment_Cre::onKeyDown(int index, int& keyCode, int shift) {
  try {
    // Backspace at the start of a box is taken as going back. The flag lets the next
    // handleValidate pass without checks, so an empty or wrong box does not hold the user.
    if (keyCode == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) skipNextCheck_ = true;
    if (keyCode == AltC && shift == vorn::AltMask) {
      if (index == PartyNameBox || index == AreaBox || index == AgentBox) {
        keyCode = 0;
        sel_->hide();
        if (index == PartyNameBox) OpenPartyEntry();
        else if (index == AreaBox) OpenAreaEntry();
        else OpenLedgerEntry(AgentGroup);
      }
      return;
    }
    if (isListBox(index)) {
      // An open list takes the key, and nothing further down runs for it.
      if (sel_->isVisible()) {
        sel_->PassKey(keyCode);
        return;
      }
      if (opensPickList(keyCode, shift, txt_[index]->text())) {
        showList(index);
        keyCode = 0;
        if (index == PartyNameBox) lbMsg_->setText(PartyHint);
        if (index == AgentBox) lbMsg_->setText(AgentHint);
      }
      return;
    }
    if (index == DueStartsBox && (keyCode == vorn::KeyCode::Up || keyCode == vorn::KeyCode::Down)) {
      stepDueStart(keyCode == vorn::KeyCode::Up);
      keyCode = 0;
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Txt_KeyDown"));
  }
}

// Also fills listRows_, from which FillParty later reads the party's key. An index that matches
// none of the named boxes falls through to the agent list.
void frmLoanPayment_Cre::showList(int index) {
  const LoanPick pick = index == PartyNameBox ? LoanPick::Party
                        : index == AreaBox    ? LoanPick::Area
                        : index == ColnDayBox ? LoanPick::WeekDays
                        : index == PaidByBox  ? LoanPick::PaidBy
                                              : LoanPick::Agent;
  sel_->setPickMode(index == AgentBox);
  showPickList(*sel_, *txt_[index], pick, false, listRows_);
}

void frmLoanPayment_Cre::onGotFocus(int index) {
  // A master screen opened with Alt+C leaves the new record's name here. The list reopens on that
  // name so the user can choose it, and the globals are cleared so that the next visit to a box
  // does not repeat this.
  if ((index == PartyNameBox || index == AreaBox || index == AgentBox) && !gNewMasterName.isEmpty()) {
    // The text first: the reopened list finds its row from the box's text.
    txt_[index]->setText(gNewMasterName);
    showList(index);
    gNewMasterName.clear();
    gNewMasterSno = 0;
  } else if (index == PrintNameBox) {
    if (txt_[PrintNameBox]->text().trimmed().isEmpty()) txt_[PrintNameBox]->setText(txt_[PartyNameBox]->text());
    if (gGenSetup->PrintGraphic()) {
      txt_[PrintNameBox]->setInputLanguage(1);
      QFont regional = txt_[PrintNameBox]->font();
      regional.setFamily(gGenSetup->RegionalFont());
      txt_[PrintNameBox]->setFont(regional);
    }
  } else if (index == LoanTypeBox) {
    lbMsg_->setText(LoanTypeHint);
  } else if (index == DueStartsBox) {
    lbMsg_->setText(DueStartHint);
  }
}

// The reset drops the chosen row, which FillParty and afterCheck read from the list. Validation
// therefore has to come before the focus is lost.
void frmLoanPayment_Cre::onLostFocus(int) {
  lbMsg_->clear();
  if (sel_->isVisible()) {
    sel_->hide();
    sel_->Reset();
  }
}

// Refusal by either step keeps the focus in the box through cancel. An exception is logged and
// does not itself hold the focus.
void frmLoanPayment_Cre::handleValidate(int index, bool& cancel) {
  if (skipNextCheck_) {
    skipNextCheck_ = false;
    return;
  }
  try {
    if (!CheckValid(index)) {
      cancel = true;
      return;
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Txt_Validate"));
  }
  try {
    afterCheck(index, cancel);
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Txt_Validate"));
  }
}

// Runs after CheckValid has passed the text. Each case first compares with OldText, so walking
// through unchanged boxes recalculates nothing and keeps values the user set elsewhere. Boxes with
// a list compare the key form of the text, and the date its day number.
void frmLoanPayment_Cre::afterCheck(int index, bool& cancel) {
  vorn::Txt& box = *txt_[index];
  const QString key = clsUtility::KeyText(box.text());
  switch (index) {
    case DateBox: {
      const QString day = QString::number(dayOf(DateBox));
      if (day == box.OldText()) return;
      box.setOldText(day);
      SetDueStartsOn();
      SetMatureOn();
      ShowSerialNo();
      return;
    }
    case AreaBox: {
      if (key == box.OldText()) return;
      // Column 1 is the area's key. If it is empty the text was not chosen from the list, and the
      // focus stays.
      const QString area = sel_->ColValue(1);
      if (area.isEmpty()) {
        cancel = true;
        return;
      }
      box.setTag(area);
      box.setOldText(key);
      // The area brings its own collection day, which replaces the earlier one and shifts both due
      // dates.
      gathDay_ = sel_->ColValue(2).toInt();
      ShowColnDayName();
      SetDueStartsOn();
      SetMatureOn();
      return;
    }
    case ColnDayBox: {
      if (key == box.OldText()) return;
      const QString day = sel_->ColValue(1);
      box.setTag(day);
      box.setOldText(key);
      // With no row chosen the text converts to 0, the value that stands for no day.
      gathDay_ = day.toInt();
      SetDueStartsOn();
      SetMatureOn();
      return;
    }
    case PaidByBox:
    case AgentBox: {
      if (key == box.OldText()) return;
      const QString ledger = sel_->ColValue(1);
      if (ledger.isEmpty()) {
        cancel = true;
        return;
      }
      box.setTag(ledger);
      box.setOldText(key);
      return;
    }
    case PrincipalBox:
    case InterestBox:
      if (box.text() == box.OldText()) return;
      box.setOldText(box.text());
      // Net Payable and the due amount both read the total, so the total is filled first. The
      // number of dues is held and the amount of each due changes with the loan.
      txt_[TotalBox]->setText(totalLoanText(txt_[PrincipalBox]->text(), txt_[InterestBox]->text()));
      txt_[NetBox]->setText(netPayableText(opening(), txt_[PrincipalBox]->text(), txt_[TotalBox]->text(),
                                          txt_[ChargeBox]->text()));
      SetDueAmount();
      return;
    case ChargeBox:
      if (box.text() == box.OldText()) return;
      // What was paid before the books began cannot be more than the whole loan. The box is
      // emptied and keeps the focus.
      if (opening() && openingPaidExceedsTotal(txt_[TotalBox]->text(), box.text())) {
        clsUtility::ShowMessage(QStringLiteral("Invalid Amount.."), 1);
        box.clear();
        cancel = true;
        return;
      }
      txt_[NetBox]->setText(netPayableText(opening(), txt_[PrincipalBox]->text(), txt_[TotalBox]->text(), box.text()));
      box.setOldText(box.text());
      return;
    case TotDuesBox:
      if (box.text() == box.OldText()) return;
      box.setOldText(box.text());
      SetDueAmount();
      SetMatureOn();
      return;
    case DueAmtBox:
      if (box.text() == box.OldText()) return;
      box.setOldText(box.text());
      SetTotalDues();
      SetMatureOn();
      return;
    default:
      return;
  }
}

// Returns whether the box may be left. Most refusals are collected as text and shown once at the
// end, while the cases that return directly skip that message. It runs on leaving a box and again
// from runSaveChecks, so a repeat on an accepted value must do no harm.
bool frmLoanPayment_Cre::CheckValid(int index) {
  vorn::Txt& box = *txt_[index];
  QString refusal;
  switch (index) {
    case SerialBox:
      // A series numbered None hides the box and gives the number itself.
      if (box.isHidden()) return true;
      refusal = emptyBoxRefusal(index, box.text());
      if (refusal.isEmpty()) refusal = serialRefusal(box.text());
      break;
    case DateBox:
      return ValidateEntryDate(box.text(), opening(), alterSno_ != 0);
    case PartyIdBox:
      // An unchanged ID is not read again, which keeps a print name edited since. A refused ID
      // gives way to the last accepted one.
      if (clsUtility::KeyText(box.text()) == box.OldText() || FillParty(PartyIdBox)) return true;
      box.setText(box.OldText());
      return false;
    case PartyNameBox:
      if (clsUtility::IsBlank(txt_[PrintNameBox]->text())) txt_[PrintNameBox]->setText(box.text());
      refusal = emptyBoxRefusal(index, box.text());
      if (refusal.isEmpty()) return clsUtility::KeyText(box.text()) == box.OldText() || FillParty(PartyNameBox);
      break;
    case PrintNameBox:
      if (!clsUtility::KeyText(box.text()).isEmpty()) return true;
      // Puts the party's name in the empty box but still refuses once, so the user sees the
      // proposal before moving on.
      box.setText(txt_[PartyNameBox]->text());
      return false;
    case AreaBox:
    case PaidByBox:
      refusal = emptyBoxRefusal(index, box.text());
      break;
    case PrincipalBox:
      if (amountOf(box.text()).isZero()) refusal = QStringLiteral("Empty Loan Amount..");
      break;
    case DueAmtBox:
      refusal = dueAmountRefusal(txt_[PrincipalBox]->text(), txt_[InterestBox]->text(), box.text());
      break;
    default:
      return true;
  }
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

// Stops at the first box that fails and puts the focus there. SaveData is reached when the whole
// list has passed.
void frmLoanPayment_Cre::runSaveChecks() {
  try {
    for (int check : SaveCheckOrder) {
      // ColnDayCheck is a marker in the order, not a box to hand to CheckValid; it tests gathDay_
      // itself and applies to loan types with a collection day.
      if (check == ColnDayCheck) {
        if (hasCollectionDay(loanType_) && gathDay_ == 0) {
          clsUtility::ShowMessage(QStringLiteral("Invalid Coln Day.."), 1);
          txt_[ColnDayBox]->setFocus();
          return;
        }
        continue;
      }
      bool passed = true;
      // CheckValid lets this box pass, so it can be left empty and filled from the due amount. The
      // number is demanded here, before saving.
      if (check == TotDuesBox) {
        const QString refusal = totalDuesRefusal(txt_[TotDuesBox]->text());
        if (!refusal.isEmpty()) clsUtility::ShowMessage(refusal, 1);
        passed = refusal.isEmpty();
      } else {
        passed = CheckValid(check);
      }
      if (!passed) {
        txt_[check]->setFocus();
        return;
      }
    }
    SaveData();
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Cmd_GotFocus"));
  }
}

// Finds the party's key by ID within the current branch, or from the chosen list row, and then
// loads the party. An empty ID is accepted and just removes the photo. False leaves the boxes for
// CheckValid to deal with.
bool frmLoanPayment_Cre::FillParty(int index) {
  clsPartyMaster party;
  int partySno = 0;
  if (index == PartyIdBox) {
    if (txt_[PartyIdBox]->text().trimmed().isEmpty()) {
      ShowPhoto(QString());
      return true;
    }
    partySno = party.GetPartySno(gCnnStr, clsUtility::KeyText(txt_[PartyIdBox]->text()),
                                 PartyFindUsingEnum::ePartyId, gBranch->BranchSno());
    if (partySno == 0) {
      clsUtility::ShowMessage(QStringLiteral("Invalid Party ID.."), 1);
      return false;
    }
  } else {
    // A name typed without a chosen row of the party list names no party.
    const int row = sel_->currentRow();
    if (sel_->ColValue(1).isEmpty() || !listRows_ || row < 0) return false;
    // The list's row number is used directly in listRows_, so both must hold the same rows in the
    // same order.
    partySno = listRows_->cell(row, listRows_->fieldIndex(QStringLiteral("Party_Sno"))).toInt();
  }
  // Found by ID or by name, the party is read whole, so both ways show the same fields.
  setMousePointer(99);
  const bool found = party.Load(gCnnStr, partySno);
  setMousePointer(0);
  if (!found) return false;
  showParty(party);
  return true;
}

// Sets text, accepted value and key together, so later checks see the filled boxes as unchanged.
// The Party ID box's Tag holds the party's key and the Party Name box's Tag the ledger's key;
// SaveData needs both and they must not be mixed up.
void frmLoanPayment_Cre::showParty(clsPartyMaster& party) {
  const auto fill = [&](int index, const QString& text, const QString& accepted, const QString& tag) {
    txt_[index]->setText(text);
    txt_[index]->setOldText(accepted);
    txt_[index]->setTag(tag);
  };
  const auto ledger = party.Ledger();
  fill(PartyIdBox, party.ID(), party.mID(), QString::number(party.Sno()));
  fill(PartyNameBox, ledger->LedName(), ledger->LedMName(), QString::number(ledger->LedSno()));
  txt_[PrintNameBox]->setText(ledger->LedPrintName());
  // Kept so that SaveData can hand the ledger's opening balance back unchanged when the loan is
  // not an opening one.
  opnBalance_ = ledger->OpnBalance();
  // A party ledger without a contact entry leaves the address, area and mobile empty.
  const auto contact = ledger->Contacts()->Item(1);
  txt_[AddressBox]->setText(contact ? contact->Address1() : QString());
  txt_[Address2Box]->setText(contact ? contact->Address2() : QString());
  txt_[Address3Box]->setText(contact ? contact->Address3() : QString());
  const QString areaName = contact ? contact->Area()->AreaName() : QString();
  fill(AreaBox, areaName, clsUtility::KeyText(areaName), contact ? QString::number(contact->Area()->AreaSno()) : QString());
  txt_[MobileBox]->setText(contact ? contact->Mobile() : QString());
  txt_[GuarantorBox]->setText(party.Guarantor());
  txt_[GroupBox]->setText(party.Group()->Name());
  ShowPhoto(party.ImageFile());
}

// With no file name, or a picture that cannot be read, the label is cleared and hidden, so the
// previous party's photo does not remain beside the new one.
void frmLoanPayment_Cre::ShowPhoto(const QString& fileName) {
  const QString path = PartyPhotoPath(gLoanSetup->ImagePath(), fileName);
  QImageReader reader(path);
  const QImage image = path.isEmpty() ? QImage() : reader.read();
  if (image.isNull()) {
    imgParty_->clear();
    imgParty_->hide();
    return;
  }
  imgParty_->setPixmap(QPixmap::fromImage(image));
  imgParty_->show();
}

// Loan type and collection day stay for the next loan, as do the boxes outside this range, such as
// the date. Tag and OldText must go with the text: a leftover OldText would make the same party
// typed again look unchanged, and it would not be loaded.
void frmLoanPayment_Cre::ClearLoanFields() {
  for (int i = PartyIdBox; i <= DueAmtBox; ++i) {
    if (i == LoanTypeBox || i == ColnDayBox) continue;
    txt_[i]->clear();
    txt_[i]->setTag(QString());
    txt_[i]->setOldText(QString());
  }
  ShowPhoto(QString());
}

// Fills the screen from the stored loan. If the loan is missing or a read fails, the screen closes
// and alterSno_ becomes 0, which Form_Load takes as the sign to stop.
void frmLoanPayment_Cre::LoadData() {
  setMousePointer(99);
  try {
    clsLoanLedger loan;
    loan.Load(gCnnStr, alterSno_);
    if (loan.Sno() == 0) {
      setMousePointer(0);
      clsUtility::ShowMessage(QStringLiteral("No Loan Found.."), 1);
      alterSno_ = 0;
      closeScreen(this);
      return;
    }
    // Handed back to the loan in SaveData, together with the voucher key read further down.
    loadedVersions_ = loan.RowVersions();
    seriesSno_ = loan.SeriesSno();
    txt_[SerialBox]->setText(loan.SerialNo());
    txt_[DateBox]->setText(clsUtility::DateToText(loan.LoanDate()));
    txt_[DateBox]->setOldText(QString::number(loan.LoanDate()));
    loaded_ = {loan.SerialNo(), loan.SeriesSno(), loan.LoanDate()};
    loanType_ = static_cast<int>(loan.LoanType());
    entryType_ = static_cast<int>(loan.EntryType());
    txt_[RemarksBox]->setText(loan.Remarks());
    const auto& party = loan.Party();
    txt_[LoanTypeBox]->setText(loanTypeWord(loanType_));
    txt_[LoanTypeBox]->setOldText(loanTypeWord(loanType_));
    txt_[ColnDayBox]->setEnabled(hasCollectionDay(loanType_));
    gathDay_ = loan.ColnDay();
    ShowColnDayName();
    // SaveData takes amounts and the number of dues from OldText, so each value goes in as
    // accepted too; a box the user never visits is then stored as it was loaded.
    const auto fill = [&](int index, const QString& text) {
      txt_[index]->setText(text);
      txt_[index]->setOldText(text);
    };
    fill(PrincipalBox, loan.LoanAmt().toText2());
    fill(InterestBox, loan.IntAmt().toText2());
    fill(TotalBox, loan.TotalLoan().toText2());
    fill(ChargeBox, (opening() ? loan.RcvdAmt() : loan.DocCharge()).toText2());
    fill(TotDuesBox, QString::number(loan.TotalDues()));
    fill(DueAmtBox, loan.DueAmt().toText2());
    fill(DueStartsBox, clsUtility::DateToText(loan.DueStartsOn()));
    txt_[MatureBox]->setText(clsUtility::DateToText(loan.DueMatureOn()));
    vchSno_ = loan.VchSno();
    txt_[NetBox]->setText(loan.NetPayable().toText2());
    const auto paidBy = loan.PaidBy();
    txt_[PaidByBox]->setText(paidBy->LedName());
    txt_[PaidByBox]->setOldText(clsUtility::KeyText(paidBy->LedName()));
    txt_[PaidByBox]->setTag(QString::number(paidBy->LedSno()));
    txt_[AgentBox]->setText(loan.AgentName());
    txt_[AgentBox]->setOldText(clsUtility::KeyText(loan.AgentName()));
    txt_[AgentBox]->setTag(QString::number(loan.AgentSno()));
    showParty(*party);
    if (!loan.RcptAmt().isZero()) {
      // Receipts stand on this borrower's ledger: the loan cannot move to another borrower.
      for (int i : {PartyIdBox, PartyNameBox}) {
        txt_[i]->setEnabled(false);
        txt_[i]->setTabStop(false);
      }
    }
    ShowSerialNo();
  } catch (const std::exception& error) {
    // A loan that could not be read whole is not left open for alteration.
    logError(error, QStringLiteral("LoadData"));
    alterSno_ = 0;
    closeScreen(this);
  }
  setMousePointer(0);
}

// The loan takes the number its voucher received, which another desk's loan may have taken
// from the box meanwhile. A failed read leaves the loan stored as it is.
void frmLoanPayment_Cre::tellStoredSerial(int loanSno) {
  // With the serial box hidden there is normally nothing to tell. When the answer to the commit
  // was lost, the stored loan is looked up all the same.
  if (!txt_[SerialBox]->isVisible() && !db::lastCommitAnswerLost()) return;
  clsLoanLedger stored;
  try {
    stored.Load(gCnnStr, loanSno);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), false);
    tellStoredNumber(QStringLiteral("Serial No"), txt_[SerialBox]->text(), QString());
    return;
  }
  if (stored.Sno() == loanSno) tellStoredNumber(QStringLiteral("Serial No"), txt_[SerialBox]->text(), stored.SerialNo());
}

// Builds the loan from the boxes after the user confirms; declining returns to Due Starts On. It
// relies on runSaveChecks having passed.
void frmLoanPayment_Cre::SaveData() {
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[DueStartsBox]->setFocus();
    return;
  }
  try {
    clsLoanLedger loan;
    loan.setSeriesSno(seriesSno_);
    loan.setSerialNo(txt_[SerialBox]->text());
    loan.setLoanDate(dayOf(DateBox));
    loan.setEntryType(static_cast<EntryTypeEnum>(entryType_));
    loan.setRemarks(txt_[RemarksBox]->text());
    loan.setLoanType(static_cast<LoanTypeEnum>(loanType_));
    loan.setColnDay(gathDay_);
    // Typed amounts come from OldText, the value last accepted, while the total and net, which the
    // screen works out, come from the text.
    loan.setLoanAmt(amountOf(txt_[PrincipalBox]->OldText()));
    loan.setIntAmt(amountOf(txt_[InterestBox]->OldText()));
    loan.setTotalLoan(amountOf(txt_[TotalBox]->text()));
    if (opening())
      loan.setRcvdAmt(amountOf(txt_[ChargeBox]->OldText()));
    else
      loan.setDocCharge(amountOf(txt_[ChargeBox]->OldText()));
    // The count travels as a 16-bit number, which holds at most 32767.
    loan.setTotalDues(static_cast<qint16>(countOf(txt_[TotDuesBox]->OldText())));
    loan.setDueAmt(amountOf(txt_[DueAmtBox]->OldText()));
    loan.setDueStartsOn(dayOf(DueStartsBox));
    loan.setDueMatureOn(dayOf(MatureBox));
    loan.setAgentSno(txt_[AgentBox]->isVisible() ? txt_[AgentBox]->Tag().toInt() : 0);
    loan.setVchSno(vchSno_);
    loan.setRowVersions(loadedVersions_);
    loan.setUserSno(gUserSno);
    loan.IntLedger()->setLedSno(gLoanSetup->InterestLedgerSno());
    loan.IntLedger()->setLedName(gLoanSetup->InterestLedgerName());
    loan.DocLedger()->setLedSno(gLoanSetup->DocChgLedgerSno());
    loan.DocLedger()->setLedName(gLoanSetup->DocChgLedgerName());
    loan.setNetPayable(amountOf(txt_[NetBox]->text()));
    loan.PaidBy()->setLedName(txt_[PaidByBox]->text());
    loan.PaidBy()->setLedSno(txt_[PaidByBox]->Tag().toInt());
    loan.Party()->setSno(txt_[PartyIdBox]->Tag().toInt());
    const auto ledger = loan.Party()->Ledger();
    ledger->setLedSno(txt_[PartyNameBox]->Tag().toInt());
    ledger->setLedName(txt_[PartyNameBox]->text());
    // An opening loan puts its remaining balance on the party's ledger with the sign reversed: a
    // balance of 5000 is stored as -5000. Otherwise the balance loaded with the party goes back as
    // it was.
    ledger->setOpnBalance(opening() ? -amountOf(txt_[NetBox]->text()) : opnBalance_);

    setMousePointer(99);
    // What the entry shows once the loan is stored (its serial, the next one) is read behind its
    // COMMIT, in the save's own flight: the stored loan by the key the save takes.
    db::ReadsAhead reads;
    // An altered loan closes the screen after saving, so these reads are queued for a new loan
    // alone. Its key does not exist yet, and db::StoredKey stands in its place.
    if (alterSno_ == 0) {
      EntrySeries::readShowAhead(reads, seriesSno_, dayOf(DateBox));
      clsLoanLedger::readLoadAhead(reads, gCnnStr, db::StoredKey);
    }
    int saved = 0;
    QString refusal;
    try {
      // Save gives the loan's key, or 0 when it was refused. That refusal and a LoanObjectError
      // end in the same message, and the boxes keep what was typed.
      saved = loan.Save(gCnnStr, alterSno_);
      if (saved == 0) refusal = loan.SQLError();
    } catch (const LoanObjectError& error) {
      refusal = QString::fromUtf8(error.what());
    }
    setMousePointer(0);
    if (saved == 0) {
      clsUtility::ShowMessage(refusal, 1);
      return;
    }
    // An alteration may move the loan to a later day: that day is an entry's as well.
    gCompany->noteEntryDate(dayOf(DateBox));
    if (alterSno_ != 0) {
      gReloadLists = true;
      closeScreen(this);
      return;
    }
    // Must come before ClearLoanFields, because it compares the stored number with the one still
    // in the serial box.
    tellStoredSerial(saved);
    // ShowLoanType reads this back when the next new loan screen opens.
    if (!clsSettings::SaveValue(product::name(), Section, QStringLiteral("LastLoanType"), loanType_))
      clsUtility::ShowMessage(QStringLiteral("Can't Save Registry.."), 1);
    vorn::forgetTypedWork(this);
    ClearLoanFields();
    // Asks the series again, as the number just shown now belongs to the stored loan.
    ShowSerialNo();
    if (txt_[SerialBox]->isVisible() && !txt_[SerialBox]->Locked())
      txt_[SerialBox]->setFocus();
    else
      txt_[PartyIdBox]->setFocus();
  } catch (const std::exception& error) {
    setMousePointer(0);
    logError(error, QStringLiteral("SaveData"));
  }
}
