/*
 * Rebuilds readings from their date and time parts under UTC without converting: 14:30 local stays
 * 14:30.
 */
#include "date_value.h"

namespace basekit {

QDateTime dateValue(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

QDateTime timeOnDayZero(QTime time) { return dateValue(QDate(1899, 12, 30), time); }

QDateTime asDateValue(const QDateTime& reading) { return dateValue(reading.date(), reading.time()); }

}  // namespace basekit
