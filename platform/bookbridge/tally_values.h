#pragma once
// The value texts of the import files: dates, flags, amounts, and texts with the characters an
// XML 1.0 file cannot carry dropped.
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace bookbridge {

QString dateText(core::DayNumber day);   // "yyyyMMdd"
QString flagText(bool on);               // "Yes" or "No"
// "." and no grouping, "-" when negative, two to four decimals: "500.00", "-10.125".
QString amountText(core::Money amount);
// The text without control characters other than TAB, LF and CR, U+FFFE, U+FFFF and lone
// surrogates, so any name or narration makes a file that parses.
QString xmlSafe(const QString& text);

}  // namespace bookbridge
