/*
 * Exports the company's masters and vouchers to two XML files for Tally, as the choice boxes ask.
 * CmdStart_Click makes one clsTallyExport for the run; the Export methods read the engine's lists
 * and hand their rows to it, and writeFile then writes what was gathered. Failures travel as
 * exceptions to CmdStart_Click, which ends the run and reports them. The bar and the message label
 * are shared by the reading steps and the writing, each step starting the bar again from 0.
 */
#include "frmExportTally.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "ProgBar.h"
#include "Txt.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsTallyExport.h"
#include "clsUtility.h"
#include "clsVchType.h"
#include "clsVoucher.h"
#include "color_value.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "labelled_boxes.h"
#include "program_folder.h"
#include "screen_host.h"
#include "tally_handover.h"
#include "twips_geometry.h"
#include "screen_fonts.h"

using namespace accountreports;

namespace {
// Form and box sizes are in twips and go through the twips helpers, not straight to Qt.
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 255;
// Colour values hold blue in the high byte and red in the low one, so 0x00800000 is dark blue;
// colorFromValue turns them into Qt colours.
constexpr quint32 ActiveTitle = 0x80000002;
constexpr quint32 FrameCaption = 0x000000C0;
constexpr quint32 DarkBlue = 0x00800000;
constexpr quint32 Green = 0x00008000;
constexpr quint32 PathsColour = 0x00000040;
constexpr int SuspenseOnly = 2;
const QString Yes = QStringLiteral("Yes");
const QString ThisBranch = QStringLiteral("This Branch");
const QString AllBranches = QStringLiteral("All Branches");

// Only a user of the main branch of a company of several branches reads other branches' books.
bool mayExportAllBranches() { return gAccSetup->MultiBranch() && gBranch->IsMain(); }

void colour(QWidget* widget, quint32 value) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, basekit::colorFromValue(value));
  widget->setPalette(palette);
}

// Whether a key in the function row goes on to the menu bar from this screen.
bool reachesMenu(int keyCode) {
  using vorn::KeyCode::F1;
  // These are F1, F2, F3, F10 and F11.
  return keyCode == F1 || keyCode == F1 + 1 || keyCode == F1 + 2 || keyCode == F1 + 9 || keyCode == F1 + 10;
}

// The engine's list, or the engine's text as the run's failure.
std::unique_ptr<db::Recordset> listed(std::unique_ptr<db::Recordset> rows, const QString& errorText) {
  // The fallback sentence matters: CmdStart_Click takes an empty failure text for success and
  // would show Finished.
  if (!rows) throw basekit::Error(errorText.isEmpty() ? QStringLiteral("The list could not be read..") : errorText);
  return rows;
}
}  // namespace

