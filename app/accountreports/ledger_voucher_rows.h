#pragma once
// The voucher list's rows: per voucher its line (or "(as per details)" with one detail line per
// other ledger), its remarks line, then the Opening Balance line, Current Total and Closing
// Balance. Amounts enter the totals rounded to two decimals, halves to even.
#include <functional>
#include <memory>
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
  std::vector<ReportRow> rows;  // empty when the rows went to a layer
  int vouchers = 0;
  core::Money closing;  // credit positive
  QString fault;        // the first record that could not be read (each such record is skipped)
};

// vouchers: the book's records (clsAccQuery::LedgerVouchers: per voucher its entry, then the
// lines on other ledgers it shows).
LedgerVoucherRows ledgerVoucherRows(db::Recordset& vouchers, core::Money opening, const AmountLook& look);

// The same rows made from the records read a piece at a time, each handed to `lay` as it is made,
// so a year's rows are never all held beside the grid they go to: each piece's records follow
// the previous piece's, and finish() lays the opening's line (the balance before the period,
// credit positive) and the total and closing lines.
class LedgerVoucherLayer {
public:
  LedgerVoucherLayer(AmountLook look, std::function<void(const ReportRow&)> lay);
  ~LedgerVoucherLayer();
  LedgerVoucherLayer(const LedgerVoucherLayer&) = delete;
  LedgerVoucherLayer& operator=(const LedgerVoucherLayer&) = delete;

  void add(db::Recordset& piece);
  LedgerVoucherRows finish(core::Money opening);

private:
  class Builder;
  std::unique_ptr<Builder> builder_;
};

}  // namespace accountreports
