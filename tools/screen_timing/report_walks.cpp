#include "report_walks.h"

#include <cstdio>

namespace screentiming {
namespace {

constexpr int OpenTimeoutMs = 120000;
constexpr int UpgradeTimeoutMs = 1800000;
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

// A statement opens on the menu's command and loads the year as it opens.
ReportWalk openedStatement(const QString& name, const QString& screen, const QString& menu) {
  return {name, screen, [](GathRun&, const BookFacts&) { return true; },
          [menu](GathRun& run) { run.menu(menu); }};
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
  static const std::vector<ReportWalk> walks = {
      {QStringLiteral("DayBookYear"), QStringLiteral("frmAccDayBook"),
       [](GathRun& run, const BookFacts& book) {
         return openFromMenu(run, QStringLiteral("Report/Day Book"), QStringLiteral("frmAccDayBook")) &&
                typePeriod(run, book.yearFrom, book.yearTo);
       },
       pressEnter},
      {QStringLiteral("LedgerCashYear"), QStringLiteral("frmLedgerVoucher"),
       [](GathRun& run, const BookFacts&) {
         if (!openFromMenu(run, QStringLiteral("Report/Accounts Book/Ledger"), QStringLiteral("frmAlter")))
           return false;
         const size_t from = run.marks().size();
         run.type(QStringLiteral("Cash"));
         return settled(run, from);
       },
       pressEnter},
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
       pressLoad},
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
       pressLoad},
      {QStringLiteral("PendingDues"), QStringLiteral("frmLoanPendingReport"),
       [](GathRun& run, const BookFacts& book) {
         if (!openFromMenu(run, QStringLiteral("Report/Pending Report"), QStringLiteral("frmLoanPendingReport")))
           return false;
         typeDate(run, book.monthTo);
         pressEnter(run);
         return true;
       },
       pressLoad},
      openedStatement(QStringLiteral("TrialBalanceYear"), QStringLiteral("frmTrialBalance"),
                      QStringLiteral("Report/Trialbalance")),
      openedStatement(QStringLiteral("ProfitLossYear"), QStringLiteral("frmProfitLoss"),
                      QStringLiteral("Report/Profit And Loss")),
      openedStatement(QStringLiteral("BalanceSheetYear"), QStringLiteral("frmBalanceSheet"),
                      QStringLiteral("Report/Balance Sheet")),
      {QStringLiteral("BusinessStatusYear"), QStringLiteral("frmLoanBusinessStatus"),
       [](GathRun& run, const BookFacts& book) {
         return openFromMenu(run, QStringLiteral("Report/Business Status/Daily"),
                             QStringLiteral("frmLoanBusinessStatus")) &&
                typePeriod(run, book.yearFrom, book.yearTo);
       },
       pressEnter},
  };
  return walks;
}

}  // namespace screentiming
