#pragma once
// Date values exchanged with devices: wall-clock readings as QDateTime with a UTC spec, so no
// time-zone rule ever shifts them. Date value 0 is 30/12/1899 00:00; a time alone is that time
// on day 0.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace basekit {

QDateTime dateValue(QDate date, QTime time = QTime(0, 0));
QDateTime timeOnDayZero(QTime time);
// The same wall-clock reading under the UTC spec (a clock reading in local time, say).
QDateTime asDateValue(const QDateTime& reading);

}  // namespace basekit
