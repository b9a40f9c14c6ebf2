#pragma once
// "LiveLoans.xml": every loan still carrying a balance, nested under its party and the party
// under its area, for use outside the system. Attribute order is part of the format, so the
// document is written in order with a stream writer (UTF-8 with its declaration), through a
// temporary file that replaces the earlier document only once the whole one is written.
#include <stdexcept>
#include <QString>

namespace db {
class Field;
}

namespace exchange {

// A field value the conversions below cannot take.
class ValueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Each conversion takes a null value or an empty text as "no value".
QString TextValue(const db::Field& value);     // "" for no value, else the text
QString WholeValue(const db::Field& value);    // "0" for no value, else the whole number, halves to even
QString DecimalValue(const db::Field& value);  // "0" for no value, else the exact decimal: 1500, 15.5
QString DateValue(const db::Field& value);     // "" for no value, else "yyyy-mm-dd"

struct LiveLoansResult {
  bool saved = false;
  int count = 0;    // rows of the loan list
  QString failure;  // why nothing was saved
};

// Writes the document at path. Nothing is written, and an earlier document stays, when the
// loan list cannot be read, a value cannot be converted or the file cannot be saved.
LiveLoansResult ExportLiveLoans(const QString& cnn, const QString& path);

}  // namespace exchange
