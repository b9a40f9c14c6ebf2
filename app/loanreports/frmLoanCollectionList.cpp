/*
 * Gathers the options for the loan collection list and loads it into the grid. The boxes feed the
 * selection fields as the user picks or leaves them, and LoadReport checks these, picks a layout
 * and calls LoadData. There the read filters by loan type, day, area, party, group and agent,
 * while layCollectionList gets the status and row filter through the selection. With a row filter
 * set before the first show, the list loads at once; otherwise the option frame opens and waits
 * for Load.
 */
#include "frmLoanCollectionList.h"
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "report_branch.h"
#include "Sel.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "report_pick_lists.h"
#include "twips_geometry.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace loanreports;

namespace {
constexpr int PhotoCol = 10;
// Compared with the whole shift value, so Ctrl together with another shift key does not count as
// Ctrl.
constexpr int CtrlHeld = 2;
constexpr int AltHeld = 4;
constexpr int LeftButton = 1;
// The position of a word is the loan type itself: "Weekly" is 2 and "Bi Weekly" 4. onWordClick
// tests these numbers, so reordering the words would change what is read.
const QStringList LoanTypeWords = {QStringLiteral("All"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                                   QStringLiteral("Monthly"), QStringLiteral("Bi Weekly")};
// Here too the position is the value, kept in state_: "Live" is 1 and "Closed" is 4.
const QStringList StatusWords = {QStringLiteral("All"), QStringLiteral("Live"), QStringLiteral("Terminate"),
                                 QStringLiteral("Nippu"), QStringLiteral("Closed")};
}  // namespace

frmLoanCollectionList::frmLoanCollectionList()
    : ReportListScreen(QStringLiteral("frmLoanCollectionList"), QStringLiteral("    Loan Collection List"), PhotoCol) {
  // The date boxes are a little wider than the design's so that a whole date shows.
  addBox(QStringLiteral("Date &From"), 1275, 390, 1200);
  // The addBox calls follow the order of enum Box, through which box() is asked for each one; a
  // new box needs its place in both.
  addBox(QStringLiteral("To"), 3090, 390, 1200, nullptr, 2730);
  addBox(QStringLiteral("Loan &Type"), 1275, 712, 1080);
  // The day box has a frame of its own so that hiding the frame hides the box and its caption
  // together.
  frColnDay_ = new QFrame(frOption_);
  vorn::setGeometryTwips(frColnDay_, 2700, 712, 1590, 270);
  addBox(QStringLiteral("&Day"), 510, 0, 1065, frColnDay_, 0);
  frColnDay_->hide();
  addBox(QStringLiteral("&Status"), 1275, 1020, 1080);
  addBox(QStringLiteral("&Area"), 1275, 1335, 3000);
  addBox(QStringLiteral("Part&y"), 1275, 1650, 3000);
  addBox(QStringLiteral("&Group"), 1275, 1965, 3000);
  addBox(QStringLiteral("Age&nt"), 1275, 2280, 3000);
  for (int index : {FromBox, ToBox}) {
    box(index)->settexttype(vorn::Txt::Date);
    box(index)->setdatebound(true);
  }
  box(LoanTypeBox)->settexttype(vorn::Txt::Choice);
  // The choice box takes its words as one string parted by asterisks, so no word may contain one.
  box(LoanTypeBox)->setyesnotxt(LoanTypeWords.join(u'*'));
  box(StatusBox)->settexttype(vorn::Txt::Choice);
  box(StatusBox)->setyesnotxt(StatusWords.join(u'*'));
  for (int index : {FromBox, ToBox, LoanTypeBox, DayBox, StatusBox}) box(index)->setAlignment(Qt::AlignCenter);
  for (int index : {DayBox, AreaBox, PartyBox, GroupBox, AgentBox}) box(index)->setMaxLength(50);
  // Names in any script, as their columns hold them.
  for (int index : {AreaBox, PartyBox, GroupBox, AgentBox}) box(index)->setColumnHoldsLetters(true);
  box(FromBox)->setFirstText(true);
  // LoadData casts a button's position to CollectionOrder, so these words must keep the order of
  // that enum; "Areawise", for one, is 3.
  addOrders({QStringLiteral("Datewise"), QStringLiteral("Namewise"), QStringLiteral("PartyIDwise"),
             QStringLiteral("Areawise"), QStringLiteral("Groupwise")},
            0, 4395, 300, 1680, 1965);
  placeLoadButton(4695, 2430);
  // Runs after the last addBox, since a box added later would not be connected.
  for (vorn::Txt* txt : txt_) {
    connect(txt, &vorn::Txt::TxtClick, this, [this](int i) { onWordClick(i); });
    connect(txt, &vorn::Txt::TxtKeyDown, this, [this](int i, int& code, int shift) { onBoxKeyDown(i, code, shift); });
    connect(txt, &vorn::Txt::EntryDone, this, [this](int i, bool& valid) { onBoxDone(i, valid); });
  }
  connect(msf_, &vorn::Msf::MsfMouseDown, this, [this](int buttonPressed, int shift, int, int) {
    if (buttonPressed != LeftButton) return;
    // Fixes the columns up to and including the clicked one: a click in column 3 fixes four, 0 to
    // 3.
    if (shift == CtrlHeld) msf_->setFixedCols(msf_->Col() + 1);
    if (shift == AltHeld) msf_->setFixedCols(0);
  });
}

QWidget* frmLoanCollectionList::firstOptionBox() const { return box(FromBox); }
QWidget* frmLoanCollectionList::partyBox() const { return box(PartyBox); }

void frmLoanCollectionList::showEvent(QShowEvent* event) {
  ReportListScreen::showEvent(event);
  if (loaded_) return;
  // Set before FormLoad so that a show event arriving during the load, or after a failed one, does
  // not start it again.
  loaded_ = true;
  try {
    FormLoad();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_Load"), true);
  }
}

void frmLoanCollectionList::FormLoad() {
  SetDefaults();
  rememberedRow_ = 1;
  msf_->setToolTip(QStringLiteral("To Set Fixed Column : \"Ctrl + Left Click\", To Clear Fixed Column : \"Alt + Left Click \""));
  // A row filter means the caller has already chosen the loans, so the option button goes and the
  // list is read without asking.
  if (!filterStr_.isEmpty()) {
    cmd_[OptionButton]->hide();
    LoadReport();
    focusGrid();
  } else {
    frOption_->show();
    frOption_->raise();
    box(FromBox)->setFocus();
  }
}

void frmLoanCollectionList::takeNewPeriod() {
  // Before the first show there is nothing to renew; FormLoad will set the dates then.
  if (!loaded_) return;
  // Zero marks a date as unset; without this SetDefaults would keep the old period.
  fromDt_ = toDt_ = 0;
  SetDefaults();
  // A list on the screen is read again for the new dates; the options wait for Load.
  if (!frOption_->isVisible()) LoadReport();
}

void frmLoanCollectionList::SetDefaults() {
  for (int index : {FromBox, ToBox}) boundByWorkingPeriod(*box(index));
  asOn_ = gCompany->lDo();
  // Only an unset date is filled in, so a period given by the caller survives. asOn_ above has no
  // such test and is the company's day after each call.
  if (fromDt_ == 0) fromDt_ = clsUtility::PeriodStart(asOn_);
  box(FromBox)->setText(clsUtility::DateToText(fromDt_, 0));
  if (toDt_ == 0) toDt_ = clsUtility::PeriodEnd(asOn_);
  box(ToBox)->setText(clsUtility::DateToText(toDt_, 0));
  // The range test guards the index, as setLoanType accepts any number.
  if (loanType_ >= 0 && loanType_ < LoanTypeWords.size()) box(LoanTypeBox)->setText(LoanTypeWords[loanType_]);
  lbDate_->setText(QStringLiteral("From  : ") + box(FromBox)->text() + QStringLiteral("   To  :  ") +
                   box(ToBox)->text());
}

void frmLoanCollectionList::onWordClick(int index) {
  const QString word = box(index)->text().trimmed();
  if (index == LoanTypeBox) {
    // A word not in the list gives -1, which is raised to 0, "All". An unknown status word below
    // leaves state_ as it was instead.
    loanType_ = std::max<int>(0, static_cast<int>(LoanTypeWords.indexOf(word)));
    const bool weekday = loanType_ == 2 || loanType_ == 4;
    frColnDay_->setVisible(weekday);
    // Daily and monthly loans have no collection weekday, so a day picked earlier must not go on
    // filtering from its hidden box.
    if (loanType_ == 1 || loanType_ == 3) {
      // The remembered entry goes with the text, so the same weekday picked again counts.
      box(DayBox)->clear();
      box(DayBox)->setOldText(QString());
      gathDay_ = 0;
    }
  } else if (index == StatusBox) {
    const int state = static_cast<int>(StatusWords.indexOf(box(index)->text()));
    if (state >= 0) state_ = state;
  }
}

void frmLoanCollectionList::onBoxKeyDown(int index, int& keyCode, int shift) {
  // DayBox comes before AreaBox in the enum but has a pick list, so it needs its own test. The
  // boxes left here, dates, loan type and status, only pass their keys to an open list.
  if (index != DayBox && index < AreaBox) {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    return;
  }
  pickBoxKey(keyCode, shift, [this, index] { showList(index); });
}

void frmLoanCollectionList::showList(int index) {
  const ReportPick pick = index == DayBox     ? ReportPick::WeekDays
                          : index == AreaBox  ? ReportPick::Area
                          : index == PartyBox ? ReportPick::Party
                          : index == GroupBox ? ReportPick::Group
                                              : ReportPick::Agent;
  // Any index other than the four tested above falls to Agent, so this must be called for pick
  // boxes only.
  keepRows(showReportPick(*sel_, *box(index), ReportScreen::CollectionList, pick));
}

void frmLoanCollectionList::onBoxDone(int index, bool& valid) {
  vorn::Txt& txt = *box(index);
  switch (index) {
    case FromBox:
    case ToBox: {
      const core::DayNumber day = clsUtility::TextToDate(txt.text());
      // The old text holds the day number, not the date as typed, so the same day written another
      // way counts as unchanged.
      if (QString::number(day) == txt.OldText()) return;
      // Refuses a To date before From and leaves toDt_ alone. A From date moved past To is let
      // through here and caught by LoadReport.
      if (index == ToBox && day < fromDt_) {
        valid = false;
        return;
      }
      (index == FromBox ? fromDt_ : toDt_) = day;
      txt.setOldText(QString::number(day));
      return;
    }
    case DayBox:
      takePickEntry(txt, gathDay_);
      return;
    case AreaBox:
      takePickEntry(txt, areaSno_);
      return;
    case PartyBox:
      takePickEntry(txt, partySno_);
      return;
    case GroupBox:
      takePickEntry(txt, groupSno_);
      return;
    case AgentBox:
      takePickEntry(txt, agentSno_);
      return;
    default:
      return;
  }
}

void frmLoanCollectionList::LoadReport() {
  sel_->hide();
  // An emptied box must stop filtering even if its number is still held in the field.
  if (box(PartyBox)->text().trimmed().isEmpty()) partySno_ = 0;
  if (clsUtility::KeyText(box(DayBox)->text()).isEmpty()) gathDay_ = 0;
  // Stops before the grid is touched and returns the user to the To box. Equal dates pass, giving
  // a list of one day.
  if (fromDt_ > toDt_) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Period.."), 1);
    frOption_->show();
    frOption_->raise();
    box(ToBox)->setFocus();
    return;
  }
  // The layout depends on the day as well as the loan type, so it is chosen after gathDay_ has
  // been settled above.
  LoadData(collectionLayoutFor(loanType_, gathDay_));
  frOption_->hide();
}

