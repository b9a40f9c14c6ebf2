#pragma once
// The collection list's grid from the rows of the collection list query: one row per loan with
// its particulars, opening balance, a cell per day (daily layout) or per collection date
// (weekly and bi-weekly layouts), total and closing, group rows by area or group, the marks of
// maturity and nippu, footers and the count label.
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "clsColReport.h"
#include "report_grid.h"

namespace db {
class Recordset;
}
namespace vorn {
class Msf;
}

namespace loanreports {

// The "Order By" options, numbered as the screen's buttons.
enum class CollectionOrder { Datewise = 0, Namewise = 1, PartyIDwise = 2, Areawise = 3, Groupwise = 4 };
enum class CollectionLayout { Daily, Weekly, BiWeekly };

struct CollectionListSelection {
  core::DayNumber fromDt = 0;
  core::DayNumber toDt = 0;
  int loanType = 0;
  int gathDay = 0;
  int state = 0;  // 0 all, 1 live, 2 terminate, 3 nippu, 4 closed
  QString filterStr;  // when it holds any character, the filter in place of the state's
  CollectionOrder order = CollectionOrder::Datewise;
};

// The row filter: the caller's filter text trimmed, else the state's, judged at the period's
// first day.
QString collectionListFilter(const CollectionListSelection& selection);
QString collectionListSort(CollectionOrder order);
// The same order as the server's ORDER BY over the query's columns (report_order.h), of the
// loans and of their rows.
clsColReport::ListOrder collectionListOrderBy(CollectionOrder order);

// The period as the printed list names it: "May 2024" for one whole month, else
// "01/05/2024 to 15/05/2024".
QString collectionListPeriod(core::DayNumber fromDt, core::DayNumber toDt);

// The layout a load takes: weekly or bi-weekly loans of one weekday by collection dates, every
// other selection day by day.
CollectionLayout collectionLayoutFor(int loanType, int gathDay);

// The collection dates of a weekday in the period: the first on or after its first day, then
// every 7 days up to its last day.
std::vector<core::DayNumber> collectionDates(core::DayNumber fromDt, core::DayNumber toDt, int loanType, int gathDay);

// The list's columns: the loan's particulars and opening, a column per day or collection date,
// total and closing.
std::vector<ReportColumn> collectionListColumns(const CollectionListSelection& selection, CollectionLayout layout);

// Filters and sorts the rows, then builds the grid. The weekly layouts have a column per
// collection date, and one more dated the period's end when that is not a collection date. Throws db::RecordsetError for a filter the
// rows cannot take.
ReportGrid buildCollectionList(db::Recordset& rows, const CollectionListSelection& selection, CollectionLayout layout);

// The list built from its records read a piece at a time, in the order of `collectionListOrderBy`:
// each piece is filtered here, and a loan's records may run on from one piece into the next. Each
// row is handed to `lay` as it is made (the grid returned holds no rows), in a grid whose columns
// are `collectionListColumns`.
class CollectionListLayer {
public:
  CollectionListLayer(const CollectionListSelection& selection, CollectionLayout layout,
                      std::function<void(const QStringList&)> lay);
  ~CollectionListLayer();
  CollectionListLayer(const CollectionListLayer&) = delete;
  CollectionListLayer& operator=(const CollectionListLayer&) = delete;

  void add(db::Recordset& piece);  // throws db::RecordsetError for a filter the rows cannot take
  ReportGrid finish();             // lays the last loan; the grid without its rows

private:
  struct State;
  std::unique_ptr<State> d;
};

// The list built straight into `msf` from the records `read` gives (layReportInPieces).
std::optional<ReportGrid> layCollectionList(vorn::Msf& msf, const PieceRead& read,
                                            const CollectionListSelection& selection, CollectionLayout layout);

}  // namespace loanreports
