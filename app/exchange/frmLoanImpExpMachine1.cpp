/*
 * Runs a batch exchange with a hand-held machine for one collection agent: receipts come in, the
 * machine is erased where allowed, and a selection of loans goes out. The selection boxes and the
 * agent box feed StartProcess, which checks the agent, connects, asks for confirmation, then
 * imports, erases and exports in that order. Each step adds its result to one list of lines, shown
 * in the status line and, after an import, in a closing box. While running_ is set the controls
 * are disabled and Esc and closing are ignored, so each way out of a run has to clear it.
 */
#include "frmLoanImpExpMachine1.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "batch_export.h"
#include "batch_import.h"
#include "import_summary.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "color_value.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "labelled_boxes.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "selection_frame.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 255;
// Counted after trimming: 10 characters pass, 11 are refused. The agent box itself takes 50, so a
// longer name can be entered and is then stopped by CheckEntry, whose message spells out the 10 as
// well and has to change with this value.
constexpr int MaxAgentName = 10;
constexpr int AgentKind = 30;
constexpr quint32 AppWorkspace = 0x8000000C;
const QString StepBlue = QStringLiteral("color: #0000C0;");
const QString StepGreen = QStringLiteral("color: #008000;");
}  // namespace

frmLoanImpExpMachine1::frmLoanImpExpMachine1() {
  setObjectName(QStringLiteral("frmLoanImpExpMachine1"));
  setAutoFillBackground(true);
  QPalette workspace = palette();
  workspace.setColor(QPalette::Window, basekit::colorFromValue(AppWorkspace));
  setPalette(workspace);
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(9);
  setFont(arial);

  auto* banner = new QLabel(QStringLiteral("Hand Held Machine 2"), this);
  banner->setAlignment(Qt::AlignCenter);
  banner->setFrameShape(QFrame::Box);
  banner->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000; background: #FFFFC0;"));
  vorn::setGeometryTwips(banner, 2145, 1200, 5835, 330);

  // Places are the form's twips less the panel's corner (2145, 1530): the pop-up lists, placed
  // on the form, then open just above their boxes.
  frExport_ = new QFrame(this);
  frExport_->setFrameShape(QFrame::Box);
  frExport_->setAutoFillBackground(true);
  // Children inherit the form's workspace colour through its palette; the application's palette is
  // put back here so that the panel keeps the normal colours.
  frExport_->setPalette(QApplication::palette());
  vorn::setGeometryTwips(frExport_, 2145, 1530, 5835, 2310);
  frColnDay_ = new QFrame(frExport_);
  // The day box is placed from this frame's corner: 2775 + 870 + 1335 = 4980, the same right edge
  // as the area box (1335 + 3645).
  vorn::setGeometryTwips(frColnDay_, 2775, 1290, 2205, 285);

  // Unlike the other selection panels, this one keeps the text of its narrow boxes at the left.
  const vorn::BoxPlace places[AgentBox + 1] = {{},
                                               {"&Date", 1335, 975, 1320, 255, 990},
                                               {"Type", 1335, 1290, 1320, 255, 1305},
                                               {"Coln Day", 870, 0, 1335, 0, 15},
                                               {"&Area", 1335, 1590, 3645, 255, 1605},
                                               {"&Gath By", 1335, 1905, 3645, 255, 1920}};
  // The first entry of places is an empty filler, so a box's constant indexes both places and
  // txt_.
  for (int index = DateBox; index <= AgentBox; ++index) {
    QWidget* parent = index == DayBox ? frColnDay_ : frExport_;
    const vorn::BoxLook look{.height = BoxHeight, .centreNarrow = false};
    txt_[index] = vorn::addLabelledBox(parent, places[index], index, look).box;
  }
  txt_[DateBox]->setFirstText(true);
  txt_[AgentBox]->setMaxLength(50);
  txt_[AgentBox]->setColumnHoldsLetters(true);  // an agent's name in any script, as its column holds it
  chkImportRcpts_ = new QCheckBox(QStringLiteral("Import Receipts"), frExport_);
  chkExportLoans_ = new QCheckBox(QStringLiteral("Export Loans"), frExport_);
  for (QCheckBox* choice : {chkImportRcpts_, chkExportLoans_}) {
    choice->setChecked(true);
    choice->setStyleSheet(StepBlue);
  }
  vorn::setGeometryTwips(chkImportRcpts_, 255, 150, 2400, BoxHeight);
  vorn::setGeometryTwips(chkExportLoans_, 2895, 150, 2400, BoxHeight);

  cmdStart_ = new vorn::CmdButton(QStringLiteral("&Start Process"), this);
  cmdStart_->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmdStart_, 5280, 4000, 2700, 330);
  cmdConnect_ = new vorn::CmdButton(QStringLiteral("&Check Connection"), this);
  vorn::setGeometryTwips(cmdConnect_, 2145, 4000, 2700, 330);
  // Enter from the agent goes to the start button; the choices come last.
  setTabOrder(txt_[AgentBox], cmdStart_);
  setTabOrder(cmdStart_, cmdConnect_);
  setTabOrder(cmdConnect_, chkImportRcpts_);
  setTabOrder(chkImportRcpts_, chkExportLoans_);
  status_ = new QLabel(this);
  status_->setAlignment(Qt::AlignCenter);
  status_->setAutoFillBackground(true);
  status_->setStyleSheet(QStringLiteral("background: white;"));
  vorn::setGeometryTwips(status_, 2145, 4450, 5835, 300);

  // One list serves the agent box and the boxes given to SelectionFrame, so whoever opens it must
  // set its target, title and rows afresh. Its parent is the form, so the panel's edges do not
  // clip it.
  sel_ = new vorn::Sel(this);
  sel_->setFontName(QStringLiteral("Arial"));
  sel_->setFontSize(9);
  sel_->setTitleColors(0xFFFF, 0x808000);
  sel_->hide();
  selection_ = new exchange::SelectionFrame(
      {txt_[DateBox], txt_[TypeBox], txt_[DayBox], frColnDay_, txt_[AreaBox], sel_},
      exchange::SelectionFrame::devicePlaces(), this);

  vorn::Txt* agent = txt_[AgentBox];
  connect(agent, &vorn::Txt::TxtClick, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(agent, &vorn::Txt::TxtKeyDown, this,
          [this](int, int& code, int shift) { agentKeyDown(code, shift); });
  connect(agent, &vorn::Txt::EntryDone, this, [this](int, bool& valid) { agentDone(valid); });
  connect(agent, &vorn::Txt::LostFocus, this, [this](int) {
    if (sel_->isVisible()) sel_->hide();
  });
  connect(txt_[AreaBox], &vorn::Txt::EntryDone, this, [this](int, bool&) { CheckEntry(AreaBox); });
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { StartProcess(); });
  // The check sets the same running flag as the full process, so neither can be started while the
  // other is under way.
  connect(cmdConnect_, &vorn::CmdButton::ButtonClick, this, [this](int) {
    if (running_) return;
    setRunning(true);
    ConnectMachine();
    setRunning(false);
    txt_[DateBox]->setFocus();
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  setUpScreen(this, FormWidth, FormHeight, true);
  // Needs the date box and selection_, so it follows the making of both.
  SetDefaultDate();
}

frmLoanImpExpMachine1::~frmLoanImpExpMachine1() = default;

// This screen's default is the last entry date only when the settings say so, else today.
void frmLoanImpExpMachine1::SetDefaultDate() {
  // The lines below write the date box again, so their date is the one that stands.
  selection_->SetDefaultDate();
  const core::DayNumber from = gCompany->YearFrom();
  // std::clamp is undefined when its upper bound is below the lower one. With a year start of 100
  // and an end of 0, to becomes 100 and the date falls on the first day.
  const core::DayNumber to = std::max(from, gCompany->YearTo());
  const core::DayNumber wanted =
      gGenSetup->LastEntryDt() ? gCompany->lDo() : core::toDayNumber(QDate::currentDate());
  const core::DayNumber day = std::clamp(wanted, from, to);
  txt_[DateBox]->setText(clsUtility::DateToText(day, 0));
  // OldText holds the day number here, while the box shows the formatted date.
  txt_[DateBox]->setOldText(QString::number(day));
}

// Tests just the agent box; other indexes pass at once. A name without a number is refused too,
// since agentSno_ is what the import and export are given. StartProcess calls this again in case
// the agent box was never left.
bool frmLoanImpExpMachine1::CheckEntry(int index) {
  if (index != AgentBox) return true;
  const QString name = txt_[AgentBox]->text().trimmed();
  if (name.isEmpty() || agentSno_ == 0) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Collect By.."), 1, true, QString());
    return false;
  }
  if (name.size() > MaxAgentName) {
    clsUtility::ShowMessage(QStringLiteral("Collection agent name\r\nmaximum 10 char allowed.."), 1,
                            true, QString());
    return false;
  }
  return true;
}

