#pragma once
// The values the record tests write and read back: an amount from its text, a moment in UTC.
#include <QDateTime>
#include "Money.h"

namespace handlink::testing {

inline core::Money money(const char* text) { return *core::Money::parse(text); }

inline QDateTime at(int y, int m, int d, QTime time = QTime(0, 0)) { return QDateTime(QDate(y, m, d), time, Qt::UTC); }

}  // namespace handlink::testing