frmExportTally::frmExportTally() {
  setObjectName(QStringLiteral("frmExportTally"));
  setFont(basekit::arialMetricFont(9));

  auto* title = new QLabel(QStringLiteral("    Export to Tally"), this);
  title->setAutoFillBackground(true);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::Window, basekit::colorFromValue(ActiveTitle));
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  title->setPalette(titlePalette);
  QFont bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  title->setFont(bold);
  vorn::setGeometryTwips(title, 0, 0, 10140, 270);
  lb_[0] = title;

  const auto frame = [this](const QString& caption, int top) {
    auto* box = new QGroupBox(caption, this);
    colour(box, FrameCaption);
    vorn::setGeometryTwips(box, 3022, top, 4110, 1215);
    return box;
  };
  frmVch_ = frame(QStringLiteral("Voucher Entries"), 2010);
  frAdv_ = frame(QStringLiteral("Advance Setting"), 3405);
  // One more row than its design: the folder the files are written in.
  frAdv_->resize(frAdv_->width(), vorn::sizeFromTwips(frAdv_, 0, 1545).height());

  // The date boxes are wider than the choice boxes so that a whole date shows in any font; the
  // four short boxes are narrow, so their text is centred.
  const vorn::BoxPlace places[6] = {{"From", 735, 540, 1260, 120, 555},
                                    {"To", 2550, 540, 1260, 2190, 555},
                                    {"Update all masters", 2550, 360, 990, 435, 375},
                                    {"Update all vouchers", 2550, 690, 990, 435, 705},
                                    {"Save &In", 1245, 1050, 2400, 435, 1065},
                                    {"Branches", 1245, 870, 2565, 120, 885}};
  // The branches come after the period, in the boxes' order as on the screen.
  for (int i : {0, 1, BranchesBox, 2, 3, FolderBox}) {
    QGroupBox* frame = i < 2 || i == BranchesBox ? frmVch_ : frAdv_;
    const vorn::LabelledBox made =
        vorn::addLabelledBox(frame, places[i], i, {.height = BoxHeight, .captionGap = 60});
    colour(made.caption, DarkBlue);
    // Captions sit one above their box's index because lb_[0] is the title: the caption of box 2
    // is lb_[3].
    lb_[i + 1] = made.caption;
    vorn::Txt* box = txt_.add(i, made.box);
    box->setObjectName(QStringLiteral("Txt%1").arg(i));
    colour(box, 0);
  }
  for (int i : {0, 1}) {
    txt_(i).settexttype(vorn::Txt::Date);
    txt_(i).setdatebound(true);
  }
  txt_(0).setFirstText(true);
  for (int i : {2, 3}) {
    txt_(i).settexttype(vorn::Txt::Choice);
    // The star separates the choices. CmdStart_Click compares the text with Yes, so the first
    // choice has to be spelled like that constant.
    txt_(i).setyesnotxt(QStringLiteral("Yes*No"));
    txt_(i).setText(Yes);
  }
  txt_(FolderBox).setText(basekit::programFolder());
  vorn::Txt& branches = txt_(BranchesBox);
  branches.settexttype(vorn::Txt::Choice);
  branches.setyesnotxt(ThisBranch + QLatin1Char('*') + AllBranches);
  branches.setText(ThisBranch);
  // Without the right to all branches the box stays on This Branch; exportBranch tests the right
  // again when it reads the box.
  branches.setEnabled(mayExportAllBranches());
  branches.setTabStop(mayExportAllBranches());
  // Browsing is for the mouse; from the keyboard the folder is typed, and Enter goes on to Start.
  cmdBrowse_ = new QPushButton(QStringLiteral("..."), frAdv_);
  cmdBrowse_->setObjectName(QStringLiteral("CmdBrowse"));
  cmdBrowse_->setToolTip(QStringLiteral("Browse for folder"));
  cmdBrowse_->setFocusPolicy(Qt::NoFocus);
  vorn::setGeometryTwips(cmdBrowse_, 3675, 1050, 375, BoxHeight);
  connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
    const QString folder = clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for the Exported Files"));
    // An empty answer leaves the typed folder as it is.
    if (!folder.trimmed().isEmpty()) txt_(FolderBox).setText(folder);
  });

  cmdStart_ = new vorn::CmdButton(QStringLiteral("Start"), this);
  cmdStart_->setObjectName(QStringLiteral("CmdStart"));
  vorn::setGeometryTwips(cmdStart_, 4530, 5145, 1095, 270);
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { CmdStart_Click(); });

  // The two message labels are centred under the bar across the screen, so a long path is
  // never cut off.
  lbMsg_ = new QLabel(QStringLiteral("Start Update..."), this);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  lbMsg_->setFont(basekit::screenFont(9));
  lbMsg_->setAlignment(Qt::AlignCenter);
  colour(lbMsg_, Green);
  vorn::setGeometryTwips(lbMsg_, 0, 5625, FormWidth, BoxHeight);
  lbMsg_->hide();
  progBar_ = new vorn::ProgBar(this);
  progBar_->setObjectName(QStringLiteral("ProgBar"));
  progBar_->setColors(0x0080FFFF, 0x00E3DFE0);
  vorn::setGeometryTwips(progBar_, 3045, 5940, 4095, 300);
  progBar_->hide();
  lbMsg1_ = new QLabel(this);
  lbMsg1_->setObjectName(QStringLiteral("lbMsg1"));
  lbMsg1_->setFont(basekit::screenFont(9));
  lbMsg1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbMsg1_->setWordWrap(true);
  colour(lbMsg1_, PathsColour);
  vorn::setGeometryTwips(lbMsg1_, 0, 6000, FormWidth, 1200);
  lbMsg1_->hide();

  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  setWindowFlag(Qt::FramelessWindowHint);
  vorn::setScreenSizeTwips(this, FormWidth, FormHeight);
  clsUtility::SetupForm(this, false);
  SetPeriod();
}

