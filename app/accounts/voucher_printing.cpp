/*
 * Draws a voucher on the shared print preview in the layout its series names, then shows the
 * preview. previewSavedVoucher fetches the voucher and its series by key and goes on to
 * previewVoucher, which is also called directly with a voucher already in memory. previewVoucher
 * does not ask whether the series prints vouchers, so its callers must.
 */
#include "voucher_printing.h"
#include "DrawingSurface.h"
#include "basekit_error.h"
#include "clsUtility.h"
#include "message_service.h"
#include "clsVchPrint.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "schema/clsGenSetup.h"

namespace vouchers {

QString printingOffText() {
  return QStringLiteral("This voucher series does not print vouchers..\n"
                        "To print them: Features > Voucher Series > Display, Enter on the series, "
                        "Print Voucher \"Yes\", Save..");
}

void previewVoucher(clsVoucher& voucher, const clsVchSeries& series) {
  clsVchPrint print;
  print.setVoucherHeading(series.VchHeading());
  print.setPrintCompAdd(series.PrintCompAdd());
  print.setShowPreview(true);
  print.setPrintTamil(gGenSetup->PrintGraphic());
  print.setFontName(gGenSetup->RegionalFont());
  basekit::DrawingSurface& page = frmPrintPreview::instance()->surface();
  // The preview is a single shared instance, so this has to come before the new drawing.
  page.clearBeforeNextDrawing();
  print.setobjPreView(&page);
  const QString style = series.PrintStyle().trimmed();
  if (style == QStringLiteral("Standard")) {
    print.Standard(voucher);
  } else if (style == QStringLiteral("KestinMorrow")) {
    print.KestinVoucher(voucher, true);
  } else {
    print.Small(voucher);
  }
  frmPrintPreview::instance()->Show();
}

// A voucher or series that cannot be read throws, while a series with printing off shows a message
// and gives false.
bool previewSavedVoucher(int masSno) {
  auto voucher = clsVoucher().Fetch(gCnnStr, masSno);
  if (!voucher) throw basekit::Error(QStringLiteral("The voucher could not be read.."));
  clsVchSeries series;
  bool found = false;
  series.Load(gCnnStr, voucher->SeriesSno(), voucher->VchDate(), found);
  if (!found) throw basekit::Error(series.ErrorText().isEmpty() ? QStringLiteral("No voucher series found..")
                                                                : series.ErrorText());
  if (!series.PrintVoucher()) {
    clsUtility::ShowMessage(printingOffText(), basekit::KindInformation);
    return false;
  }
  previewVoucher(*voucher, series);
  return true;
}

}  // namespace vouchers
