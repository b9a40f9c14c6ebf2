#pragma once
// The machine records' field encodings beyond text and whole numbers: amounts in 8 digits with
// two implied decimals, "dd/MM/yy" dates, and the BCD dates and times the machine writes.
// A field that does not read gives nullopt, never a 0 made up from bad bytes: the record it
// belongs to does not read.
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>
#include "Money.h"

namespace handlink {

// "00207540" for 2075.4 (rounded to cents, halves away from zero); nullopt for an amount that
// is negative or needs more than 8 digits, which the field cannot carry.
std::optional<QString> PadAmount(core::Money value);
// One to eight digits with two implied decimals: "00207540" is 2075.40, "50" is 0.50; anything
// else ("", a sign, a blank or letter among the digits) is nullopt.
std::optional<core::Money> ParseAmount(const QString& text);
// Day in characters 1-2, month 4-5, year 7-8 of eight (read by basekit::yearOfTwoDigits, as the
// BCD year is); a day or month past its range carries over ("31/02/24" is 2 March 2024); ""
// (a blank field) is date value 0; any other text whose day, month or year is not two digits is
// nullopt.
std::optional<QDateTime> ParseShortDate(const QString& text);

enum class BcdMode { Date = 0, Time = 1, DateAndTime = 2 };
// Each byte holds two decimal digits (0x25 is 25). Date: day, month, year; time: hour, minute
// on day 0; date and time: day, month, year, a byte not read, hour, minute. nullopt when a half
// byte is not a digit, the time is not a time of day, or the bytes run past the frame.
std::optional<QDateTime> ParseBcdDate(QByteArrayView frame, qsizetype start, BcdMode mode);

}  // namespace handlink
