#pragma once
// The conversions of the loan settings boxes.
#include <optional>
#include <QString>

// A rate box's text as the setting holds it: the numeric value of the text.
float loanRateValue(const QString& text);
// A rate setting as its box shows it: the shortest decimal text.
QString loanRateText(float value);

// A nippu period box's text as a whole number of days, halves rounded to even; none when it
// lies outside 0 to 32767, which the settings cannot hold.
std::optional<short> nippuPeriod(const QString& text);
