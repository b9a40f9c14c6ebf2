/*
 * Wraps the weekday words and the series rules for the exchange screens, and asks for a voucher
 * number where the series is numbered by hand.
 */
#include "exchange_helpers.h"
#include "clsDialogs.h"
#include "clsVchSeries.h"
#include "entry_series.h"
#include "globals.h"
#include "loan_type_words.h"

namespace exchange {

QString ColnDayName(int day) { return weekdayWord(day); }

int NextSeriesSno(int vchType) {
  EntrySeries series;
  return series.choose(QStringLiteral("LoanPayment"), vchType, 0);
}

QString AskVchNo(int seriesSno, core::DayNumber vchDate, const QString& defaultText, int& cashLedSno,
                 bool& cancelled) {
  cancelled = false;
  clsVchSeries series;
  bool loaded = false;
  series.Load(gCnnStr, seriesSno, vchDate, loaded);
  // Handed back before the numbering is looked at, so the caller has it for the other numberings
  // and after Cancel too.
  cashLedSno = series.CashLedSno();
  if (series.NumMethod() != EntrySeries::Manual) return {};
  for (;;) {
    const QString typed =
        clsDialogs::InputText(QStringLiteral("Enter Serial Number"), 1, 1, 0, defaultText, &cancelled);
    if (cancelled) return {};
    // A blank entry asks again.
    if (!typed.trimmed().isEmpty()) return typed.trimmed();
  }
}

}  // namespace exchange
