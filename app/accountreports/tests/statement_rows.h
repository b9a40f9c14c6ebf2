#pragma once
// Statement query rows made in memory and the texts a side of a laid statement shows.
#include <QStringList>
#include <memory>
#include <vector>
#include "Recordset.h"
#include "two_sided_layout.h"

namespace accountreports_test {

struct QueryRow {
  int level = 1;
  int nature = 3;
  int sno = 0;
  bool isGrp = true;
  QString name;
  QString amount = QStringLiteral("0");
  QString debit = QStringLiteral("0");
  int affectGp = 1;
};

// Level, GrpNature, Sno, IsGrp, Name, Amount, Debit, AffectGp.
std::unique_ptr<db::Recordset> statementRows(const std::vector<QueryRow>& rows);

// "name = amount" for each filled row of a side from row 3 down, the row number first when
// asked: "8: Gross Profit c/o = 40.00".
QStringList sideTexts(const accountreports::TwoSidedLayout& grid, accountreports::Side side,
                      bool withRows = false);

// The look a cell was given last; an empty look when it was given none.
accountreports::CellLook lookOf(const accountreports::TwoSidedLayout& grid, int row, int col);

}  // namespace accountreports_test
