#pragma once
// The day book's rows: the voucher lines of a period date by date, cash-group lines left out,
// the opening row, blank and narration rows between vouchers and the four-row closing block of
// every date: the date's credit and debit totals and the cash balance carried into the next date.
// The opening and closing balances stand in the column of their side (the cash's debit balance
// under Debit) and count into no total.
#include <functional>
#include <memory>
#include <vector>
#include <QString>
#include "Money.h"
#include "report_rows.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int DayBookCols = 9;
constexpr int CashGroup = 22;

struct DayBookRows {
  std::vector<ReportRow> rows;  // empty when the rows went to a layer
  int vouchers = 0;
  QString fault;  // the first record that could not be read (each such record is skipped)
};

// list: the engine's voucher list (one record per line); opening: the opening total of the day
// before the period. The normal view leaves cancelled vouchers out.
DayBookRows dayBookRows(db::Recordset& list, core::Money opening, bool grouped, bool showRemarks);
// The same rows made from the list read a piece at a time, each handed to `lay` as it is made, so
// that a long period's rows are never all held at once beside the grid they go to: each piece's
// records follow the previous piece's, and finish() lays the last date's closing block.
class DayBookLayer {
public:
  DayBookLayer(core::Money opening, bool grouped, bool showRemarks, std::function<void(const ReportRow&)> lay);
  ~DayBookLayer();
  DayBookLayer(const DayBookLayer&) = delete;
  DayBookLayer& operator=(const DayBookLayer&) = delete;

  void add(db::Recordset& piece);
  DayBookRows finish();

private:
  class Builder;
  std::function<void(const ReportRow&)> lay_;
  bool grouped_;
  std::unique_ptr<Builder> builder_;
};

}  // namespace accountreports
