#pragma once
// Completion of typed dates and numbers in entry boxes.
#include <optional>
#include <QDate>
#include <QString>

namespace vorn {

// d/m/yyyy, d/m/yy, ddmmyyyy or ddmmyy with "/", "-" or "." between the parts; a two-digit
// year is read around today's (basekit::yearOfTwoDigits). Empty optional when the text is no
// real date.
std::optional<QDate> readTypedDate(const QString& text);

// "-0012" -> "-12". Empty optional for text that holds no digit.
std::optional<QString> completeWholeNumber(const QString& text);

// "1500" -> "1500.00", ".5" -> "0.50", rounded half away from zero at two places.
// Empty optional for text that holds no digit.
std::optional<QString> completeAmount(const QString& text);

// A number pasted into a box, as its keys would be typed: outer blanks go, and so do the commas
// of digit groups written in the Western ("1,500,000") or the Indian way ("15,00,000"). Any other
// comma ("1,5", or "0,500", which may be half a rupee written with a decimal comma) stays, so the
// box's filter refuses the text rather than read another number.
QString pastedNumber(const QString& text);

// What a box or cell says when it keeps two places of an amount typed with more: "Amount
// rounded to 12.35..".
QString amountRoundedNotice(const QString& shown);

}  // namespace vorn
