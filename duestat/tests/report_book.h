#pragma once
// The small company every loan report test reads: two branches, three areas whose serial
// order differs from their key order, two groups, two agents, five parties (one with two
// addresses, one without loans, one with a print name in Tamil) and ten loans of all four
// types with their receipts, around the report month of March 2024. Built once through the
// loan objects and cloned for each test. The expected figures of the tests are counted by
// hand from the table in report_book.cpp.
#include <map>
#include <string>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>
#include "DayNumber.h"
#include "Recordset.h"
#include "TestDatabase.h"

namespace duestat_test {

// A calendar date as a day number.
inline core::DayNumber D(int year, int month, int day) {
  return core::toDayNumber(QDate(year, month, day));
}

// The report month and its last day, the as-on day of the pending reports.
inline core::DayNumber MonthFrom() { return D(2024, 3, 1); }
inline core::DayNumber MonthTo() { return D(2024, 3, 31); }

class ReportBook : public testsupport::ScratchDatabase {
public:
  ReportBook();
  QString cnn() const { return connectionString(); }

  // Keys by the names the book gives: loans "L1".."L10" (their remarks), parties by ID
  // ("RAVI", "LAKSHMI", "SELVI", "KUMAR", "MURUGAN"), areas "North", "South", "East", groups
  // "GA", "GB", agents "Agent One", "Agent Two", branch "B2".
  int loan(const QString& name) const;
  int party(const QString& id) const;
  int area(const QString& name) const;
  int group(const QString& code) const;
  int agent(const QString& name) const;
  int secondBranch() const;

  // The chosen columns of every row of a result set, one text per row with the cells apart by
  // a blank, for comparing with a table counted by hand: "Column@loan" gives the loan's book name, "Column@party" the party's ID,
  // "Column@day" the date as yyyy-MM-dd ("0" for day 0), money two decimals, anything else
  // its text. The set is read from its first row.
  std::vector<std::string> render(db::Recordset& rows, const QStringList& columns) const;

private:
  std::map<int, QString> names(const QString& sql) const;
};

}  // namespace duestat_test
