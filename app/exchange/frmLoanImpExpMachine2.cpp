#include "frmLoanImpExpMachine2.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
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
#include "helpers.h"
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

void letWindowRepaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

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

void frmLoanImpExpMachine2::setStatus(const QString& text) {
  status_->setText(text);
  letWindowRepaint();
}

void frmLoanImpExpMachine2::setRunning(bool running) {
  running_ = running;
  cmdStart_->setEnabled(!running);
  chkExportData_->setEnabled(!running);
  for (int index = DateBox; index <= AreaBox; ++index) txt_[index]->setEnabled(!running);
  setMousePointer(running ? 99 : 0);
}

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
    if (imported != DayImport::Failed) ExportData();
  }
  setRunning(false);
  closeScreen(this);
}

bool frmLoanImpExpMachine2::CheckDevice() { return agentsync::colReceipts().CheckConnection(); }

frmLoanImpExpMachine2::DayImport frmLoanImpExpMachine2::ImportDeviceReceipts() {
  setStatus(QStringLiteral("Import Receipt Start.."));
  const QString workFolder = agentsync::frmMain::workFolderPath();
  for (bool setAside = false;; setAside = true) {
    agentsync::colReceipts receipts;
    try {
      if (!receipts.Load()) return DayImport::NoData;
    } catch (const agentsync::AgentsyncError& error) {
      // Lines that cannot be read are set aside once, so they never block the day's other lines
      // nor a later day; what still fails stores nothing and the file stays.
      const QString text = QString::fromStdString(error.what());
      const QString dayFile = agentsync::DayTransactionFile::choose(workFolder, agentsync::clockNow().date());
      const exchange::SetAsideLines aside =
          setAside || dayFile.isEmpty() ? exchange::SetAsideLines() : exchange::setAsideUnreadableLines(dayFile);
      if (aside.lines.isEmpty() || !aside.error.isEmpty()) {
        setStatus(QStringLiteral("Nothing Stored: ") + text);
        LogError(aside.error.isEmpty() ? text : text + QStringLiteral("; ") + aside.error, ScreenName,
                 QStringLiteral("ImportDeviceReceipts"), true);
        setMousePointer(99);
        return DayImport::Failed;
      }
      LogError(aside.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nThese lines could not be read and are set aside in ") +
                   QDir::toNativeSeparators(aside.rejectsFile) + QStringLiteral("; the other lines are stored."),
               ScreenName, QStringLiteral("ImportDeviceReceipts"), true);
      setMousePointer(99);
      continue;
    }
    setStatus(QString::number(receipts.Count()) + QStringLiteral("Receipts Imported.."));
    const QString dayFile = agentsync::DayTransactionFile::choose(workFolder, agentsync::clockNow().date());
    return SaveReceipts(receipts, dayFile);
  }
}