void frmLoanCollectionList::LoadData(CollectionLayout layout) {
  vorn::LoadProgress progress(*this, msf_);
  clearCount();
  const bool daily = layout == CollectionLayout::Daily;
  setMousePointer(99);
  lbDate_->setText(QStringLiteral("From  : ") + box(FromBox)->text() + QStringLiteral("   To  :  ") +
                   box(ToBox)->text());
  setLoadedFor(collectionListPeriod(fromDt_, toDt_));
  try {
    msf_->setVisible(false);
    CollectionListSelection selection;
    selection.fromDt = fromDt_;
    selection.toDt = toDt_;
    selection.loanType = loanType_;
    selection.gathDay = gathDay_;
    selection.state = state_;
    selection.filterStr = filterStr_;
    // With no button checked, the selection keeps its own default order.
    for (int i = 0; i < static_cast<int>(opt_.size()); ++i)
      if (opt_[static_cast<std::size_t>(i)]->isChecked()) selection.order = static_cast<CollectionOrder>(i);
    clsColReport report;
    // Handed to layCollectionList, which can run the read itself and supply the function that
    // takes the records. It captures locals by reference, so it must not be kept beyond this call.
    const auto read = [&](const std::function<void(db::Recordset&)>& piece) {
      return report.ReadCollectionList(reportCnnStr(), fromDt_, toDt_, static_cast<std::uint8_t>(loanType_),
                                       static_cast<std::uint8_t>(daily ? 0 : gathDay_), areaSno_, partySno_,
                                       groupSno_, agentSno_, reportBranchSno(),
                                       collectionListOrderBy(selection.order), piece);
    };
    const std::optional<ReportGrid> rest = layCollectionList(*msf_, read, selection, layout);
    // An empty result means the read failed, and the reason is in report.SQLError().
    if (!rest) {
      LogError(report.SQLError(), objectName(), daily ? QStringLiteral("LoadDataDaily") : QStringLiteral("LoadData"),
               true);
      return;
    }
    // The name differs by loan type and by group or single company: type 2 in a single company
    // ends in "2False".
    finishReport(*rest, objectName() + QString::number(loanType_) +
                            (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False")));
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  setMousePointer(0);
}
