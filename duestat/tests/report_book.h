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

// A loan as the book issues it: amounts in whole units, due amount in ten-thousandths
// (366.67 is 3666700; the database holds it to the paisa). Branch 1 is the main branch, 2 the book's "B2".
struct BookLoan {
  const char* name;  // its remarks, the key the tests name it by
  const char* party;
  int branch;
  int type;
  int colnDay;
  core::DayNumber date;
  qint64 amount, interest, received;
  int dues;
  qint64 dueRaw;
  core::DayNumber first, mature;
  bool opening;
};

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

  // More loans and receipts on this clone, for tests that need loans the shared book lacks;
  // each call is one save through the loan objects. A receipt line's amount is in cents.
  int addLoan(const BookLoan& loan);
  void addReceipt(int branch, core::DayNumber date, const QString& loan, qint64 cents);

  // The chosen columns of every row of a result set, one text per row with the cells apart by
  // a blank, for comparing with a table counted by hand: "Column@loan" gives the loan's book name, "Column@party" the party's ID,
  // "Column@day" the date as yyyy-MM-dd ("0" for day 0), money two decimals, anything else
  // its text. The set is read from its first row.
  std::vector<std::string> render(db::Recordset& rows, const QStringList& columns) const;

private:
  std::map<int, QString> names(const QString& sql) const;
};

}  // namespace duestat_test
