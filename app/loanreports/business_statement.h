#pragma once
// The business status as data: the 24 lines of the statement (fewer when the net difference
// is nothing), each with its caption, count, credit, debit, drill code and look, worked out
// from the four sets of the report call; the title of a loan type; and the row filter the
// collection list takes for a drill code.
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"

namespace enquiry {

enum class LineLook { Plain, Heading, Total, Closing, ItalicBlue, ItalicRed };

struct StatementLine {
  QString caption{};
  int count = 0;
  core::Money credit{};
  core::Money debit{};
  int drillCode = 0;
  LineLook look = LineLook::Plain;

  // The six cells: hidden, caption, count, credit, debit, drill code; zeros blank.
  QString rowText() const;
};

// From the first set of the call (its following sets read through NextRecordset); a missing
// set or row leaves its figures at 0. Throws db::RecordsetError for a missing field.
std::vector<StatementLine> businessStatement(db::Recordset* first);

// "    Loan Business Status (Daily)" and so on for types 1 to 4; "" for any other type.
QString businessStatusTitle(int loanType);

// The collection list's row filter for a drill code, from day numbers only; code 8 is one blank.
QString drillFilter(int drillCode, core::DayNumber fromDt, core::DayNumber toDt);

}  // namespace enquiry
