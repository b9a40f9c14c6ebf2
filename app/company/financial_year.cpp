/*
 * Works out April-to-March years by turning day numbers into calendar dates and back.
 */
#include "financial_year.h"

#include <QDate>

namespace company {

FinancialYear financialYearOf(core::DayNumber day) {
  const QDate date = core::toDate(day);
  // January to March belong to the year begun the April before: 15 February 2024 gives a start of
  // 1 April 2023.
  const int year = date.month() < 4 ? date.year() - 1 : date.year();
  const core::DayNumber start = core::toDayNumber(QDate(year, 4, 1));
  return {start, yearEndAfter(start)};
}

core::DayNumber yearEndAfter(core::DayNumber start) {
  return core::toDayNumber(core::toDate(start - 1).addYears(1));
}

bool isYearStart(core::DayNumber day) {
  const QDate date = core::toDate(day);
  return date.day() == 1 && date.month() == 4;
}

bool isValidBooksFrom(core::DayNumber booksFrom, const FinancialYear& year) {
  return year.start <= booksFrom && booksFrom <= year.end;
}

}  // namespace company
