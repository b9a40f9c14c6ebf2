#pragma once
// The financial-year rules of company entry: a year runs from 1 April to the 31 March after
// it, and the books start inside it.
#include "DayNumber.h"

namespace company {

struct FinancialYear {
  core::DayNumber start = 0;  // 1 April
  core::DayNumber end = 0;    // the 31 March after it
};

// The financial year that holds the day.
FinancialYear financialYearOf(core::DayNumber day);
// One calendar year added to (start - 1): the 31 March after a 1 April start.
core::DayNumber yearEndAfter(core::DayNumber start);
bool isYearStart(core::DayNumber day);
// The books may start on any day of the year, its first and last included.
bool isValidBooksFrom(core::DayNumber booksFrom, const FinancialYear& year);

}  // namespace company
