#pragma once
// What the voucher number box shows for a series: visible, tab stop, read-only, colour and
// text by numbering method (0 Automatic, 1 Manual, 2 None, 3 Semi).
#include <optional>
#include <QString>
#include "DayNumber.h"

class clsVchSeries;

namespace vouchers {

// The voucher loaded for alteration: its number, series, and the first day of the restart
// period its date lies in. A new voucher has series 0.
struct LoadedNumber {
  QString vchNo;
  int seriesSno = 0;
  core::DayNumber periodStart = 0;
};

struct NumberBox {
  bool visible = true;
  std::optional<bool> tabStop;   // none: unchanged
  std::optional<bool> readOnly;  // none: unchanged
  std::optional<quint32> color;  // none: unchanged
  std::optional<QString> text;   // none: unchanged
};

// The series loaded for the series and date on screen. An Automatic alteration keeps its number
// while the series is the loaded one and the date lies in the loaded date's restart period
// (the engine keeps the number then); Semi keeps it while the series is the loaded one.
NumberBox numberBoxFor(const clsVchSeries& series, const LoadedNumber& loaded);

}  // namespace vouchers
