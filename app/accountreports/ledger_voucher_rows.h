#pragma once
// The voucher list's rows: per voucher its line (or "(as per details)" with one detail line per
// other ledger), its remarks line, then the Opening Balance line, Current Total and Closing
// Balance. Amounts enter the totals rounded to two decimals, halves to even.
#include <vector>
#include <QString>
#include "Money.h"
#include "report_rows.h"
#include "report_texts.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int LedgerVoucherCols = 11;

struct LedgerVoucherRows {
  std::vector<ReportRow> rows;
  int vouchers = 0;
  core::Money closing;  // credit positive
  QString fault;
};

LedgerVoucherRows ledgerVoucherRows(db::Recordset& vouchers, core::Money opening, const AmountLook& look);

}  // namespace accountreports
