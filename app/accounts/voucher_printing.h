#pragma once
// Printing one saved voucher: drawn in the layout its series names on the print preview and
// shown there first, from where the user prints it. A series that prints no vouchers refuses
// with a message that says how to turn printing on.
#include <QString>

class clsVchSeries;
class clsVoucher;

namespace vouchers {

// The refusal for a series whose "Print Voucher" is "No", with the road to turn it on.
QString printingOffText();

// Draws the voucher in the series' layout ("Standard", "KestinMorrow", else "Small") on the print
// preview and shows it.
void previewVoucher(clsVoucher& voucher, const clsVchSeries& series);

// The saved voucher of that key in its own series' layout, when the series prints vouchers;
// otherwise printingOffText() is shown. False when nothing was shown in the preview.
bool previewSavedVoucher(int masSno);

}  // namespace vouchers