frmLoanImpExpMachine2::DayImport frmLoanImpExpMachine2::SaveReceipts(agentsync::colReceipts& receipts,
                                                                     const QString& dayFile) {
  const QString count = QString::number(receipts.Count());
  setStatus(QStringLiteral("Start Saving ") + count + QStringLiteral(" Receipts.."));
  const auto failed = [this](const QString& text) {
    setStatus(QStringLiteral("Nothing Stored: ") + text);
    LogError(text, ScreenName, QStringLiteral("SaveReceipts"), true);
    setMousePointer(99);
    return DayImport::Failed;
  };
  std::vector<exchange::ReceiptCheck> checks;
  try {
    checks = exchange::deviceReceiptChecks(exchange::agentLedgers(), gCompany->YearFrom(), gCompany->YearTo());
  } catch (const basekit::Error& error) {
    return failed(error.text());
  }
  exchange::ImportOptions options = exchange::deviceImportOptions(ScreenName, std::move(checks));
  options.progress = [this](int index, int total) {
    setStatus(QStringLiteral("Start Saving Receipts..%1/%2").arg(index + 1).arg(total));
  };
  exchange::ReceiptImport import(std::move(options));
  for (exchange::IncomingReceipt& record : exchange::deviceReceipts(receipts, QFileInfo(dayFile).fileName()))
    import.add(std::move(record));
  using Outcome = exchange::ReceiptImport::Outcome;
  switch (import.resolve()) {
    case Outcome::Ready:
      break;
    case Outcome::Failed:
      return failed(import.errorText());
    default:
      setStatus(QStringLiteral("Import Cancelled.. Nothing Stored.."));
      return DayImport::Cancelled;
  }
  setStatus(QStringLiteral("Saving Receipts in Database.."));
  if (import.store() != Outcome::Stored) return failed(import.errorText());
  setAsideRefused(import.passedOver(), dayFile);
  // Only now the day file may leave the work folder. A file left there is safe: the next start
  // knows every receipt stored from it.
  try {
    receipts.ArchiveDayFile();
  } catch (const agentsync::AgentsyncError& error) {
    LogError(QStringLiteral("The receipts are saved, but the day file was not archived: ") +
                 QString::fromStdString(error.what()) +
                 QStringLiteral(". The next start reads it again and stores none of its receipts twice."),
             ScreenName, QStringLiteral("SaveReceipts"), true);
    setMousePointer(99);
  }
  setStatus(QStringLiteral("Receipts Saved.. ") + import.summary());
  return DayImport::Stored;
}

void frmLoanImpExpMachine2::setAsideRefused(const std::vector<exchange::PassedOverRecord>& refused,
                                            const QString& dayFile) {
  if (refused.empty()) return;
  // Record n is line n of the day file.
  QList<int> numbers;
  QStringList lines;
  const QString name = QFileInfo(dayFile).fileName();
  for (const exchange::PassedOverRecord& record : refused) {
    numbers << record.index + 1;
    lines << QStringLiteral("Line %1 of %2: %3").arg(record.index + 1).arg(name, record.reason);
  }
  const exchange::SetAsideLines aside = exchange::setAsideRefusedLines(dayFile, numbers);
  const QString where = aside.error.isEmpty()
                            ? QStringLiteral("are set aside in ") + QDir::toNativeSeparators(aside.rejectsFile)
                            : QStringLiteral("stay in the archived day file (") + aside.error + u')';
  LogError(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nThese receipts were not stored and ") + where +
               QStringLiteral("; the other receipts are stored."),
           ScreenName, QStringLiteral("SaveReceipts"), true);
  setMousePointer(99);
}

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
    setMousePointer(99);
    setStatus(QStringLiteral("Export is failed,"));
    return false;
  }
}

bool frmLoanImpExpMachine2::ExportDeviceAgents() {
  agentsync::frmMain::instance().preparedWorkFolder();
  agentsync::colAgents agents;
  exchange::addDeviceAgents(agents);
  transliteratedAgents_ = exchange::transliteratedNames(agents);
  return agents.Save();
}

bool frmLoanImpExpMachine2::ExportDeviceLoans() {
  try {
    agentsync::colMasters masters;
    exchange::DeviceLoanSelection selection;
    selection.asOn = selection_->AsOn();
    selection.loanType = LoanType();
    selection.gathDay = GathDay();
    selection.areaSno = AreaSno();
    selection.branchSno = gBranch->BranchSno();
    const int count = exchange::addDeviceLoans(masters, selection, agentsync::clockNow().date(), [this](int n) {
      setStatus(QStringLiteral("Preparing Loans..") + QString::number(n));
    });
    if (!masters.Save()) {
      setStatus(QStringLiteral("Loans export Failed.. the loans were not sent.."));
      return false;
    }
    const int latin = transliteratedAgents_ + exchange::transliteratedNames(masters);
    setStatus(QString::number(count) + QStringLiteral(" Loans exported.") +
              (latin > 0 ? QStringLiteral(" %1 names sent in Latin letters.").arg(latin) : QString()));
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromStdString(error.what()), ScreenName, QStringLiteral("Export Loans"), true);
    setMousePointer(99);
    setStatus(QStringLiteral("Loans export Failed.. the loans were not sent.."));
    return false;
  }
}