// Defined here, where clsTallyExport is a complete type, as the deletion by tally_ needs.
frmExportTally::~frmExportTally() = default;

QLabel& frmExportTally::lb(int index) const { return *lb_.at(index); }

vorn::Txt& frmExportTally::Txt(int index) const { return txt_(index); }

// Both boxes start at the ends of the company's year and are limited to it. ExportVouchers later
// reads the dates back from the text, not from the tag.
void frmExportTally::SetPeriod() {
  const core::DayNumber days[] = {gCompany->YearFrom(), gCompany->YearTo()};
  for (int i : {0, 1}) {
    vorn::Txt& box = txt_(i);
    box.setText(clsUtility::DateToText(days[i], 0));
    box.setTag(QString::number(days[i]));
    box.setMinDate(days[0]);
    box.setMaxDate(days[1]);
    box.setDateRole(i + 1);
  }
}

void frmExportTally::CmdStart_Click() {
  // Refused before any label, button or exporter is touched, so nothing has to be put back.
  if (gAccountsType == SuspenseOnly) {
    clsUtility::ShowMessage(QStringLiteral("Sorry..Only Suspense Posting is Not Possible.."), 1);
    return;
  }
  lbMsg1_->hide();
  // A new exporter for each run, so no rows of an earlier run get into the files.
  tally_ = std::make_unique<clsTallyExport>(this);
  // The four texts go into one arg call, which fills all places in a single pass; a percent sign
  // with a digit in the company's name is then not taken for a place.
  tally_->setNote(QStringLiteral("%1: the books of %2, %3 to %4")
                      .arg(gCompany->Name(), branchesText(), txt_(0).text(), txt_(1).text()));
  connect(tally_.get(), &clsTallyExport::OnExport, this, &frmExportTally::Tally_OnExport);
  cmdStart_->setEnabled(false);
  setMousePointer(99);
  progBar_->show();
  lbMsg_->show();

  QString mastersPath;
  QString vouchersPath;
  QString failure;
  // The first failure skips all remaining steps, but both handlers fall through to the clean-up
  // below, so Start is enabled again and the pointer restored.
  try {
    if (txt_(2).text() == Yes) {
      ExportGroups();
      ExportLedgers();
      ExportVoucherTypes();
      const QString path = exportFolder() + QStringLiteral("/Masters.xml");
      writeFile(clsTallyExport::MastersFile, path);
      // The path is kept only once its file is written. If the vouchers then fail, the closing
      // message still names Masters.xml and leaves the voucher line empty.
      mastersPath = path;
    }
    if (txt_(3).text() == Yes) {
      ExportVouchers();
      const QString path = exportFolder() + QStringLiteral("/Vouchers.xml");
      writeFile(clsTallyExport::VouchersFile, path);
      vouchersPath = path;
    }
  } catch (const basekit::Error& error) {
    failure = error.text();
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }

  tally_.reset();
  progBar_->hide();
  setMousePointer(0);
  // After a failure the label keeps the text of the step that was reached.
  if (failure.isEmpty()) lbMsg_->setText(QStringLiteral("Finished.."));
  lbMsg1_->setText(QStringLiteral("Exported files of %1 are saved in \n").arg(branchesText()) + mastersPath + u'\n' +
                   vouchersPath);
  lbMsg1_->show();
  cmdStart_->setEnabled(true);
  if (!failure.isEmpty()) LogError(failure, objectName(), QStringLiteral("CmdStart_Click"), true);
}

QString frmExportTally::exportFolder() const {
  const QString typed = QDir::fromNativeSeparators(txt_(FolderBox).text().trimmed());
  if (typed.isEmpty()) return basekit::programFolder();
  return typed.endsWith(u'/') && typed.size() > 1 ? typed.chopped(1) : typed;
}