void frmLoanImpExpMachine1::ShowAgentList() {
  sel_->setTarget(txt_[AgentBox]);
  sel_->setPickMode(true);
  sel_->setColumnCount(1);
  sel_->setTitle(QStringLiteral("Agent List"));
  // The list sits just above its box: its left is 2145 + 1335 = 3480, and it ends at 2160 + 1260 =
  // 3420, while the box starts at 1530 + 1905 = 3435.
  clsUtility::PlaceList(sel_, 3480, 2160, 1260, 3645);
  // The list is handed a bare pointer, so agentRows_ has to keep these rows alive for as long as
  // the list uses them.
  agentRows_ = clsLedger().PickList(gCnnStr, AgentKind, 0, 0, false, true);
  sel_->setRowSource(agentRows_.get());
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

void frmLoanImpExpMachine1::agentKeyDown(int& keyCode, int shift) {
  if (!pickListKey(*sel_, keyCode, shift, txt_[AgentBox]->text())) return;
  ShowAgentList();
  // Zero marks the key as used, so it does nothing more after opening the list.
  keyCode = 0;
}

void frmLoanImpExpMachine1::agentDone(bool& valid) {
  vorn::Txt& agent = *txt_[AgentBox];
  const QString key = clsUtility::KeyText(agent.text());
  // The list's row is read only when the name has changed. Leaving the box again with the same
  // name keeps agentSno_, which matters because the shared list may by then hold another box's
  // rows. An emptied box sets the number to 0, which CheckEntry refuses.
  if (key != agent.OldText()) {
    agentSno_ = key.isEmpty() ? 0 : sel_->ColValue(1).toInt();
    agent.setOldText(key);
  }
  if (!CheckEntry(AgentBox)) valid = false;
}

void frmLoanImpExpMachine1::keyDown(int& keyCode, int shift) {
  if (running_ && keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    return;
  }
  screenKeyDown(this, keyCode, shift);
}

void frmLoanImpExpMachine1::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void frmLoanImpExpMachine1::showStatus(const QString& text) {
  // The repaint draws the text at once instead of waiting for the event loop, which a running
  // transfer can hold up.
  status_->setText(text);
  status_->repaint();
}

void frmLoanImpExpMachine1::setRunning(bool running) {
  running_ = running;
  // Disabling the panel also disables the boxes and choices inside it.
  for (QWidget* control : std::initializer_list<QWidget*>{frExport_, cmdStart_, cmdConnect_})
    control->setEnabled(!running);
  setMousePointer(running ? 99 : 0);
}

bool frmLoanImpExpMachine1::ConnectMachine() {
  // This BatchExport lasts for the one call; StartProcess makes its own for erasing and exporting.
  return exchange::BatchExport([this](const QString& text) { showStatus(text); }).ConnectMachine();
}

void frmLoanImpExpMachine1::StartProcess() {
  if (running_) return;
  if (!CheckEntry(AgentBox)) {
    txt_[AgentBox]->setFocus();
    return;
  }
  setRunning(true);
  // The controls are enabled before the focus is set, because a disabled widget cannot take it.
  const auto finish = [this](QWidget* focus) {
    setRunning(false);
    if (focus) focus->setFocus();
  };
  if (!ConnectMachine()) return finish(txt_[DateBox]);
  if (!clsUtility::ShowMessage(QStringLiteral("Start the Process now..?"), 4, true, QString()))
    return finish(cmdStart_);
  const auto status = [this](const QString& text) { showStatus(text); };
  exchange::BatchExport machine(status);
  // Done after the confirmation, so a run that is refused there leaves the colours of the previous
  // one.
  for (QCheckBox* choice : {chkImportRcpts_, chkExportLoans_}) choice->setStyleSheet(StepBlue);
  QStringList outcome;  // what the run stored, and every step that did not happen
  exchange::NotStored notStored;
  // Turns false when a step fails. A user who declines the erase does not make the run unclean.
  bool clean = true;
  std::vector<exchange::ImportSection> sections;
  if (chkImportRcpts_->isChecked()) {
    const exchange::BatchImportResult imported = exchange::ImportBatchReceipts(agentSno_, status);
    sections = imported.sections;
    outcome << (imported.committed ? imported.summary : QStringLiteral("Nothing Stored.."));
    // The machine lets go of its receipts only once the books hold every one of them, or keep
    // them on disk and the user lets them go.
    bool erased = imported.committed && imported.receiptsRead == 0;
    notStored = imported.notStored;
    bool failed = !imported.committed;
    // With no receipts read there is nothing to erase, and erased is already true. Otherwise three
    // things must hold in turn: what was not stored is kept on disk, eraseConfirmed agrees, and
    // the machine reports the erase done. The first and last count as failures when they do not
    // hold.
    if (imported.committed && imported.receiptsRead != 0) {
      if (!imported.keptOnDisk) {
        outcome << QStringLiteral("Machine not erased: what was not stored stays on it..");
        failed = true;
      } else if (!notStored.eraseConfirmed()) {
        outcome << QStringLiteral("Machine not erased: what was not stored stays on it..");
      } else if (!(erased = machine.EraseTransactions())) {
        outcome << QStringLiteral("Erase failed: ") + machine.failure();
        failed = true;
      }
    }
    clean = !failed;
    // Green needs the erase as well: after a declined one clean stays true, but the caption stays
    // blue.
    if (clean && erased) chkImportRcpts_->setStyleSheet(StepGreen);
  }
  if (chkExportLoans_->isChecked()) {
    // The boxes have been disabled since setRunning, so these are still the values the user
    // confirmed.
    exchange::BatchSelection selection;
    selection.asOn = clsUtility::TextToDate(txt_[DateBox]->text());
    selection.loanType = LoanType();
    selection.gathDay = GathDay();
    selection.areaSno = AreaSno();
    selection.groupSno = groupSno_;
    if (machine.ExportToMachine(agentSno_, txt_[AgentBox]->text(), selection)) {
      chkExportLoans_->setStyleSheet(StepGreen);
    } else {
      // The reason comes from the same object that ran the export, so both calls must stay on
      // machine.
      outcome << QStringLiteral("Export failed at ") + machine.failure();
      clean = false;
    }
  }
  outcome << notStored.closingHeadline(!clean);
  showStatus(outcome.join(QLatin1Char(' ')));
  // An export on its own opens no closing box; its result is in the status line.
  if (chkImportRcpts_->isChecked()) {
    const QString imported = exchange::importSummaryText(sections);
    // The normal pointer returns for the closing box, while running_ and the disabled controls
    // stay until finish.
    setMousePointer(0);
    exchange::showImportSummary((imported.isEmpty() ? QString() : imported + QStringLiteral("\r\n\r\n")) +
                                outcome.join(QStringLiteral("\r\n")));
  }
  finish(cmdStart_);
}
