#pragma once
// The trial balance's rows: per group or ledger the opening, transaction and closing amounts as
// Debit, Credit and Balance texts, the row filter of the column set, the nine totals added as
// the texts show them, the block counts of the detail view, and for the whole book the
// " Diff.in Opening Balances" row that makes the two sides agree. Also the rows an expansion of
// one group inserts under it.
#include <QString>
#include <array>
#include <vector>
#include "Money.h"
#include "report_rows.h"
#include "report_texts.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int TrialBalanceCols = 13;
constexpr int TrialBalanceHeadingRows = 3;
constexpr int TrialSerialCol = 0;
constexpr int TrialGroupFlagCol = 1;
constexpr int TrialNameCol = 2;
constexpr int TrialCountCol = 12;  // rows shown under a group row
constexpr int WholeBook = 1;

enum class TrialView { Grouped = 0, Detail = 1, LedgerWise = 2 };

struct TrialBalanceSelection {
  int grpSno = WholeBook;  // as read: 0 already read as the whole book
  TrialView view = TrialView::Grouped;
  bool withTransactions = false;  // "Show Transactions Also"; else "Show Balance Only"
  int grpLevel = 0;               // kept when the recordset is empty
  AmountLook look;
};

// The nine running sums, each of amounts as their texts show them; a balance is credit positive.
struct TrialBalanceTotals {
  core::Money opnDr, opnCr, opnBal, trnDr, trnCr, trnBal, clsDr, clsCr, clsBal;
};

struct TrialBalanceRows {
  std::vector<ReportRow> rows;  // the kept rows, in the order delivered
  int grpLevel = 0;             // the first record's level
  TrialBalanceTotals totals;    // the difference row included
  bool hasDifference = false;
  ReportRow difference{TrialBalanceCols};
  QString fault;  // a record that could not be read: the rows before it only, no totals
};

TrialBalanceRows trialBalanceRows(db::Recordset& records, const TrialBalanceSelection& selection);

// The rows an expansion inserts under a group row: the closing as the engine gives it, only the
// rows with a closing balance, indented against the window's level.
struct TrialBalanceChildren {
  std::vector<ReportRow> rows;
  QString fault;
};
TrialBalanceChildren trialBalanceChildren(db::Recordset& records, int grpLevel,
                                          const AmountLook& look);

// The total line: the six Debit and Credit totals always written (0 too), the three balances
// as balance texts, the other columns empty.
std::array<QString, TrialBalanceCols> trialBalanceFooter(const TrialBalanceTotals& totals,
                                                         const AmountLook& look);

// The looks of a row's nine amount cells: flag true on a group row whose members show under it,
// false on the grid's empty last row.
std::vector<CellLook> amountCellLooks(bool bold, bool flag);

QString trialBalanceTitle(const QString& ledName, bool multiBranch, int branchSno,
                          const QString& branchName);

}  // namespace accountreports
