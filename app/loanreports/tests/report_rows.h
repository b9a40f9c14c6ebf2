#pragma once
// Rows built in memory in the shape of the report queries, for the builder tests that need a
// case the fixture book does not hold.
#include <QVariant>
#include <vector>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"

namespace loanreports_test {

// One loan of the collection list query: its particulars and one row per receipt day (or one
// row with day 0 when it has none).
struct ListLoan {
  int sno;
  core::DayNumber loanDate;
  int loanType;
  core::DayNumber dueMature;
  core::DayNumber nippuOn;
  qint64 opening;  // whole units
  std::vector<std::pair<core::DayNumber, qint64>> receipts;  // day, cents
  QString printName = QStringLiteral("Name");
};

db::Recordset collectionRows(const std::vector<ListLoan>& loans);

struct SheetLoan {
  QString serial;
  QString printName;
  QString partyId;
  core::DayNumber loanDate;
  qint64 amount, interest, received, receipts;  // whole units
  int areaSlno = 1;
  int indexPos = 1;
};

db::Recordset sheetRows(const std::vector<SheetLoan>& loans);

}  // namespace loanreports_test
