#pragma once
// The loan report benchmark's cases: each Duestat member with its floor, one hand-written
// statement returning the same rows. Shared by the benchmark and the test that keeps every
// floor returning its report's rows.
#include <functional>
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "DbValue.h"
#include "Money.h"
#include "Recordset.h"

class clsColReport;

namespace devtools {

// What every case is run with: the book's last calendar month as the period, its last day as
// the as-on day, the span of its receipts as the analysis period, and the drill-down keys.
struct ReportArguments {
  QString cnn;
  core::DayNumber monthFrom = 0;
  core::DayNumber monthTo = 0;
  core::DayNumber bookFrom = 0;
  core::DayNumber bookTo = 0;
  int loanSno = 0;   // a loan with a year of receipts
  int partySno = 0;  // a party with several loans
  int loans = 0;     // the book's size
};

// Reads them from a book; throws BookError for a database without loans.
ReportArguments reportArgumentsOf(const QString& cnn);

// How the server plans a member's statements: an SQL function's at every call, a PL/pgSQL
// procedure's kept from call to call. Its floor is run the same way (the benchmark prepares a
// kept one once on a bare connection).
enum class Planning { PerCall, Kept };

struct ReportCase {
  const char* name;
  bool drillDown;
  Planning planning;
  std::function<std::unique_ptr<db::Recordset>(clsColReport&, const ReportArguments&)> member;
  QString floorSql;
  std::function<db::Params(const ReportArguments&)> floorParams;
};

const std::vector<ReportCase>& reportCases();
// The case of that name; throws BookError when there is none.
const ReportCase& reportCase(const char* name);

// What a case's rows must agree on: the columns in order (lower case), the row count and the
// sum of every money column. Every set of a call counts; a member of several sets agrees with
// its one-statement floor on the rows and on the sum of all money values.
struct RowsDigest {
  QStringList columns;
  int rows = 0;
  std::vector<core::Money> sums;
  bool operator==(const RowsDigest&) const = default;
};
RowsDigest digestOf(std::unique_ptr<db::Recordset> first);
QString describe(const RowsDigest& digest);

// The member's and the floor's rows, each read whole; throws BookError when either fails.
std::unique_ptr<db::Recordset> runMember(const ReportCase& c, const ReportArguments& a);
std::unique_ptr<db::Recordset> runFloor(const ReportCase& c, const ReportArguments& a);
// Both digests; throws BookError naming the case when they differ.
void checkFloorAgrees(const ReportCase& c, const ReportArguments& a);

}  // namespace devtools
