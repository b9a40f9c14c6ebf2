#pragma once
// The small routines every exchange screen shares: the name of a collection day, the voucher
// series remembered for a voucher type and the voucher number typed by hand.
#include <QString>
#include "DayNumber.h"

namespace exchange {

// "Sunday" (1) to "Saturday" (7); "" for 0 and any other value.
QString ColnDayName(int day);

// The series a voucher type starts with in the current branch and book view: the one remembered
// under "LoanPayment" (read only) as the series rules adjust it, or the rules' own choice.
int NextSeriesSno(int vchType);

// The number of a voucher in a series numbered by hand, asked with "Enter Serial Number" until a
// number is typed; "" for every other numbering (the number comes with the store). Hands back
// the series' cash ledger. Cancel on the prompt abandons: `cancelled` is set and "" returned, so
// the caller stores nothing.
QString AskVchNo(int seriesSno, core::DayNumber vchDate, const QString& defaultText, int& cashLedSno,
                 bool& cancelled);

}  // namespace exchange
