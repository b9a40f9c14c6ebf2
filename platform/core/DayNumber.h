#pragma once
// Whole days from 30 December 1899 (day 0), the one date type of the system.
#include <QDate>
#include <QString>

namespace core {

using DayNumber = int;

// 0 to 99999 is the open period used by reports and look-ups.
constexpr DayNumber OpenPeriodFrom = 0;
constexpr DayNumber OpenPeriodTo = 99999;

QDate dayNumberEpoch();                         // 30 December 1899
DayNumber toDayNumber(const QDate& date);       // invalid date gives -1
QDate toDate(DayNumber day);

// "dd/mm/yyyy" both ways. Unreadable text gives a value below 0.
DayNumber dayNumberFromText(const QString& text);
QString dayNumberToText(DayNumber day);

// 1 = Sunday ... 7 = Saturday.
int weekdayOf(DayNumber day);

}  // namespace core
