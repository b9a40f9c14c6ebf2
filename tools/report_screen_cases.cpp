/*
 * Pairs the whole load of each report screen with a plain SQL statement that fetches the same
 * rows, ready to be timed side by side. A load queries through clsColReport or clsLoanLedger, lays
 * the result out as a grid, a file or drawn pages, and returns a row count. The floors are
 * ReportCase values, taken as they are from reportCase, adapted from it, or built here.
 * reportScreenCases walks the table, checks each floor against the book and wraps load and floor
 * in closures. A failed read is thrown as BookError with the SQL error text.
 */
#include "report_screen_cases.h"

#include <QTemporaryDir>
#include "CollectionEnums.h"
#include "DrawingSurface.h"
#include "Msf.h"
#include "clsColReport.h"
#include "clsLoanLedger.h"
#include "collection_list_grid.h"
#include "collection_sheet.h"
#include "company_book.h"
#include "pending_dues.h"
#include "report_grid.h"
#include "text_metrics.h"

namespace devtools {
namespace {

using namespace loanreports;

// Every character 2 mm wide and every line 4 mm high, as the tests measure text.
class FixedMetrics : public basekit::TextMetrics {
public:
  // The font is ignored and the length counts UTF-16 units, so "Latha" is 10 mm wide at any size.
  double widthMm(const QFont&, const QString& text) const override { return text.size() * 2.0; }
  double heightMm(const QFont&) const override { return 4.0; }
};

// The weekday most weekly loans are collected on.
int busiestWeekday(const ReportArguments& a) {
  // The weekly load and the weekly floor's parameters both call this, so they settle on the same
  // day for the same book.
  clsColReport report;
  auto rows = report.GetCollectionListRs(a.cnn, a.monthFrom, a.monthTo, 2);
  if (!rows) throw BookError(report.SQLError());
  int counts[8] = {};
  // The mask keeps the index inside the eight slots whatever the column holds. Slot 0 is counted
  // but never chosen.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) ++counts[rows->Fields("Loan_ColnDay").toInt() & 7];
  int best = 1;
  // The strict comparison gives a tie to the earlier day: with 40 loans each on days 3 and 5 the
  // answer is 3. With no rows it stays 1.
  for (int d = 1; d <= 7; ++d)
    if (counts[d] > counts[best]) best = d;
  return best;
}

int shownGrid(const ReportGrid& grid) {
  vorn::Msf msf;
  // A fresh grid and a fresh local on every call, so no load starts from what the one before it
  // left behind.
  int remembered = 1;
  applyReportGrid(msf, grid, QStringLiteral("benchmark"), remembered, QStringLiteral("Latha"));
  return static_cast<int>(grid.rows.size());
}

std::unique_ptr<db::Recordset> pendingRows(const ReportArguments& a) {
  clsColReport report;
  auto rows = report.GetLoanPendingDetailsRs(a.cnn, a.monthTo, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0);
  if (!rows) throw BookError(report.SQLError());
  return rows;
}

int collectionList(const ReportArguments& a, core::DayNumber from, core::DayNumber to, int loanType, int gathDay) {
  CollectionListSelection selection;
  selection.fromDt = from;
  selection.toDt = to;
  selection.loanType = loanType;
  selection.gathDay = gathDay;
  selection.order = CollectionOrder::Areawise;
  clsColReport report;
  // The layout gets a reader instead of a finished set of rows, and takes the rows piece by piece
  // as ReadCollectionList hands them over. The closure refers to locals of this function, so it
  // must not be kept beyond the call.
  const auto read = [&](const std::function<void(db::Recordset&)>& piece) {
    return report.ReadCollectionList(a.cnn, from, to, static_cast<std::uint8_t>(loanType),
                                     static_cast<std::uint8_t>(gathDay), 0, 0, 0, 0, 0,
                                     collectionListOrderBy(selection.order), piece);
  };
  vorn::Msf msf;
  const std::optional<ReportGrid> rest = layCollectionList(msf, read, selection, collectionLayoutFor(loanType, gathDay));
  if (!rest) throw BookError(report.SQLError());
  // Counted before finishReportGrid works on the grid, and leaving one row out: a grid of 501 rows
  // reports 500.
  const int laid = msf.Rows() - 1;
  int remembered = 1;
  finishReportGrid(msf, *rest, QStringLiteral("benchmark"), remembered, QStringLiteral("Latha"));
  return laid;
}

std::unique_ptr<db::Recordset> liveLoans(const ReportArguments& a) {
  clsLoanLedger ledger;
  // The date range from 0 to monthTo and the live status are repeated in displayFloor's SQL.
  // Change them together, or the floor no longer lists the same loans.
  auto rows = ledger.Display(a.cnn, 0, a.monthTo, LedgerTypeEnum::eAll, EntryTypeEnum::eAll, LoanTypeEnum::eAll, 0,
                             StatusEnum::eLive);
  if (!rows) throw BookError(ledger.SQLError());
  return rows;
}

int collectionSheet(const ReportArguments& a, SheetStyle style) {
  // The static's initialiser runs once in the process, so the fixed metrics are in place before
  // the first sheet is drawn and are not installed again for later ones.
  static const bool measured = [] {
    basekit::TextMetrics::install(std::make_unique<FixedMetrics>());
    return true;
  }();
  (void)measured;
  auto loans = liveLoans(a);
  loans->setSort(collectionSheetSort(QStringLiteral("Index")));
  loans->MoveFirst();
  basekit::DrawingSurface surface;
  drawCollectionSheet(surface, *loans, style, QStringLiteral("31/03/2025"), QStringLiteral("Benchmark"),
                      QStringLiteral("Latha"));
  return loans->RecordCount();
}

ReportCase weeklyFloor() {
  ReportCase c = reportCase("GetCollectionListRs");
  c.name = "GetCollectionListRs weekly";
  c.member = [](clsColReport& r, const ReportArguments& a) {
    return r.GetCollectionListRs(a.cnn, a.monthFrom, a.monthTo, 2, static_cast<std::uint8_t>(busiestWeekday(a)));
  };
  // The inner statement keeps $1 and $2 for its dates, which leaves $3 for the weekday. The type
  // and day tested here must match the arguments the member passes above.
  c.floorSql = QStringLiteral("SELECT * FROM (") + c.floorSql +
               QStringLiteral(") W WHERE W.Loan_Type = 2 AND W.Loan_ColnDay = $3");
  // Copied out first because c.floorParams is replaced on the next line; the new function calls
  // the old one and appends the weekday as the third value.
  const auto params = c.floorParams;
  c.floorParams = [params](const ReportArguments& a) {
    db::Params p = params(a);
    p.push_back(db::Value::integer(busiestWeekday(a)));
    return p;
  };
  return c;
}

// Keeps the SQL of the base case and changes only the two dates, in the member and in the
// parameters alike, so that both cover the whole book.
ReportCase yearFloor() {
  ReportCase c = reportCase("GetCollectionListRs");
  c.name = "GetCollectionListRs year";
  c.member = [](clsColReport& r, const ReportArguments& a) {
    return r.GetCollectionListRs(a.cnn, a.bookFrom, a.bookTo, 0);
  };
  c.floorParams = [](const ReportArguments& a) {
    return db::Params{db::Value::day(a.bookFrom), db::Value::day(a.bookTo)};
  };
  return c;
}

ReportCase displayFloor() {
  ReportCase c;
  c.name = "clsLoanLedger.Display live";
  c.drillDown = false;
  // The report object goes unused, since these rows come from clsLoanLedger.
  c.member = [](clsColReport&, const ReportArguments& a) { return liveLoans(a); };
  c.floorSql = QStringLiteral(
      "SELECT V.* FROM Vi_ColLoanPayment V WHERE V.Loan_Date BETWEEN 0 AND $1 AND V.Status = 2 "
      "ORDER BY V.Loan_Date, V.Loan_Serial");
  c.floorParams = [](const ReportArguments& a) { return db::Params{db::Value::day(a.monthTo)}; };
  return c;
}

}  // namespace

namespace {

// A screen's load on a book with the floor of the query it runs.
struct ReportScreen {
  const char* name;
  std::function<int(const ReportArguments&)> load;
  ReportCase floor;
  // When true, reportScreenCases sets the target to 0, so the load is shown but not held to a
  // limit.
  bool information = false;
};

const std::vector<ReportScreen>& reportScreens() {
  // Built on the first call and kept until the program ends, which lets the closures made below
  // hold references to its entries.
  static const std::vector<ReportScreen> cases = {
      {"PendingDuesGrid",
       [](const ReportArguments& a) {
         auto rows = pendingRows(a);
         return shownGrid(buildPendingGrid(*rows, a.monthTo, PendingOrder::Areawise));
       },
       reportCase("GetLoanPendingDetailsRs")},
      {"PendingDuesExport",
       [](const ReportArguments& a) {
         auto rows = pendingRows(a);
         // Made anew for each load and removed when it returns, so every export writes to an empty
         // folder.
         QTemporaryDir folder;
         QString error;
         if (!writePendingExport(folder.filePath("gath.csv"), *rows, a.monthTo, PendingOrder::Areawise, error))
           throw BookError(error);
         return rows->RecordCount();
       },
       reportCase("GetLoanPendingDetailsRs")},
      {"CollectionListDaily", [](const ReportArguments& a) { return collectionList(a, a.monthFrom, a.monthTo, 0, 0); },
       reportCase("GetCollectionListRs")},
      {"CollectionListWeekly",
       [](const ReportArguments& a) { return collectionList(a, a.monthFrom, a.monthTo, 2, busiestWeekday(a)); },
       weeklyFloor()},
      {"CollectionSheetNormal", [](const ReportArguments& a) { return collectionSheet(a, SheetStyle::Normal); },
       displayFloor()},
      {"CollectionSheetDetail", [](const ReportArguments& a) { return collectionSheet(a, SheetStyle::Detail); },
       displayFloor()},
      {"CollectionListDailyYear", [](const ReportArguments& a) { return collectionList(a, a.bookFrom, a.bookTo, 0, 0); },
       yearFloor(), true},
  };
  return cases;
}

}  // namespace

std::vector<ScreenCase> reportScreenCases(const ReportArguments& book) {
  std::vector<ScreenCase> cases;
  for (const ReportScreen& screen : reportScreens()) {
    // Done before the case is added, so a floor that disagrees ends the whole call and no list is
    // returned.
    checkFloorAgrees(screen.floor, book);
    // No prepare step is given, as the loads take what they need from the book. The closures copy
    // the book, because they are run after this function has returned, but refer to the screen,
    // which lives in the static table.
    cases.push_back({screen.name, screen.information ? 0.0 : 2.0, {},
                     [&screen, book] { return screen.load(book); },
                     [&screen, book] { return runFloor(screen.floor, book)->RecordCount(); }});
  }
  return cases;
}

}  // namespace devtools
