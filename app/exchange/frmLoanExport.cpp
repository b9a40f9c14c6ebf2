/*
 * Lays out a fixed-size screen whose one button writes the live loans to an XML file. start() runs
 * the export in the same call as the click, so the screen does not respond until it returns, and
 * then shows either the count and path or a fixed failure text. Esc closes the screen, and other
 * keys are offered to the main window's function key handling.
 */
#include "frmLoanExport.h"
#include <QDate>
#include <QLabel>
#include "CmdButton.h"
#include "MdiMen.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "live_loans_export.h"
#include "program_folder.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidth = 5415;
constexpr int FormHeight = 2880;

QLabel* label(QWidget* parent, const QString& text, const char* color, int top) {
  auto* shown = new QLabel(text, parent);
  shown->setAlignment(Qt::AlignCenter);
  shown->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
  // The width leaves 120 twips free on both sides: 5415 - 240 = 5175.
  vorn::setGeometryTwips(shown, 120, top, FormWidth - 240, 285);
  return shown;
}
}  // namespace

frmLoanExport::frmLoanExport() {
  setObjectName(QStringLiteral("frmLoanExport"));
  setWindowTitle(QStringLiteral("mFea_ExportLoan"));
  setStyleSheet(QStringLiteral("QWidget { font: 9pt Arial; }"));
  auto* title = new QLabel(QStringLiteral(" Loan Export to Xml"), this);
  title->setObjectName(QStringLiteral("lbTitle"));
  title->setAutoFillBackground(true);
  title->setStyleSheet(QStringLiteral("font: bold 9pt Arial; color: white; background: #000080;"));
  vorn::setGeometryTwips(title, 0, 0, FormWidth, 300);
  label(this, QStringLiteral("Click Start.. to Genrate Live Loans Xml file"), "#000080", 480);
  // Worked out once, when the screen is built; start() does not pass this date to the export.
  lbDate_ = label(this, QStringLiteral("As On..") + clsUtility::DateToText(core::toDayNumber(QDate::currentDate())),
                  "#000080", 810);
  lbMsg_ = label(this, QString(), "#800000", 1380);
  lbPath_ = label(this, QString(), "#000080", 1710);
  lbPath_->setWordWrap(true);
  cmd_ = new vorn::CmdButton(QStringLiteral("&Start"), this);
  // Centres the button: (5415 - 1215) / 2 leaves 2100 twips on either side.
  vorn::setGeometryTwips(cmd_, (FormWidth - 1215) / 2, 2250, 1215, 390);
  connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { start(); });
  setUpScreen(this, FormWidth, FormHeight, true);
  // The screen holds no lists, so activation clears the global flag and reloads nothing.
  onScreenActivate(this, [] { gReloadLists = false; });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               if (keyCode == vorn::KeyCode::Esc) {
                                 keyCode = 0;
                                 setMousePointer(0);
                                 closeScreen(this);
                               } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
                                 keyCode = 0;
                               }
                             },
                             {}});
}

void frmLoanExport::start() {
  // Both labels are emptied first, so a failed run does not stand beside the path of an earlier
  // success.
  lbMsg_->clear();
  lbPath_->clear();
  setMousePointer(99);
  const QString path = basekit::programFolder() + QStringLiteral("/LiveLoans.xml");
  const exchange::LiveLoansResult result = exchange::ExportLiveLoans(gCnnStr, path);
  // Put back before the result is looked at, so both ways out below have the normal pointer.
  setMousePointer(0);
  if (!result.saved) {
    lbMsg_->setText(QStringLiteral("No XML returned."));
    // The label carries a fixed text; the actual reason goes to LogError.
    LogError(result.failure, objectName(), QStringLiteral("ExportLiveLoans"), false);
    return;
  }
  lbMsg_->setText(QStringLiteral("Exported Successfully..") + QString::number(result.count) + QStringLiteral(" Loans."));
  lbPath_->setText(path);
}
