/*
 * Opens the screen that belongs to a drill key for the loan on the grid's current row. The keys
 * are read from hidden cells of that row, and the row is selected again once the call returns,
 * even when the key matched no action.
 */
#include "report_drill.h"
#include "Msf.h"
#include "clsGenCompany.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "later_screens.h"
#include "numeric_text.h"

namespace loanreports {
namespace {
constexpr int Enter = 13;
constexpr int F4 = 115;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F10 = 121;
constexpr int CtrlHeld = 2;
}  // namespace

void reportGridDrill(vorn::Msf& msf, int keyCode, int shift, int photoCol, core::DayNumber asOn,
                     const QString& callFrom, int& rememberedRow) {
  if (gCompany->IsGroup()) return;
  const int row = msf.Row();
  const int loanSno = static_cast<int>(basekit::numericValue(msf.TextMatrix(row, 0)));
  if (loanSno < 1) return;
  // Set only after both checks, so a caption row or a group company leaves the caller's value
  // alone.
  rememberedRow = row;
  if (keyCode == Enter || keyCode == F7) {
    ShowLoanSummary(loanSno, asOn);
  } else if (keyCode == F4) {
    OpenLoanPaymentEntry(loanSno);
  } else if (keyCode == F8) {
    // The party history keeps the company's working date, as the loan register opens it.
    ShowPartyHistory(static_cast<int>(basekit::numericValue(msf.TextMatrix(row, 1))), gCompany->lDo());
  } else if (keyCode == F10 && shift != CtrlHeld) {
    // The cell mark is on only while ShowPhoto runs.
    msf.setCellMark(true);
    frmShowPhoto::ShowPhoto(msf.TextMatrix(row, photoCol).trimmed(), callFrom);
    msf.setCellMark(false);
  }
  msf.setRow(rememberedRow);
}

}  // namespace loanreports
