#pragma once
// What receipt entry's parts share: the screen's widgets, the rows over its grid and what the
// header chose, with the receipt date read from its box and the screen's error log.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "entry_series.h"
#include "mobile_collection_file.h"
#include "receipt_cells.h"
#include "receipt_rows.h"

class QFrame;
class QLabel;
class QWidget;
namespace vorn {
class CmdButton;
class EditGrid;
class Sel;
class Txt;
}

namespace receipt {

// The header boxes.
enum Box { VchNoBox, DateBox, AgentBox, FedInBox, TypeBox, DayBox, AreaBox, ExcessBox, TotalAmtBox, SortByBox, BoxCount };
// The dues panel's value fields.
enum Dues { LoanTotalDue, ReceivedDue, BalanceDue, DueStartsDue, TotalDuesDue, PaidDue, PendDue, DueAmtDue, DuesCount };

// The settings section of the Sort By choice and the voucher series.
inline const QString SettingsSection = QStringLiteral("LoanReceipt");
inline constexpr int AltC = 'C';
inline constexpr int F7 = 118;
inline constexpr int F10 = 121;

struct EntryState {
  QWidget* screen = nullptr;
  vorn::Txt* txt[BoxCount] = {};
  QLabel* lb[BoxCount] = {};
  QLabel* lbTitle = nullptr;
  QFrame* frAutomatic = nullptr;
  QFrame* frColnDay = nullptr;
  QFrame* frSort = nullptr;
  QFrame* frMobileData = nullptr;
  QFrame* frPartyDetails = nullptr;
  QLabel* lbPath = nullptr;
  QLabel* lbDues[DuesCount] = {};
  vorn::CmdButton* cmdBrowse = nullptr;
  vorn::CmdButton* cmdSave = nullptr;
  vorn::EditGrid* ed = nullptr;
  vorn::Sel* sel = nullptr;
  std::unique_ptr<GridCells> cells;
  std::unique_ptr<ReceiptRows> rows;

  int alterSno = 0;
  int agentSno = 0;
  int loanType = 0;
  int gathDay = 0;
  int areaSno = 0;
  int vchTypeSno = 13;
  int seriesSno = 0;
  EntrySeries series;
  EntrySeries::Loaded loaded;
  // A header choice changed since AutoLoad last filled the rows.
  bool reloadPending = false;
  // What the receipt being altered stores per loan, for rows picked from the live-loan list.
  std::map<int, core::Money> storedAmounts;
  // The mobile file's lines the rows were loaded from, until the save or another load.
  std::vector<MobileLine> mobileLines;

  core::DayNumber receiptDate() const;
  // Whether the grid shows the column.
  bool shown(int col) const;
  void logError(const std::exception& error, const QString& label) const;
  // Runs an event handler; a failure is logged and shown under the label.
  void guarded(const QString& label, const std::function<void()>& handler) const;
};

}  // namespace receipt
