#include "two_digit_year.h"
#include <QDate>

namespace basekit {

int yearOfTwoDigits(int twoDigits, int referenceYear) {
  const int earliest = referenceYear - 50;
  // The first year from the window's start that ends in the digits.
  const int offset = ((twoDigits - earliest) % 100 + 100) % 100;
  return earliest + offset;
}

int yearOfTwoDigits(int twoDigits) { return yearOfTwoDigits(twoDigits, QDate::currentDate().year()); }

}  // namespace basekit
