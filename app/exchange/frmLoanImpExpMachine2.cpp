/*
 * Runs one exchange with the device from the button click to the closing of the screen.
 * StartProcess tests the connection and the busy state, asks, then imports and exports. The import
 * passes each day file through importDayFile to SaveReceipts; both report a DayImport value and
 * add to one shared list of sections, which the summary shows at the end. The export sends agents
 * first and loans second, and the two steps share nameNotes_. The work blocks the event loop, so
 * setStatus repaints the window itself, and running_ holds off a second start or a close
 * meanwhile.
 */
#include "frmLoanImpExpMachine2.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include "AgentsyncError.h"
#include "CmdButton.h"
#include "DayTransactionFile.h"
#include "MdiMen.h"
#include "Sel.h"
#include "Txt.h"
#include "agentsync_clock.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "colAgents.h"
#include "colMasters.h"
#include "colReceipts.h"
#include "color_value.h"
#include "day_file_rejects.h"
#include "device_masters.h"
#include "device_receipts.h"
#include "entry_screen_helpers.h"
#include "frmMain.h"
#include "globals.h"
#include "entry_date_check.h"
#include "helpers.h"
#include "import_summary.h"
#include "key_codes.h"
#include "key_router.h"
#include "labelled_boxes.h"
#include "receipt_import.h"
#include "screen_host.h"
#include "selection_frame.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 255;
constexpr quint32 AppWorkspace = 0x8000000C;
const QString ScreenName = QStringLiteral("frmLoanImpExpMachine2");

// Lets pending paints through while a run blocks the event loop. User input is left in the queue,
// so a click or key cannot start a handler in the middle of an import.
void letWindowRepaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

// The boxes, the day frame and the list must exist before SelectionFrame is built, because it is
// handed their pointers.
frmLoanImpExpMachine2::frmLoanImpExpMachine2() {
  setObjectName(ScreenName);
  setAutoFillBackground(true);
  QPalette workspace = palette();
  workspace.setColor(QPalette::Window, basekit::colorFromValue(AppWorkspace));
  setPalette(workspace);
  auto* title = new QLabel(QStringLiteral("Agentsync"), this);
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Box);
  title->setStyleSheet(QStringLiteral("font-weight: bold; color: #C00000; background: #FFFF80;"));
  vorn::setGeometryTwips(title, 2145, 1500, 5835, 300);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  panel->setPalette(QApplication::palette());
  vorn::setGeometryTwips(panel, 2145, 1800, 5835, 2100);
  auto* frExport = new QFrame(panel);
  vorn::setGeometryTwips(frExport, 225, 75, 5445, 1950);
  frColnDay_ = new QFrame(frExport);
  vorn::setGeometryTwips(frColnDay_, 2475, 945, 2340, BoxHeight + 30);
  // Places inside frExport (the day box inside frColnDay), so the lists open just above the
  // day and area boxes.
  const vorn::BoxPlace places[AreaBox + 1] = {{},
                                              {"&Date", 1110, 645, 1320, 300, 660},
                                              {"Type", 1110, 945, 1320, 300, 960},
                                              {"Coln Day", 945, 0, 1335, 0, 15},
                                              {"&Area", 1110, 1230, 3645, 300, 1245}};
  // Box numbers start at 1, so slot 0 of places and of txt_ stays empty. The day box is placed
  // relative to frColnDay_: 945 inside a frame at 2475 puts it at 3420 in frExport, on the row of
  // the type box, since both the frame and that box have top 945.
  for (int index = DateBox; index <= AreaBox; ++index) {
    QWidget* parent = index == DayBox ? static_cast<QWidget*>(frColnDay_) : frExport;
    txt_[index] = vorn::addLabelledBox(parent, places[index], index, {.height = BoxHeight}).box;
  }
  txt_[DateBox]->setFirstText(true);
  chkExportData_ = new QCheckBox(QStringLiteral("Export Data"), frExport);
  chkExportData_->setChecked(true);
  vorn::setGeometryTwips(chkExportData_, 1110, 1560, 2000, BoxHeight);
  cmdStart_ = new vorn::CmdButton(QStringLiteral("&Start Process"), this);
  cmdStart_->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmdStart_, 4170, 4500, 1665, 300);
  status_ = new QLabel(this);
  status_->setAlignment(Qt::AlignCenter);
  status_->setStyleSheet(QStringLiteral("color: white;"));
  vorn::setGeometryTwips(status_, 2145, 4050, 5835, 300);
  sel_ = new vorn::Sel(this);
  sel_->setFontName(QStringLiteral("Arial"));
  sel_->setFontSize(9);
  sel_->setTitleColors(0xFFFF, 0x808000);
  selection_ = new exchange::SelectionFrame({txt_[DateBox], txt_[TypeBox], txt_[DayBox], frColnDay_, txt_[AreaBox], sel_},
                                            exchange::SelectionFrame::devicePlaces(), this);
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { StartProcess(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  setUpScreen(this, FormWidth, FormHeight, true);
  selection_->SetDefaultDate();
}

frmLoanImpExpMachine2::~frmLoanImpExpMachine2() = default;

QString frmLoanImpExpMachine2::statusText() const { return status_->text(); }

// Without the repaint the label would keep its old text until the whole run returned, as the
// import and export call this from inside their loops.
void frmLoanImpExpMachine2::setStatus(const QString& text) {
  status_->setText(text);
  letWindowRepaint();
}

// Every way out of StartProcess has to pass through setRunning(false); otherwise the start button
// stays disabled and closeEvent keeps refusing.
void frmLoanImpExpMachine2::setRunning(bool running) {
  running_ = running;
  cmdStart_->setEnabled(!running);
  chkExportData_->setEnabled(!running);
  // The export reads the date, type, day and area only after the import is over. With the boxes
  // disabled, those are still the values the user saw when starting.
  for (int index = DateBox; index <= AreaBox; ++index) txt_[index]->setEnabled(!running);
  setMousePointer(running ? 99 : 0);
}

// During a run no key reaches screenKeyDown. Esc is also zeroed through the reference, while other
// keys keep their code.
void frmLoanImpExpMachine2::keyDown(int& keyCode, int shift) {
  if (running_) {
    if (keyCode == vorn::KeyCode::Esc) keyCode = 0;
    return;
  }
  screenKeyDown(this, keyCode, shift);
}

void frmLoanImpExpMachine2::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  sel_->hide();
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}

