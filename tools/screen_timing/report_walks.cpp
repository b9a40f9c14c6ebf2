#include "report_walks.h"

#include <cstdio>
#include <utility>

#include "DayNumber.h"

namespace screentiming {
namespace {

constexpr int OpenTimeoutMs = 120000;
constexpr int UpgradeTimeoutMs = 1800000;
constexpr int LoadTimeoutMs = 600000;
// Between steps: the program has done what the last key asked once nothing is busy this long.
constexpr int StepQuietMs = 700;

bool says(const QString& what) {
  std::fprintf(stderr, "screen_timing: %s\n", qPrintable(what));
  return false;
}

bool focusIn(GathRun& run, const QString& screen, size_t from) {
  const auto found = run.waitFor(
      [&screen](const Mark& m) { return m.kind == QLatin1String("focus") && m.args.value(0) == screen; },
      OpenTimeoutMs, from);
  return found || says(screen + QStringLiteral(" did not take the keys"));
}

// Lets the program finish what the keys before asked (a load of the period typed, a list).
bool settled(GathRun& run, size_t from) {
  QString failure;
  return run.settle(from, StepQuietMs, OpenTimeoutMs, failure) || says(failure);
}

// Chooses a menu item and waits for its screen to take the keys and finish opening.
bool openFromMenu(GathRun& run, const QString& path, const QString& screen) {
  const size_t from = run.marks().size();
  if (!run.menu(path)) return says(QStringLiteral("the menu has no ") + path);
  return focusIn(run, screen, from) && settled(run, from);
}

// Types a date over what the box that has the keys holds.
void typeDate(GathRun& run, const QDate& date) {
  run.keys({QStringLiteral("End"), QStringLiteral("shift+Home")});
  run.type(typedDate(date));
}

// The period boxes reached by their access key (Alt+F, "From"), the From date typed, Enter,
// the To date typed: the To box's Enter loads.
bool typePeriod(GathRun& run, const QDate& from, const QDate& to) {
  run.keys({QStringLiteral("alt+f")});
  typeDate(run, from);
  run.keys({QStringLiteral("Return")});
  typeDate(run, to);
  return true;
}

void pressEnter(GathRun& run) { run.keys({QStringLiteral("Return")}); }
void pressLoad(GathRun& run) { run.keys({QStringLiteral("alt+l")}); }

// Statement texts with the book's dates as the procedures take them (day numbers) in place of
// YEAR_FROM, YEAR_TO, YEAR_EVE (the day before the year), and MONTH_FROM and MONTH_TO (the
// month of the last receipt).
std::function<QStringList(const BookFacts&)> reads(const QStringList& statements) {
  return [statements](const BookFacts& book) {
    QStringList texts;
    for (QString text : statements) {
      for (const auto& [name, date] :
           {std::pair{"YEAR_FROM", book.yearFrom}, std::pair{"YEAR_TO", book.yearTo},
            std::pair{"YEAR_EVE", book.yearFrom.addDays(-1)}, std::pair{"MONTH_FROM", book.monthFrom},
            std::pair{"MONTH_TO", book.monthTo}})
        text.replace(QLatin1String(name), QString::number(core::toDayNumber(date)));
      texts << text;
    }
    return texts;
  };
}

// Waits for a whole load the keys before started (a year of a large book: some minutes at most).
bool loaded(GathRun& run, size_t from) {
  QString failure;
  return run.settle(from, StepQuietMs, LoadTimeoutMs, failure) || says(failure);
}

// Company > Change Period (Alt+F2) with the period typed: From, Enter, To. The To box's Enter,
// left to the caller, stores it and moves every open report to the same span of it.
bool typeChangePeriod(GathRun& run, const QDate& from, const QDate& to) {
  const size_t before = run.marks().size();
  run.keys({QStringLiteral("alt+F2")});
  if (!focusIn(run, QStringLiteral("frmChangePeriod"), before)) return false;
  typeDate(run, from);
  pressEnter(run);
  typeDate(run, to);
  return true;
}

// The report's year loaded as its own walk loads it; the period then changed to the next year
// (the report follows to that year, empty) and typed back to the book's year, its last Enter
// the key that starts the timed load: the report moves back to the year and reads it again.
ReportWalk periodChange(const QString& name, const ReportWalk& report) {
  auto prepare = [report](GathRun& run, const BookFacts& book) {
    if (!report.prepare(run, book)) return false;
    size_t from = run.marks().size();
    report.start(run);
    if (!loaded(run, from) || !typeChangePeriod(run, book.yearFrom.addYears(1), book.yearTo.addYears(1)))
      return false;
    from = run.marks().size();
    pressEnter(run);
    return loaded(run, from) && typeChangePeriod(run, book.yearFrom, book.yearTo);
  };
  return {name, report.screen, prepare, pressEnter, report.floorReads};
}

// A statement opens on the menu's command and loads the year as it opens.
ReportWalk openedStatement(const QString& name, const QString& screen, const QString& menu, const QString& read) {
  return {name, screen, [](GathRun&, const BookFacts&) { return true; }, [menu](GathRun& run) { run.menu(menu); },
          reads({read})};
}

}  // namespace

bool openCompany(GathRun& run, const BookFacts& facts) {
  if (!focusIn(run, QStringLiteral("frmCompany_Sel"), 0)) return false;
  run.type(facts.companyName);
  size_t from = run.marks().size();
  pressEnter(run);
  // The company opens (an older design is upgraded first, which may take minutes on a large
  // book); a book of several branches then asks for one, and the first listed is taken.
  for (;;) {
    QString failure;
    if (run.settle(from, 1500, UpgradeTimeoutMs, failure)) return true;
    if (!failure.startsWith(QLatin1String("a box asked: Branch"))) return says(failure);
    // Enter chooses once the choice's box has the keys (its list opens as it takes them): an
    // Enter sent before is lost, and the opening would wait on the box for ever.
    const auto asked = run.waitFor(
        [](const Mark& m) { return m.kind == QLatin1String("box") && m.args.value(0).startsWith(QLatin1String("Branch")); },
        OpenTimeoutMs, from);
    const auto box = asked ? run.waitFor([](const Mark& m) { return m.kind == QLatin1String("focus"); }, OpenTimeoutMs,
                                         *asked + 1)
                           : std::nullopt;
    if (!box) return says(QStringLiteral("the branch choice did not take the keys"));
    from = run.marks().size();
    pressEnter(run);
  }
}

const std::vector<ReportWalk>& reportWalks() {
  static const ReportWalk dayBookYear = {
      QStringLiteral("DayBookYear"), QStringLiteral("frmAccDayBook"),
      [](GathRun& run, const BookFacts& book) {
        return openFromMenu(run, QStringLiteral("Report/Day Book"), QStringLiteral("frmAccDayBook")) &&
               typePeriod(run, book.yearFrom, book.yearTo);
      },
      pressEnter,
      reads({QStringLiteral("SELECT * FROM Stp_AccVoucherOpeningTotal(YEAR_EVE, 0, 1)"),
             QStringLiteral("SELECT * FROM Stp_AccVoucherList(YEAR_FROM, YEAR_TO, 0, 0, '', 1, 0)")})};
  static const ReportWalk ledgerCashYear = {
      QStringLiteral("LedgerCashYear"), QStringLiteral("frmLedgerVoucher"),
      [](GathRun& run, const BookFacts&) {
        if (!openFromMenu(run, QStringLiteral("Report/Accounts Book/Ledger"), QStringLiteral("frmAlter")))
          return false;
        const size_t from = run.marks().size();
        run.type(QStringLiteral("Cash"));
        return settled(run, from);
      },
      pressEnter,
      reads({QStringLiteral("SELECT * FROM Stp_AccQueryLedgerVoucherStart(2, false, YEAR_FROM, YEAR_FROM, 0, 1)"),
             QStringLiteral("SELECT * FROM Udf_AccLedgerVoucherRows('{2}', YEAR_FROM, YEAR_TO, 0, 1)")})};
  static const std::vector<ReportWalk> walks = {
      dayBookYear,
      ledgerCashYear,
      {QStringLiteral("VoucherRegisterYear"), QStringLiteral("frmAccVoucher_Dis"),
       [](GathRun& run, const BookFacts& book) {
         if (!openFromMenu(run, QStringLiteral("Entry/Voucher/Display"), QStringLiteral("frmAccVoucher_Dis")))
           return false;
         // The year of direct vouchers loads as its To date is entered; then every voucher,
         // posted ones too, is asked for in the options.
         const size_t from = run.marks().size();
         typePeriod(run, book.yearFrom, book.yearTo);
         pressEnter(run);
         if (!settled(run, from)) return false;
         run.keys({QStringLiteral("alt+o"), QStringLiteral("Return"), QStringLiteral("Return"),
                   QStringLiteral("Return"), QStringLiteral("a")});
         return true;
       },
       pressLoad, reads({QStringLiteral("SELECT * FROM Stp_AccVoucherList(YEAR_FROM, YEAR_TO, 0, 0, '', 1, 0)")})},
      {QStringLiteral("CollectionListMonth"), QStringLiteral("frmLoanCollectionList"),
       [](GathRun& run, const BookFacts& book) {
         if (!openFromMenu(run, QStringLiteral("Report/Collection List"), QStringLiteral("frmLoanCollectionList")))
           return false;
         typeDate(run, book.monthFrom);
         pressEnter(run);
         typeDate(run, book.monthTo);
         pressEnter(run);
         return true;
       },
       pressLoad,
       reads({QStringLiteral("SELECT * FROM Stp_CollectionList(MONTH_FROM, MONTH_TO, 0, 0, 0, 0, 0, 0, 0) "
                             "ORDER BY Loan_Date NULLS FIRST, Loan_Sno NULLS FIRST, Rcpt_Date NULLS FIRST")})},
      {QStringLiteral("PendingDues"), QStringLiteral("frmLoanPendingReport"),
       [](GathRun& run, const BookFacts& book) {
         if (!openFromMenu(run, QStringLiteral("Report/Pending Report"), QStringLiteral("frmLoanPendingReport")))
           return false;
         typeDate(run, book.monthTo);
         pressEnter(run);
         return true;
       },
       pressLoad,
       reads({QStringLiteral("SELECT * FROM Stp_ColLoanPendingDetails(MONTH_TO, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0) "
                             "ORDER BY Area_SlNo NULLS FIRST, Area_Sno NULLS FIRST, Party_IndexPos NULLS FIRST, "
                             "Party_Sno NULLS FIRST, Loan_Date NULLS FIRST, Loan_Sno NULLS FIRST")})},
      openedStatement(QStringLiteral("TrialBalanceYear"), QStringLiteral("frmTrialBalance"),
                      QStringLiteral("Report/Trialbalance"),
                      QStringLiteral("SELECT * FROM Stp_AccQueryTrialBalance(1, YEAR_FROM, YEAR_TO, 0, 0, 1)")),
      openedStatement(QStringLiteral("ProfitLossYear"), QStringLiteral("frmProfitLoss"),
                      QStringLiteral("Report/Profit And Loss"),
                      QStringLiteral("SELECT * FROM Stp_AccQueryProfitLoss(YEAR_FROM, YEAR_TO, true, 0, 1)")),
      openedStatement(QStringLiteral("BalanceSheetYear"), QStringLiteral("frmBalanceSheet"),
                      QStringLiteral("Report/Balance Sheet"),
                      QStringLiteral("SELECT * FROM Stp_AccQueryBalanceSheet(YEAR_FROM, YEAR_TO, true, 0, 1)")),
      {QStringLiteral("BusinessStatusYear"), QStringLiteral("frmLoanBusinessStatus"),
       [](GathRun& run, const BookFacts& book) {
         return openFromMenu(run, QStringLiteral("Report/Business Status/Daily"),
                             QStringLiteral("frmLoanBusinessStatus")) &&
                typePeriod(run, book.yearFrom, book.yearTo);
       },
       pressEnter, reads({QStringLiteral("SELECT * FROM Stp_ColBusinessStatus(YEAR_FROM, YEAR_TO, 1, 0, 0)")})},
      periodChange(QStringLiteral("DayBookPeriodChange"), dayBookYear),
      periodChange(QStringLiteral("LedgerCashPeriodChange"), ledgerCashYear),
  };
  return walks;
}

}  // namespace screentiming
