#pragma once
// The pending dues report: the grid of the report and the lines of its export file, each loan
// with its figures as on a day (dues paid, pending, the amount they lack, dues past maturity,
// balance), all from the rows of the pending dues query.
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "report_grid.h"

namespace db {
class Recordset;
}

namespace loanreports {

// The "Order By" options, numbered as the screen's buttons.
enum class PendingOrder { Datewise = 0, Namewise = 1, PartyIDwise = 2, Areawise = 3, Duewise = 4, Groupwise = 5 };

// The grid orders by the route within an area; the export by loan serial.
QString pendingGridSort(PendingOrder order);
QString pendingExportSort(PendingOrder order);

// Sorts the rows and builds the grid: caption rows by area, dues or group, the state colours,
// footers, the count label and its tip of counts by state.
ReportGrid buildPendingGrid(db::Recordset& rows, core::DayNumber asOn, PendingOrder order);

// Sorts the rows and writes every line to `path` (620 bytes in the Windows-1252 code page, then
// CR LF), replacing an older file only once the new one is complete. False with the reason in
// `error` when the file cannot be written.
bool writePendingExport(const QString& path, db::Recordset& rows, core::DayNumber asOn, PendingOrder order,
                        QString& error);

}  // namespace loanreports