// Both early refusals end the run before they show their message and set the focus, because a
// disabled box cannot take the focus. They leave the screen open for another try, while a run that
// gets as far as the question closes it, whatever the answer.
void frmLoanImpExpMachine2::StartProcess() {
  if (running_) return;
  setRunning(true);
  if (!CheckDevice()) {
    setStatus(QStringLiteral("Device not Connected.."));
    setRunning(false);
    clsUtility::ShowMessage(QStringLiteral("Device not Connected.."), 1);
    txt_[DateBox]->setFocus();
    return;
  }
  if (agentsync::frmMain::instance().DeviceBusy()) {
    setStatus(QStringLiteral("Device is Busy.. Nothing Stored.."));
    setRunning(false);
    clsUtility::ShowMessage(QStringLiteral("Device is Busy..\r\nStart again when it is ready.."), 1);
    txt_[DateBox]->setFocus();
    return;
  }
  if (clsUtility::ShowMessage(QStringLiteral("Start the Process now..?"), 4)) {
    setStatus(QStringLiteral("Start Import Receipts.."));
    const DayImport imported = ImportDeviceReceipts();
    if (imported == DayImport::NoData) clsUtility::ShowMessage(QStringLiteral("No Receipt Data Found.."), 1);
    // Only Failed holds back the export; Stored, NoData and Cancelled all go on to it, and
    // ExportData itself looks at the tick.
    if (imported != DayImport::Failed) ExportData();
  }
  // This must come before closeScreen, since closeEvent ignores a close while running_ is set.
  setRunning(false);
  closeScreen(this);
}

bool frmLoanImpExpMachine2::CheckDevice() { return agentsync::colReceipts().CheckConnection(); }

