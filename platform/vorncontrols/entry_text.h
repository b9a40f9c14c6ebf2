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

}  // namespace vorn
