#pragma once
// The month rows of the loan analysis: one per calendar month from the month of the first day
// to that of the last, labelled "2010  April" in the system's month names. A month with a
// result row carries its first and last day (inside the period) and its counts; one without
// carries only the label.
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Recordset.h"

namespace enquiry {

struct AnalysisRows {
  std::vector<QString> rows;  // seven TAB-joined cells each
  int firstWithData = -1;     // index into rows of the first month with a result row
  int closed = 0, toNew = 0, toOld = 0, issued = 0;
};

// The label of a month: the year in four digits, two blanks, the full month name.
QString monthLabel(int year, int month);

// The result set is sorted by "Year,Month" here; null gives label-only rows.
AnalysisRows analysisRows(db::Recordset* months, core::DayNumber fromDt, core::DayNumber toDt);

}  // namespace enquiry