frmLoanImpExpMachine2::DayImport frmLoanImpExpMachine2::ImportDeviceReceipts() {
  setStatus(QStringLiteral("Import Receipt Start.."));
  if (!agentsync::colReceipts().Pull()) return DayImport::NoData;
  const QStringList dayFiles = agentsync::DayTransactionFile::dayFiles(agentsync::frmMain::workFolderPath());
  if (dayFiles.isEmpty()) {
    agentsync::showAgentsyncBox(QStringLiteral("Transaction file not found.."), basekit::BoxIcon::Critical);
    return DayImport::NoData;
  }
  // Collects the parts of the summary across all day files, so the user sees one summary instead
  // of one per file.
  std::vector<exchange::ImportSection> sections;
  DayImport result = DayImport::Stored;
  for (qsizetype i = 0; i < dayFiles.size(); ++i) {
    const DayImport one = importDayFile(dayFiles[i], sections);
    // A failure sticks but does not end the loop. With three files of which the first cannot be
    // read, the other two are still imported and the result stays Failed.
    if (one == DayImport::Failed) result = DayImport::Failed;
    if (one != DayImport::Cancelled) continue;
    // Failed outranks Cancelled, so cancelling the second file after the first has failed still
    // keeps the export from running.
    if (result != DayImport::Failed) result = DayImport::Cancelled;
    // A cancel stops the loop, and each file after the cancelled one gets a section saying it was
    // not read. If the second of four is cancelled, the third and fourth are listed this way.
    for (qsizetype later = i + 1; later < dayFiles.size(); ++later) {
      exchange::ImportSection waiting;
      waiting.heading = QStringLiteral("Day file ") + QFileInfo(dayFiles[later]).fileName();
      waiting.notes << QStringLiteral("Not read: the import was cancelled; the file stays in ") +
                           QDir::toNativeSeparators(dayFiles[later]);
      sections.push_back(waiting);
    }
    break;
  }
  // The pointer goes back to normal while the user reads the summary, then returns to 99 because
  // the run is not over yet.
  setMousePointer(0);
  exchange::showImportSummary(sections);
  setMousePointer(99);
  return result;
}

frmLoanImpExpMachine2::DayImport frmLoanImpExpMachine2::importDayFile(const QString& dayFile,
                                                                     std::vector<exchange::ImportSection>& sections) {
  // A new collection for each file keeps the receipts and line numbers of one file apart from
  // those of the next.
  agentsync::colReceipts receipts;
  agentsync::DayFileLines lines;
  try {
    receipts.LoadDayFile(dayFile, lines);
  } catch (const agentsync::AgentsyncError& error) {
    const QString text = QString::fromStdString(error.what());
    setStatus(QStringLiteral("Nothing Stored: ") + text);
    LogError(text, ScreenName, QStringLiteral("ImportDeviceReceipts"), false);
    exchange::ImportSection unread;
    unread.heading = QStringLiteral("Day file ") + QFileInfo(dayFile).fileName();
    unread.notes << QStringLiteral("Nothing Stored: ") + text;
    sections.push_back(unread);
    // Nothing of this file has been stored at this point, so the caller can go on with the next
    // file.
    return DayImport::Failed;
  }
  setStatus(QString::number(receipts.Count()) + QStringLiteral("Receipts Imported.."));
  return SaveReceipts(receipts, dayFile, lines, sections);
}

