#pragma once
// Voucher entry's save and load beside the screen: the checks of the lines in order with their
// message, the clsVoucher built from the grid and the break-ups, and a fetched voucher spread
// into lines and break-ups.
#include <map>
#include <memory>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "cell_table.h"
#include "voucher_lines.h"

class clsBills;
class clsVoucher;
namespace db {
class Recordset;
}

namespace vouchers {

using BillBreakups = std::map<int, std::shared_ptr<clsBills>>;

// The checks after the header's, in order: totals equal, not zero, cash or bank on the right
// side, every line's break-up made for its ledger. The first refusal's message (the focus then
// goes to the grid); none when the lines may be saved.
std::optional<QString> checkLines(const CellTable& cells, int vchType, const SideWords& words,
                                  const BillBreakups& breakups);

struct VoucherHeader {
  int vchType = 0;
  int seriesSno = 0;
  QString vchNo;
  core::DayNumber vchDate = 0;
  QString narration;
  int userSno = 0;
};

// The voucher with one entry per row that holds a ledger, its break-up attached.
std::unique_ptr<clsVoucher> buildVoucher(const VoucherHeader& header, const CellTable& cells,
                                         const BillBreakups& breakups);

// A fetched voucher (clsVoucher.FetchForEntry).
struct LoadedLine {
  int row = 0;
  int ledSno = 0;
  QString ledName;
  int groupSno = 0;
  bool billWise = false;
  core::Money credit;
  core::Money debit;
  QString remarks;
  core::DayNumber bankDate = 0;
};
struct LoadedVoucher {
  int vchType = 0;
  QString typeName;
  int seriesSno = 0;
  QString seriesName;
  QString vchNo;
  core::DayNumber vchDate = 0;
  QString narration;
  int refNo = 0;
  std::vector<LoadedLine> lines;  // by row
  BillBreakups breakups;          // bills grouped by consecutive rows
};
// None when the header set is empty; throws std::runtime_error when a field cannot be read.
std::optional<LoadedVoucher> readFetched(db::Recordset& header);

// The grid's rows once a line on `row` is loaded: r + 2 when the grid is not above that.
int rowsForLoadedLine(int row, int rows);

// Writes a loaded line into its row: ledger, key, group, flag, side, name, amounts, remark,
// bank date and the saved net amount (column 4).
void putLoadedLine(CellTable& cells, const LoadedLine& line, const SideWords& words);

}  // namespace vouchers