// 0 stands for all branches in the engine's lists, and branchesText words the note and the closing
// message from the same value, so the texts agree with what was read.
int frmExportTally::exportBranch() const {
  return mayExportAllBranches() && txt_(BranchesBox).text() == AllBranches ? 0 : gBranch->BranchSno();
}

QString frmExportTally::branchesText() const {
  return exportBranch() == 0 ? QStringLiteral("all branches") : QStringLiteral("the branch ") + gBranch->BranchName();
}

// An existing file is removed before the new one is written. Export reports failure by a reason
// text, which is thrown here so that the run stops and the path is not listed as saved.
void frmExportTally::writeFile(int kind, const QString& path) {
  if (clsUtility::FileExists(path)) clsUtility::DeleteFiles(path);
  const QString reason = tally_->Export(kind, path);
  if (!reason.isEmpty()) throw basekit::Error(reason);
}

// Fills the exporter's groups and writes no file; writeFile has to follow once the ledgers and
// voucher types are gathered too.
void frmExportTally::ExportGroups() {
  startStep(QStringLiteral("Exporting Group.."));
  clsLedGroup groups;
  auto rows = listed(groups.List(gCnnStr, 0), groups.ErrorText());
  handOverGroups(*rows, tally_->Groups(), [this](int row, int count) { showRow(row, count); });
}

void frmExportTally::ExportLedgers() {
  startStep(QStringLiteral("Exporting Ledger.."));
  // The openings of the company's year: each ledger's balance carried to its start.
  clsLedger ledgers;
  // The openings and their bills are taken at the start of the company's year, whatever the From
  // box says; the period boxes limit only the vouchers.
  auto rows = listed(ledgers.ExportList(gCnnStr, gCompany->YearFrom(), exportBranch()), ledgers.ErrorText());
  auto bills = listed(ledgers.ExportBills(gCnnStr, gCompany->YearFrom(), exportBranch(), gAccountsType),
                      ledgers.ErrorText());
  handOverLedgers(*rows, *bills, gAccountsType, tally_->Ledgers(),
                  [this](int row, int count) { showRow(row, count); });
}

void frmExportTally::ExportVoucherTypes() {
  startStep(QStringLiteral("Exporting Vch Type.."));
  clsVchType types;
  auto rows = listed(types.List(gCnnStr, 2), types.ErrorText());
  handOverVchTypes(*rows, tally_->VchTypes(), [this](int row, int count) { showRow(row, count); });
}

void frmExportTally::ExportVouchers() {
  startStep(QStringLiteral("Exporting Voucher.."));
  const core::DayNumber fromDt = clsUtility::TextToDate(txt_(0).text());
  const core::DayNumber toDt = clsUtility::TextToDate(txt_(1).text());
  clsVoucher vouchers;
  auto rows = listed(vouchers.List(gCnnStr, fromDt, toDt, exportBranch(), 0, QString(), gAccountsType, false, 0),
                     vouchers.ErrorText());
  // Cancelled vouchers are filtered out before the rows are handed over, so they do not reach the
  // file.
  rows->setFilter(QStringLiteral("Vch_Cancel = 0"));
  auto bills = listed(vouchers.ExportBills(gCnnStr, fromDt, toDt, exportBranch(), gAccountsType),
                      vouchers.ErrorText());
  handOverVouchers(*rows, *bills, tally_->Vouchers(), [this](int row, int count) { showRow(row, count); });
}

void frmExportTally::Tally_OnExport(double percent, const QString& detail) {
  lbMsg_->setText(detail);
  // nearbyint rounds halves to the even number in the default rounding mode: 12.5 percent shows as
  // 12 and 13.5 as 14.
  progBar_->setValue(std::nearbyint(percent));
}

void frmExportTally::startStep(const QString& text) {
  progBar_->setValue(0);
  lbMsg_->setText(text);
}

// Passed as the progress callback to each hand-over, with the current row and the number of rows.
void frmExportTally::showRow(int row, int rows) { progBar_->setValue(percentHalfEven(row, rows)); }

// Setting keyCode to 0 marks the key as used. A function key is used up only when the menu bar
// took it; otherwise it goes on unchanged.
void frmExportTally::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
  } else if (reachesMenu(keyCode) && MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}

void frmExportTally::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}