// Works in stages: build the options, add the records, resolve, store, set lines aside, archive.
// Up to the end of resolve a problem leaves through unstored with nothing saved; from store
// onwards a part may already be in the books. Every return adds one section for this file, and the
// archive step is reached only when the store succeeded and the unstored lines were written away.
frmLoanImpExpMachine2::DayImport frmLoanImpExpMachine2::SaveReceipts(agentsync::colReceipts& receipts,
                                                                     const QString& dayFile,
                                                                     const agentsync::DayFileLines& lines,
                                                                     std::vector<exchange::ImportSection>& sections) {
  const QString name = QFileInfo(dayFile).fileName();
  const QString heading = QStringLiteral("Day file ") + name;
  const QString staysIn = QStringLiteral("the file stays in ") + QDir::toNativeSeparators(dayFile);
  setStatus(QStringLiteral("Start Saving ") + QString::number(receipts.Count()) + QStringLiteral(" Receipts.."));
  // What could not be done, with nothing of this file stored.
  const auto unstored = [&](const QString& status, const QString& note, DayImport outcome) {
    setStatus(status);
    LogError(note, ScreenName, QStringLiteral("SaveReceipts"), false);
    exchange::ImportSection section;
    section.heading = heading;
    // Nothing was stored, so every receipt of the file counts as waiting.
    section.waiting = receipts.Count();
    section.waitingNote = note + QStringLiteral("; ") + staysIn;
    sections.push_back(section);
    return outcome;
  };
  exchange::ImportOptions options;
  try {
    EntryDateLimits dates = currentEntryDateLimits();
    // The latest date accepted is today by the clock of agentsync, whatever upper limit
    // currentEntryDateLimits gave.
    dates.notAfter = core::toDayNumber(agentsync::clockNow().date());
    options = exchange::deviceImportOptions(ScreenName, exchange::deviceReceiptChecks(exchange::agentLedgers()), dates);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    return unstored(QStringLiteral("Nothing Stored: ") + text, text, DayImport::Failed);
  }
  options.setAsideIn = exchange::dayFileRejectsFile(name);
  // With 250 records the status is written at indexes 0, 100, 200 and 249, and reads 1/250,
  // 101/250, 201/250 and 250/250. The second test makes sure the last record is shown.
  options.progress = [this](int index, int total) {
    // Every hundredth line: a repaint per line would cost a large file more than its reading.
    if (index % 100 == 0 || index + 1 == total)
      setStatus(QStringLiteral("Start Saving Receipts..%1/%2").arg(index + 1).arg(total));
  };
  options.storeProgress = [this](int stored, int total) {
    setStatus(QStringLiteral("Saving Receipts in Database..%1/%2").arg(stored).arg(total));
  };
  // The options are moved into the import, so their limits, file name and callbacks must all be
  // set before this line.
  exchange::ReceiptImport import(std::move(options));
  for (exchange::IncomingReceipt& record : exchange::deviceReceipts(receipts, name, lines.receiptLines))
    import.add(std::move(record));
  const auto lineOf = [&lines](int index) { return lines.receiptLines[static_cast<size_t>(index)]; };
  using Outcome = exchange::ReceiptImport::Outcome;
  // Nothing is stored until resolve reports Ready. An outcome other than Ready or Failed is taken
  // as a cancel by the user.
  switch (import.resolve()) {
    case Outcome::Ready:
      break;
    case Outcome::Failed:
      return unstored(QStringLiteral("Nothing Stored: ") + import.errorText(), import.errorText(), DayImport::Failed);
    default:
      return unstored(QStringLiteral("Import Cancelled.. Nothing Stored.."), QStringLiteral("Import Cancelled.."),
                      DayImport::Cancelled);
  }
  setStatus(QStringLiteral("Saving Receipts in Database.."));
  const bool stored = import.store() == Outcome::Stored;
  // The lines that will not be stored, unreadable or passed over, by their line in the file.
  QMap<int, QString> aside;
  for (const agentsync::UnreadableLine& line : lines.unreadable) aside.insert(line.number, line.reason);
  for (const exchange::PassedOverRecord& record : import.passedOver()) aside.insert(lineOf(record.index), record.reason);
  // Done before the result of the store is looked at, so the rejected lines are handled even when
  // the store stopped part way. An empty kept.error means they were written.
  const exchange::SetAsideLines kept = exchange::setAsideLines(dayFile, aside);
  exchange::ImportSection section = import.section(
      heading, [&](int index) { return QStringLiteral("Line %1").arg(lineOf(index)); },
      kept.error.isEmpty() ? QDir::toNativeSeparators(kept.rejectsFile) : QString());
  // The import knows nothing of the unreadable lines, so its own list is replaced by one built
  // from the merged map.
  section.setAside.clear();
  for (auto line = aside.constBegin(); line != aside.constEnd(); ++line)
    section.setAside << QStringLiteral("Line %1: %2").arg(line.key()).arg(line.value());
  // Lines that did not read are set aside as well as those the import passed over: say where.
  section.setAsideWhere = aside.isEmpty() || !kept.error.isEmpty() ? QString() : QDir::toNativeSeparators(kept.rejectsFile);
  if (!aside.isEmpty()) {
    QStringList logged;
    for (const QString& text : section.setAside) logged << name + u' ' + text;
    LogError(logged.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nThese lines were not stored and ") +
                 (kept.error.isEmpty() ? QStringLiteral("are set aside in ") + QDir::toNativeSeparators(kept.rejectsFile)
                                       : QStringLiteral("stay in the day file (") + kept.error + u')'),
             ScreenName, QStringLiteral("SaveReceipts"), false);
  }
  // Leaves before the archive step, so the file stays in the work folder. anyStored tells a
  // partial store from one that saved nothing.
  if (!stored) {
    LogError(import.errorText(), ScreenName, QStringLiteral("SaveReceipts"), false);
    section.waitingNote = import.errorText() + QStringLiteral("; ") + staysIn;
    setStatus((import.anyStored() ? QStringLiteral("Stored in part: ") : QStringLiteral("Nothing Stored: ")) +
              import.errorText());
    sections.push_back(section);
    return DayImport::Failed;
  }
  setStatus(QStringLiteral("Receipts Saved.. ") + import.summary());
  if (!kept.error.isEmpty()) {
    // Only what is stored or kept somewhere lets the file go.
    section.notes << QStringLiteral("The lines not stored could not be set aside (") + kept.error + QStringLiteral("); ") +
                         staysIn;
    sections.push_back(section);
    // Still Stored, because the receipts are in the books and the export may follow; only the
    // archiving is skipped.
    return DayImport::Stored;
  }
  // Only now the day file may leave the work folder. A file left there is safe: the next start
  // knows every receipt stored from it.
  try {
    receipts.ArchiveDayFile();
  } catch (const agentsync::AgentsyncError& error) {
    // A failed archive does not undo the import: it is logged and noted in the summary, and the
    // result remains Stored.
    const QString text = QStringLiteral("The receipts are saved, but the day file was not archived: ") +
                         QString::fromStdString(error.what()) +
                         QStringLiteral(". The next start reads it again and stores none of its receipts twice.");
    LogError(text, ScreenName, QStringLiteral("SaveReceipts"), false);
    section.notes << text;
  }
  sections.push_back(section);
  return DayImport::Stored;
}

