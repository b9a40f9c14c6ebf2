/*
 * Reads group and ledger records into rows and leaves out those with neither credit nor debit. A
 * load takes the window's level from the first readable record and sums the records on that level;
 * an expansion is given the level and returns rows without a total. Both build their rows with
 * groupRow, so indents and columns agree. An unreadable record is counted and skipped, and the
 * first error text is kept.
 */
#include "outstanding_group_rows.h"
#include "Recordset.h"
#include "report_texts.h"

namespace accountreports {
namespace {

struct GroupRecord {
  int level = 0, sno = 0;
  bool isGrp = false;
  QString name;
  core::Money debit, credit;
};

GroupRecord readRecord(const db::Recordset& r) {
  return {r.Fields("Level").toInt(),  r.Fields("Sno").toInt(),       r.Fields("IsGrp").toBool(),
          r.Fields("Name").toText(), r.Fields("Debit").toMoney(), r.Fields("Credit").toMoney()};
}

QString fixedOrEmpty(core::Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

ReportRow groupRow(const GroupRecord& g, int grpLevel, int viewType) {
  // Three blanks per level: with the window at level 2, a level 4 row gets 6 and a level 2 row
  // none.
  const int indent = viewType != LedgerWise && g.level > grpLevel ? (g.level - grpLevel) * 3 : 0;
  ReportRow row(OutstandingGroupCols);
  row.cells = QStringList{QString::number(g.sno),
                          g.isGrp ? QStringLiteral("True") : QStringLiteral("False"),
                          QString(indent, u' ') + g.name,
                          fixedOrEmpty(g.credit),
                          fixedOrEmpty(g.debit),
                          netText(g.credit, g.debit),
                          QString(),
                          QString::number(g.level)};
  return row;
}

}  // namespace

QString netText(core::Money credit, core::Money debit) { return balanceText(credit - debit, fixedLook()); }

OutstandingGroupRows outstandingGroupRows(db::Recordset& groups, int grpLevel, int viewType) {
  OutstandingGroupRows out;
  out.grpLevel = grpLevel;
  if (viewType == LedgerWise) groups.setSort(QStringLiteral("Name"));
  bool first = true;
  for (groups.MoveFirst(); !groups.Eof(); groups.MoveNext()) {
    ++out.recordsRead;
    GroupRecord g;
    try {
      g = readRecord(groups);
    } catch (const std::exception& error) {
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      continue;
    }
    // The level passed in serves only until a record has been read; the total, the indents and the
    // bold test below all use the level found here.
    if (first) out.grpLevel = g.level;
    first = false;
    // Only records on the window's level are added; deeper ones are shown without entering the
    // total.
    if (viewType != LedgerWise && g.level == out.grpLevel) out.total += g.credit - g.debit;
    if (g.credit.isZero() && g.debit.isZero()) continue;
    ReportRow row = groupRow(g, out.grpLevel, viewType);
    const bool bold = g.level == out.grpLevel && g.isGrp;
    for (int col : {2, 3, 4, 5}) {
      CellLook look;
      look.col = col;
      look.align = 0;
      look.bold = bold;
      row.looks.push_back(look);
    }
    out.rows.push_back(row);
  }
  return out;
}

OutstandingGroupRows outstandingGroupChildren(db::Recordset& groups, int grpLevel, int viewType, int expandedSno) {
  OutstandingGroupRows out;
  out.grpLevel = grpLevel;
  for (groups.MoveFirst(); !groups.Eof(); groups.MoveNext()) {
    ++out.recordsRead;
    GroupRecord g;
    try {
      g = readRecord(groups);
    } catch (const std::exception& error) {
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      continue;
    }
    // Both tests are needed: a ledger whose number equals the group's must still be shown.
    if (g.isGrp && g.sno == expandedSno) continue;
    if (g.credit.isZero() && g.debit.isZero()) continue;
    out.rows.push_back(groupRow(g, grpLevel, viewType));
  }
  return out;
}

std::vector<CellLook> expandedRowLooks(bool bold) { return amountBlockLooks({3, 4, 5}, bold, true); }

}  // namespace accountreports
