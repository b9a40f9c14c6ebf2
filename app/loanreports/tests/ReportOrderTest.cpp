// A report read in pieces lays its rows in the server's order: for every key it must be the order
// the program's own sort gives the same rows, names in any script and case, empty values and
// ties included.
#include <gtest/gtest.h>
#include <QStringList>
#include "Recordset.h"
#include "TestDatabase.h"
#include "report_order.h"

using namespace loanreports;

namespace {

const char* const Rows =
    "SELECT * FROM (VALUES (1, 'Zoe', 2), (2, 'ámala', 1), (3, 'Bala', 3), (4, 'arun', 1), (5, 'Arun', 2), "
    "(6, 'செல்வி', 3), (7, NULL, 1), (8, 'Édith', 2), (9, 'eclair', 3), (10, 'அருண்', 1), (11, 'bala', 2), "
    "(12, '', 3)) AS R(Sno, Name, Dues)";

QStringList snos(db::Recordset& rows) {
  QStringList order;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) order << rows.Fields("Sno").toText();
  return order;
}

}  // namespace

TEST(ReportOrder, TheServersOrderIsTheProgramsSort) {
  testsupport::ScratchDatabase scratch;
  const std::vector<std::vector<SortKey>> orders = {
      {{"Name", true}, {"Sno"}},
      {{"Dues", false, true}, {"Name", true}, {"Sno"}},
      {{"Dues"}, {"Sno", false, true}},
  };
  for (const auto& keys : orders) {
    SCOPED_TRACE(serverOrderBy(keys).toStdString());
    db::Recordset served = scratch.query(QLatin1String(Rows) + QStringLiteral(" ORDER BY ") + serverOrderBy(keys));
    db::Recordset sorted = scratch.query(QLatin1String(Rows));
    sorted.setSort(clientSort(keys));
    EXPECT_EQ(snos(served), snos(sorted));
  }
}