// Returns true only when both agents and loans were sent. If the agents fail, the loans are not
// tried.
bool frmLoanImpExpMachine2::ExportData() {
  if (!chkExportData_->isChecked()) return false;
  try {
    setStatus(QStringLiteral("Start User Export.."));
    if (!ExportDeviceAgents()) {
      setStatus(QStringLiteral("Export is failed, the agents were not sent.."));
      return false;
    }
    setStatus(QStringLiteral("Finished Export User.."));
    setStatus(QStringLiteral("Start Export Loan.."));
    if (!ExportDeviceLoans()) return false;
    QPalette green = chkExportData_->palette();
    green.setColor(QPalette::WindowText, basekit::colorFromValue(0x8000));
    chkExportData_->setPalette(green);
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromStdString(error.what()), ScreenName, QStringLiteral("ExportData"), true);
    // The run is still going on here, so the pointer is put back to 99; StartProcess resets it at
    // the end.
    setMousePointer(99);
    setStatus(QStringLiteral("Export is failed,"));
    return false;
  }
}

bool frmLoanImpExpMachine2::ExportDeviceAgents() {
  agentsync::frmMain::instance().preparedWorkFolder();
  agentsync::colAgents agents;
  // The notes are cleared here and not in ExportDeviceLoans, which adds to them. The agents
  // therefore have to go first, or the loans would carry notes from an earlier export.
  nameNotes_ = {};
  exchange::addDeviceAgents(agents, nameNotes_);
  return agents.Save();
}

bool frmLoanImpExpMachine2::ExportDeviceLoans() {
  // Errors are caught here rather than in ExportData, so that the status says it was the loans
  // that failed.
  try {
    agentsync::colMasters masters;
    exchange::DeviceLoanSelection selection;
    selection.asOn = selection_->AsOn();
    selection.loanType = LoanType();
    selection.gathDay = GathDay();
    selection.areaSno = AreaSno();
    selection.branchSno = gBranch->BranchSno();
    // The count is kept until Save has succeeded, so the status never claims loans that were not
    // sent.
    const int count = exchange::addDeviceLoans(
        masters, selection, agentsync::clockNow().date(),
        [this](int n) { setStatus(QStringLiteral("Preparing Loans..") + QString::number(n)); }, nameNotes_);
    if (!masters.Save()) {
      setStatus(QStringLiteral("Loans export Failed.. the loans were not sent.."));
      return false;
    }
    setStatus(QString::number(count) + QStringLiteral(" Loans exported.") + nameNotes_.text());
    // The screen closes when the process ends: names the device got otherwise are said in a box.
    if (!nameNotes_.alike.isEmpty()) clsUtility::ShowMessage(statusText(), basekit::KindInformation);
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromStdString(error.what()), ScreenName, QStringLiteral("Export Loans"), true);
    setMousePointer(99);
    setStatus(QStringLiteral("Loans export Failed.. the loans were not sent.."));
    return false;
  }
}
