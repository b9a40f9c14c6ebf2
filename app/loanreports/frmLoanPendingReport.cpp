/*
 * Lets the user choose criteria on an options panel, then reads the pending loans into a grid or
 * writes them to a CSV file. The first showing sets defaults and opens the panel; Load takes over
 * the due range, hides the panel and fills the grid. Each box has a matching number in the object,
 * updated when a word is clicked or an entry is finished, and both the grid and the export query
 * from those numbers and not from the boxes. A change of working period resets the day and reads
 * again only if the panel is closed.
 */
#include "frmLoanPendingReport.h"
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
#include "key_codes.h"
#include "numeric_text.h"
#include "program_folder.h"
#include "report_pick_lists.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace loanreports;

namespace {
constexpr int PhotoCol = 30;
constexpr int KeyE = 'E';
constexpr int CtrlHeld = 2;
// The upper due limit when none is given. It lies just above 999, the largest plain number that
// fits the three characters of the due boxes.
constexpr int WholeRange = 1000;
// The position of a word is the loan type sent to the query, so the order matters: 2 and 4 are the
// two types that have a collection day.
const QStringList TypeWords = {QStringLiteral("All"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                               QStringLiteral("Monthly"), QStringLiteral("Bi Weekly")};
// Here too the position is the value sent to the query, stored in state_ by onWordClick.
const QStringList StatusWords = {QStringLiteral("All"), QStringLiteral("Live"), QStringLiteral("Terminate"),
                                 QStringLiteral("Nippu")};
}  // namespace

frmLoanPendingReport::frmLoanPendingReport()
    : ReportListScreen(QStringLiteral("frmLoanPendingReport"), QStringLiteral("    Loan Pending Report"), PhotoCol) {
  // The addBox calls follow the order of the Box enum, which starts at 0, because the boxes are
  // afterwards reached by enum value. That is why the day box is added between type and status,
  // although it lives in another frame.
  addBox(QStringLiteral("As O&n"), 1275, 300, 1320);
  addBox(QStringLiteral("Dues &From"), 1275, 615, 600);
  addBox(QStringLiteral("To"), 2295, 615, 600, nullptr, 1995);
  addBox(QStringLiteral("&Type"), 1275, 930, 1320);
  frColnDay_ = new QFrame(frOption_);
  vorn::setGeometryTwips(frColnDay_, 2655, 930, 1770, 270);
  addBox(QStringLiteral("Day"), 405, 0, 1320, frColnDay_, 0);
  // Hidden to agree with the starting type "All", which has no collection day; onWordClick shows
  // it when the type calls for it.
  frColnDay_->hide();
  addBox(QStringLiteral("&Status"), 1275, 1230, 1320);
  addBox(QStringLiteral("&Area"), 1275, 1530, 3120);
  addBox(QStringLiteral("Part&y"), 1275, 1845, 3120);
  addBox(QStringLiteral("&Group"), 1275, 2160, 3120);
  addBox(QStringLiteral("Agent"), 1275, 2460, 3120);
  box(AsOnBox)->settexttype(vorn::Txt::Date);
  box(AsOnBox)->setdatebound(true);
  box(AsOnBox)->setFirstText(true);
  for (int index : {DueFromBox, DueToBox}) box(index)->setMaxLength(3);
  box(TypeBox)->settexttype(vorn::Txt::Choice);
  box(TypeBox)->setyesnotxt(TypeWords.join(u'*'));
  box(StatusBox)->settexttype(vorn::Txt::Choice);
  box(StatusBox)->setyesnotxt(StatusWords.join(u'*'));
  for (int index : {AsOnBox, DueFromBox, DueToBox, TypeBox, DayBox, StatusBox})
    box(index)->setAlignment(Qt::AlignCenter);
  for (int index : {DayBox, AreaBox, PartyBox, GroupBox, AgentBox}) box(index)->setMaxLength(50);
  // Names in any script, as their columns hold them.
  for (int index : {AreaBox, PartyBox, GroupBox, AgentBox}) box(index)->setColumnHoldsLetters(true);
  // chosenOrder looks up these options by PendingOrder value, so the captions must stay in the
  // order of that enum.
  addOrders({QStringLiteral("Datewise"), QStringLiteral("Namewise"), QStringLiteral("PartyIDwise"),
             QStringLiteral("Areawise"), QStringLiteral("Duewise"), QStringLiteral("Groupwise")},
            static_cast<int>(PendingOrder::Areawise), 4470, 300, 1680, 2025);
  placeLoadButton(4800, 2460);
  for (vorn::Txt* txt : txt_) {
    connect(txt, &vorn::Txt::TxtClick, this, [this](int i) { onWordClick(i); });
    connect(txt, &vorn::Txt::TxtKeyDown, this, [this](int i, int& code, int shift) { onBoxKeyDown(i, code, shift); });
    connect(txt, &vorn::Txt::EntryDone, this, [this](int i, bool&) { onBoxDone(i); });
  }
}

QWidget* frmLoanPendingReport::firstOptionBox() const { return box(AsOnBox); }
QWidget* frmLoanPendingReport::partyBox() const { return box(PartyBox); }

void frmLoanPendingReport::showEvent(QShowEvent* event) {
  ReportListScreen::showEvent(event);
  // A widget is shown again each time it is reopened or restored, and the user's choices must
  // survive that, so the defaults are set once. The flag is raised before the work, so a failure
  // here is logged and not tried again at the next showing.
  if (loaded_) return;
  loaded_ = true;
  try {
    dueFrom_ = 0;
    dueTo_ = WholeRange;
    SetDefaults();
    rememberedRow_ = 1;
    frOption_->show();
    frOption_->raise();
    box(AsOnBox)->setFocus();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_Load"), true);
  }
}

void frmLoanPendingReport::takeNewPeriod() {
  // Before the first showing there is nothing to renew, since showEvent will set the day itself.
  if (!loaded_) return;
  SetAsOn();
  // A report on the screen is read again for the new day; the options wait for Load.
  if (!frOption_->isVisible()) LoadData();
}

void frmLoanPendingReport::SetAsOn() {
  vorn::Txt& asOnBox = *box(AsOnBox);
  boundByWorkingPeriod(asOnBox);
  asOn_ = gCompany->lDo();
  asOnBox.setText(clsUtility::DateToText(asOn_, 0));
  lbDate_->setText(QStringLiteral("As On  : ") + asOnBox.text());
  // Holds the day number as text, the form onBoxDone compares with, so leaving the box untouched
  // counts as no change.
  asOnBox.setOldText(QString::number(asOn_));
}

void frmLoanPendingReport::SetDefaults() {
  SetAsOn();
  // The branch the user works in, for the grid and the export alike.
  branchSno_ = reportBranchSno();
  box(TypeBox)->setText(TypeWords[0]);
  box(StatusBox)->setText(StatusWords[0]);
}

// Turns the option buttons into an order for both the grid and the export, with Areawise when none
// is on.
PendingOrder frmLoanPendingReport::chosenOrder() const {
  // The first option that is on, in the order the report tests them.
  for (PendingOrder order : {PendingOrder::Areawise, PendingOrder::Duewise, PendingOrder::Namewise,
                             PendingOrder::PartyIDwise, PendingOrder::Datewise, PendingOrder::Groupwise})
    if (opt_[static_cast<std::size_t>(order)]->isChecked()) return order;
  return PendingOrder::Areawise;
}

void frmLoanPendingReport::onWordClick(int index) {
  vorn::Txt& txt = *box(index);
  if (index == DueFromBox || index == DueToBox) {
    bool numeric = false;
    txt.text().trimmed().toDouble(&numeric);
    // Text that is not a number is removed at once, so "abc" leaves an empty box, which
    // loadClicked reads as no limit.
    if (!numeric) txt.clear();
  } else if (index == TypeBox) {
    // An unknown word gives -1 from indexOf and is raised to 0, "All". An unknown status further
    // down is treated differently: it leaves state_ as it was.
    const int type = std::max<int>(0, static_cast<int>(TypeWords.indexOf(txt.text().trimmed())));
    loanType_ = type;
    // Switching between weekly and bi weekly keeps the chosen day, since both use it; any other
    // type clears it below.
    const bool weekday = type == 2 || type == 4;
    frColnDay_->setVisible(weekday);
    if (!weekday) {
      // No weekday filter stays behind a hidden box, and the same day picked again counts.
      box(DayBox)->clear();
      box(DayBox)->setOldText(QString());
      gathDay_ = 0;
    }
  } else if (index == StatusBox) {
    const int state = static_cast<int>(StatusWords.indexOf(txt.text()));
    if (state >= 0) state_ = state;
  }
}

void frmLoanPendingReport::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (index == DayBox) {
    if (sel_->isVisible()) {
      sel_->PassKey(keyCode);
      return;
    }
    // Enter opens the weekday list only when the box is blank, so on a filled box it is left alone
    // and can finish the entry. Backspace does not open it, and other keys do so when they count
    // as plain typing.
    const bool opens = keyCode == vorn::KeyCode::Enter ? clsUtility::IsBlank(box(DayBox)->text())
                                                       : keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
    if (!opens) return;
    keepRows(showReportPick(*sel_, *box(DayBox), ReportScreen::PendingReport, ReportPick::WeekDays));
    keyCode = 0;
    return;
  }
  // The boxes before AreaBox, apart from the day handled above, have no pick list of their own;
  // they only pass keys to a list that is showing.
  if (index < AreaBox) {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    return;
  }
  const ReportPick pick = index == AreaBox    ? ReportPick::Area
                          : index == PartyBox ? ReportPick::Party
                          : index == GroupBox ? ReportPick::Group
                                              : ReportPick::Agent;
  // The lambda copies index and pick because they are locals of this call, while the list is
  // opened from inside pickBoxKey.
  pickBoxKey(keyCode, shift,
             [this, index, pick] { keepRows(showReportPick(*sel_, *box(index), ReportScreen::PendingReport, pick)); });
}

