/*
 * Turns a series' numbering method into settings for the number box without touching the box
 * itself. Fields left unset tell the caller to keep what is there, as with the text under manual
 * numbering.
 */
#include "voucher_numbering.h"
#include "clsVchSeries.h"

namespace vouchers {

namespace {
constexpr quint32 Red = 255;
constexpr quint32 Black = 0;
}  // namespace

NumberBox numberBoxFor(const clsVchSeries& series, const LoadedNumber& loaded) {
  // A new voucher has a loaded series of 0, and the first test keeps that from matching a series
  // whose serial is also 0.
  const bool sameSeries = loaded.seriesSno != 0 && series.SeriesSno() == loaded.seriesSno;
  NumberBox box;
  switch (series.NumMethod()) {
    case 0:
      box.tabStop = false;
      box.readOnly = true;
      box.color = Red;
      box.text = sameSeries && series.restartPeriodStart() == loaded.periodStart
                     ? loaded.vchNo
                     : series.BillPrefix() + series.NextNoText() + series.BillSuffix();
      break;
    case 1:
      box.tabStop = true;
      box.readOnly = false;
      box.color = Black;
      break;
    case 2:
      box.visible = false;
      break;
    case 3:
      box.tabStop = false;
      box.readOnly = true;
      box.color = Red;
      box.text = sameSeries ? loaded.vchNo
                            : series.BillPrefix() + QString::number(series.CurrentNo()) + series.BillSuffix();
      break;
    default:
      break;
  }
  return box;
}

}  // namespace vouchers
