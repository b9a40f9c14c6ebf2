#pragma once
// The pending dues report: the grid of the report and the lines of its export file, each loan
// with its figures as on a day (dues paid, pending, the amount they lack, dues past maturity,
// balance), all from the rows of the pending dues query.
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "clsColReport.h"
#include "report_grid.h"

namespace db {
class Recordset;
}

namespace loanreports {

// The "Order By" options, numbered as the screen's buttons.
enum class PendingOrder { Datewise = 0, Namewise = 1, PartyIDwise = 2, Areawise = 3, Duewise = 4, Groupwise = 5 };

// The grid orders by the route within an area; the export by loan serial. The grid's order also
// as the server's ORDER BY (report_order.h), for a read in pieces: of the rows, and of the loans
// the report may list where the order is not on their pending dues (its first loans read apart).
QString pendingGridSort(PendingOrder order);
clsColReport::ListOrder pendingGridOrderBy(PendingOrder order);
QString pendingExportSort(PendingOrder order);

// The grid built from rows in its order, a piece at a time: caption rows by area, dues or group,
// the state colours, footers, the count label and its tip of counts by state. Each row is handed
// to `lay` as it is made; finish() gives the rest of the grid (without rows).
class PendingDuesLayer {
public:
  PendingDuesLayer(core::DayNumber asOn, PendingOrder order, std::function<void(const QStringList&)> lay);
  ~PendingDuesLayer();
  PendingDuesLayer(const PendingDuesLayer&) = delete;
  PendingDuesLayer& operator=(const PendingDuesLayer&) = delete;

  void add(db::Recordset& piece);
  ReportGrid finish();

private:
  struct State;
  std::unique_ptr<State> d;
};

// Sorts the rows and builds the whole grid.
ReportGrid buildPendingGrid(db::Recordset& rows, core::DayNumber asOn, PendingOrder order);

// The grid built straight into `msf` from the records `read` gives in pendingGridOrderBy's
// order (layReportInPieces).
std::optional<ReportGrid> layPendingDues(vorn::Msf& msf, const PieceRead& read, core::DayNumber asOn,
                                         PendingOrder order);

// Sorts the rows and writes every line to `path` (620 bytes in the Windows-1252 code page, then
// CR LF), replacing an older file only once the new one is complete. False with the reason in
// `error` when the file cannot be written.
bool writePendingExport(const QString& path, db::Recordset& rows, core::DayNumber asOn, PendingOrder order,
                        QString& error);

}  // namespace loanreports