void frmLoanPendingReport::onBoxDone(int index) {
  vorn::Txt& txt = *box(index);
  switch (index) {
    case AsOnBox: {
      const core::DayNumber day = clsUtility::TextToDate(txt.text());
      // Compares day numbers and not text, so the same date written another way changes nothing. A
      // new day is only stored here; the grid waits for Load.
      if (QString::number(day) == txt.OldText()) return;
      asOn_ = day;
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

bool frmLoanPendingReport::screenKey(int& keyCode, int shift) {
  // The shift value must be exactly 2, so Ctrl together with another modifier does not start the
  // export.
  if (keyCode != KeyE || shift != CtrlHeld) return false;
  keyCode = 0;
  ExportCsv();
  return true;
}

void frmLoanPendingReport::loadClicked() {
  // An emptied party box must not leave an earlier party in the query.
  if (box(PartyBox)->text().trimmed().isEmpty()) partySno_ = 0;
  const QString from = box(DueFromBox)->text().trimmed();
  const QString to = box(DueToBox)->text().trimmed();
  // The due limits are taken from the boxes only here, so an export uses the range of the last
  // Load, or 0 to 1000 before any. Blank boxes give that same full range, and the cast drops a
  // fraction: 2.5 becomes 2.
  dueFrom_ = from.isEmpty() ? 0 : static_cast<int>(basekit::numericValue(from));
  dueTo_ = to.isEmpty() ? WholeRange : static_cast<int>(basekit::numericValue(to));
  sel_->hide();
  frOption_->hide();
  LoadData();
  focusGrid();
}

void frmLoanPendingReport::refreshClicked() {
  LoadData();
  focusGrid();
}

void frmLoanPendingReport::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  clearCount();
  setMousePointer(99);
  lbDate_->setText(QStringLiteral("As On  : ") + box(AsOnBox)->text());
  setLoadedFor(QStringLiteral("As On : ") + clsUtility::DateToText(asOn_, 0));
  try {
    const PendingOrder order = chosenOrder();
    clsColReport report;
    // Wraps the query so that layPendingDues can run it and receive the rows through the piece
    // callback. Capturing by reference works because the reader is used while report and order are
    // still in scope.
    const auto read = [&](const std::function<void(db::Recordset&)>& piece) {
      // The weekday is narrowed to one byte, which its range of 0 to 7 fits; a value above 255
      // would wrap round.
      return report.ReadLoanPendingDetails(reportCnnStr(), asOn_, loanType_, static_cast<std::uint8_t>(gathDay_),
                                           areaSno_, partySno_, groupSno_, agentSno_, dueFrom_, dueTo_, state_,
                                           BranchSno(), pendingGridOrderBy(order), piece);
    };
    const std::optional<ReportGrid> rest = layPendingDues(*msf_, read, asOn_, order);
    // An empty result means that the read failed, not that no loans matched; the reason is then in
    // the report object's SQLError.
    if (!rest) {
      LogError(report.SQLError(), objectName(), QStringLiteral("LoadData"), true);
      return;
    }
    finishReport(*rest, objectName() + (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False")));
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  setMousePointer(0);
}

void frmLoanPendingReport::ExportCsv() {
  setMousePointer(99);
  bool written = false;
  try {
    clsColReport report;
    // Runs its own query with the same filters as the grid, so no Load is needed first. No order
    // is passed here, unlike in LoadData; it goes to writePendingExport instead.
    auto rows = report.GetLoanPendingDetailsRs(reportCnnStr(), asOn_, loanType_, static_cast<std::uint8_t>(gathDay_),
                                               areaSno_, partySno_, groupSno_, agentSno_, dueFrom_, dueTo_, state_,
                                               BranchSno());
    if (!rows) {
      LogError(report.SQLError(), objectName(), QStringLiteral("ExportCsv"), true);
      return;
    }
    QString error;
    written = writePendingExport(basekit::programFolder() + QStringLiteral("/gath.csv"), *rows, asOn_, chosenOrder(),
                                 error);
    if (!written) LogError(error, objectName(), QStringLiteral("ExportCsv"), true);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("ExportCsv"), true);
  }
  setMousePointer(0);
  // Both a refused write and an exception leave written false, so the message and the closing of
  // the screen follow only a completed file.
  if (!written) return;
  clsUtility::ShowMessage(QStringLiteral("Export Successfully.."), 1, true, QString());
  closeScreen(this);
}
