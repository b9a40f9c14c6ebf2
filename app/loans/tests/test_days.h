#pragma once
// A calendar day as the loan objects keep it, for the loan and receipt tests.
#include <QDate>
#include "DayNumber.h"

namespace loanstest {

inline core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

}  // namespace loanstest
