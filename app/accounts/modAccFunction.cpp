/*
 * Serves other screens with three tasks: showing a ledger's balance in both books, writing the
 * list of invalid vouchers, and opening a ledger or group for alteration. The first two catch
 * standard exceptions and log them instead of passing them on. The voucher list is built as plain
 * lines first, then written, and finally offered to the user, who may have it opened by a
 * replaceable viewer.
 */
#include "modAccFunction.h"
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <exception>
#include "acc_amount_text.h"
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "frmAccLedGrp_Cre.h"
#include "frmAccLedger_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "message_service.h"
#include "modColFunction.h"
#include "product.h"
#include "program_folder.h"
#include "screen_host.h"

namespace {

const QString ModuleName = QStringLiteral("modAccFunction");
constexpr int OriginalBook = 1;
constexpr int SuspenseBook = 2;

// The viewer is a static inside the function, so it is built on first use and already exists when
// setTextViewer first swaps it.
TextViewer& textViewer() {
  static TextViewer viewer = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  return viewer;
}

void logFailure(const QString& text, const QString& label, bool show) { LogError(text, ModuleName, label, show); }

}  // namespace

// The caller keeps the returned viewer and passes it back here to restore it.
TextViewer setTextViewer(TextViewer viewer) {
  TextViewer previous = std::move(textViewer());
  textViewer() = std::move(viewer);
  return previous;
}

void ShowBalanceDetail(int ledSno, core::DayNumber toDt, core::DayNumber fromDt) {
  core::Money original;
  core::Money suspense;
  try {
    // Both books are read before anything is shown, so a failure in the second one does not leave
    // a half-filled box.
    original = GetLedgerBalance(ledSno, toDt, fromDt, gBranch->BranchSno(), OriginalBook);
    suspense = GetLedgerBalance(ledSno, toDt, fromDt, gBranch->BranchSno(), SuspenseBook);
  } catch (const std::exception& error) {
    // Empty balances would read as zero.
    logFailure(QString::fromUtf8(error.what()), QStringLiteral("ShowBalanceDetail"), true);
    return;
  }
  int answer = 0;
  // Three lines of label, colon and amount, then the title. The total is added before it becomes
  // text, so 100.00 Cr and 100.00 Dr cancel to zero.
  clsUtility::ShowInfoLines(QStringLiteral("Orginal"), QStringLiteral(":"), drCrText(original),
                            QStringLiteral("Suspense"), QStringLiteral(":"), drCrText(suspense),
                            QStringLiteral("Total"), QStringLiteral(":"), drCrText(original + suspense),
                            QStringLiteral("Balance Detail"), &answer);
}

// Each voucher adds two lines to the two of the heading, so three vouchers give eight lines.
QStringList invalidVoucherLines(db::Recordset& rows, core::DayNumber today, const QString& companyName) {
  QStringList lines{QStringLiteral("List of Invalid Vouchers As On ") + clsUtility::DateToText(today, 0) +
                        QStringLiteral(" - ") + companyName,
                    QString()};
  int n = 0;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    ++n;
    lines << QString::number(n) + QStringLiteral(".VchNo : ") + rows.Fields(QStringLiteral("Vch_No")).toText() +
                 QStringLiteral("\tVch Date : ") +
                 clsUtility::DateToText(rows.Fields(QStringLiteral("Vch_Date")).toDay(), 0) +
                 QStringLiteral("\tVch Type : ") + rows.Fields(QStringLiteral("VchType_Name")).toText() +
                 QStringLiteral("\tAmount Diff : ") + rows.Fields(QStringLiteral("AmtDiff")).toMoney().toShortText()
          << QString();
  }
  return lines;
}

void InvalidVoucherLog(db::Recordset& rows) {
  // Must come before the file is opened: Truncate would otherwise wipe the list of an earlier run.
  if (rows.RecordCount() == 0) return;
  const QString path = basekit::programFolder() + QStringLiteral("/InvalidVouchers.Txt");
  try {
    // The file lives inside the try block, so it is closed and its buffer flushed before the
    // question is asked and a viewer can read it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw basekit::Error(file.errorString());
    const QStringList lines = invalidVoucherLines(rows, core::toDayNumber(QDate::currentDate()), gCompany->Name());
    // The file is not opened in text mode, so the CR LF is added here and written unchanged on
    // every platform.
    for (const QString& line : lines)
      if (file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0) throw basekit::Error(file.errorString());
  } catch (const std::exception& error) {
    // No question about a file that was not written.
    logFailure(QString::fromUtf8(error.what()), QStringLiteral("InvalidVoucherLog"), false);
    return;
  }
  basekit::BoxRequest question;
  question.text = QStringLiteral("Some invalid vouchers are found..\r\nCheck the list in the path : ") + path +
                  QStringLiteral("\r\nDo you want open the file now..!");
  question.title = product::name();
  question.buttons = basekit::Buttons::YesNo;
  question.icon = basekit::BoxIcon::Information;
  if (basekit::PromptService::current().box(question) == basekit::AnswerYes) textViewer()(path);
}

void OpenLedgerAlter(bool isGroup, int sno) {
  if (isGroup) {
    // The screen is shared and may still hold settings from an earlier use, so the creation flag
    // is cleared and the serial set before it is shown.
    auto& entry = sharedScreen<frmAccLedGrp_Cre>();
    entry.setDirectCreation(false);
    entry.setAlterSno(sno);
    showScreen(&entry);
    return;
  }
  auto& entry = sharedScreen<frmAccLedger_Cre>();
  entry.setAlterSno(sno);
  showScreen(&entry);
}
