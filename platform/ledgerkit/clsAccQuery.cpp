/*
 * Sends the queries to server routines as unnamed values in a fixed order, then hands back the
 * recordset or unpacks its single row into the caller's references. Where a period query has an
 * opening balance, one call yields two sets: the opening is taken from the first and the second is
 * returned. The monthly, daily and uncleared-entry members are thin fronts that fix the switches
 * of a shared private call. The only state kept is errorText_, so a later query on the same object
 * may replace an earlier text.
 */
#include "clsAccQuery.h"

#include "engine_call.h"

void clsAccQuery::ProposedLedger(const QString& cnn, int ledSno, int vchType, int branch, int& nextSno,
                                 int& grpSno, bool& billByBill, QString& name, bool& isDebit) {
  auto rows = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryProposedLedger"),
      {db::Value::integer(ledSno), db::Value::integer(vchType), db::Value::integer(branch)}, errorText_);
  // A null set and an empty one end alike. Each output is assigned on both paths, so nothing from
  // the caller's previous proposal survives when there is none now.
  const bool found = rows && rows->RecordCount() > 0;
  if (found) rows->MoveFirst();
  nextSno = found ? rows->Fields(QStringLiteral("Led_Sno")).toInt() : 0;
  grpSno = found ? rows->Fields(QStringLiteral("Led_GrpSno")).toInt() : 0;
  billByBill = found && rows->Fields(QStringLiteral("Led_ByBill")).toBool();
  name = found ? rows->Fields(QStringLiteral("Led_Name")).toText() : QString();
  isDebit = found && rows->Fields(QStringLiteral("Is_Debit")).toBool();
}

namespace {

db::Value day(core::DayNumber value) { return db::Value::day(value); }
db::Value number(int value) { return db::Value::integer(value); }

// The opening a set of one row holds; 0 when it has none.
core::Money openingOf(db::Recordset& set) {
  if (set.RecordCount() == 0) return {};
  // Leaves the set on its first row; LedgerVouchersInPieces relies on this when it reads Ledgers
  // from the same set.
  set.MoveFirst();
  return set.Fields(QStringLiteral("Opening")).toMoney();
}

// The opening (first set, one row) goes to opening; the rows (second set) are returned.
std::unique_ptr<db::Recordset> openingThenRows(std::unique_ptr<db::Recordset> first, core::Money& opening) {
  // This function owns the first set, which is gone on return, so the opening must be read here. A
  // failed call gives opening 0 and a null set; since 0 is also a valid opening, callers have to
  // test the set.
  opening = first ? openingOf(*first) : core::Money();
  return first ? first->NextRecordset() : nullptr;
}

}  // namespace

std::unique_ptr<db::Recordset> clsAccQuery::TrialBalance(const QString& cnn, int grp, core::DayNumber fromDt,
                                                         core::DayNumber toDt, int mode, int branch, int view) {
  // mode and view go out as given, with no range check on this side.
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryTrialBalance"),
                                  {number(grp), day(fromDt), day(toDt), number(mode), number(branch), number(view)},
                                  errorText_);
}

std::unique_ptr<db::Recordset> clsAccQuery::ProfitLoss(const QString& cnn, core::DayNumber fromDt,
                                                       core::DayNumber toDt, bool normal, int branch, int view) {
  // branch and view are both plain integers, so a swap would compile and ask for other books:
  // branch 2 with view 0 would turn into every branch with Suspense only.
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryProfitLoss"),
      {day(fromDt), day(toDt), db::Value::boolean(normal), number(branch), number(view)}, errorText_);
}

// The unnamed int is the header's stock. It stays in the signature but is not sent, so its value
// does not change the result.
std::unique_ptr<db::Recordset> clsAccQuery::BalanceSheet(const QString& cnn, core::DayNumber fromDt,
                                                         core::DayNumber toDt, bool normal, int, int branch,
                                                         int view) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryBalanceSheet"),
      {day(fromDt), day(toDt), db::Value::boolean(normal), number(branch), number(view)}, errorText_);
}

// One procedure serves four public members: isGrp says whether sno is a group or a ledger, byDay
// whether the rows are days or months. A change to the value order here reaches all four.
std::unique_ptr<db::Recordset> clsAccQuery::periodic(const QString& cnn, int sno, bool isGrp, bool byDay,
                                                     core::DayNumber fromDt, core::DayNumber toDt,
                                                     core::DayNumber yearFrom, int branch, int view,
                                                     core::Money& opening) {
  return openingThenRows(
      ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryPeriodic"),
                               {number(sno), db::Value::boolean(isGrp), db::Value::boolean(byDay), day(fromDt),
                                day(toDt), day(yearFrom), number(branch), number(view)},
                               errorText_),
      opening);
}

std::unique_ptr<db::Recordset> clsAccQuery::MonthlyLedger(const QString& cnn, int sno, core::DayNumber fromDt,
                                                          core::DayNumber toDt, core::DayNumber yearFrom,
                                                          int branch, int view, core::Money& opening) {
  // The two flags are isGrp, then byDay: false, false is a ledger by month; true, false a group by
  // month; false, true a ledger by day; true, true a group by day.
  return periodic(cnn, sno, false, false, fromDt, toDt, yearFrom, branch, view, opening);
}

std::unique_ptr<db::Recordset> clsAccQuery::MonthlyGroup(const QString& cnn, int sno, core::DayNumber fromDt,
                                                         core::DayNumber toDt, core::DayNumber yearFrom,
                                                         int branch, int view, core::Money& opening) {
  return periodic(cnn, sno, true, false, fromDt, toDt, yearFrom, branch, view, opening);
}

std::unique_ptr<db::Recordset> clsAccQuery::DailyLedger(const QString& cnn, int sno, core::DayNumber fromDt,
                                                        core::DayNumber toDt, core::DayNumber yearFrom,
                                                        int branch, int view, core::Money& opening) {
  return periodic(cnn, sno, false, true, fromDt, toDt, yearFrom, branch, view, opening);
}

std::unique_ptr<db::Recordset> clsAccQuery::DailyGroup(const QString& cnn, int sno, core::DayNumber fromDt,
                                                       core::DayNumber toDt, core::DayNumber yearFrom,
                                                       int branch, int view, core::Money& opening) {
  return periodic(cnn, sno, true, true, fromDt, toDt, yearFrom, branch, view, opening);
}

std::unique_ptr<db::Recordset> clsAccQuery::LedgerVouchers(const QString& cnn, int sno, core::DayNumber fromDt,
                                                           core::DayNumber toDt, core::DayNumber yearFrom,
                                                           bool isGrp, int branch, int view,
                                                           core::Money& opening) {
  // Relies on the same shape as periodic: the opening must be the procedure's first set and the
  // voucher rows its second.
  return openingThenRows(
      ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryLedgerVouchers"),
                               {number(sno), db::Value::boolean(isGrp), day(fromDt), day(toDt), day(yearFrom),
                                number(branch), number(view)},
                               errorText_),
      opening);
}

// Makes two calls where LedgerVouchers makes one: the first gives the opening and the ledgers
// concerned, the second reads the rows. With pieces of 5000, a book of 12000 rows reaches piece as
// 5000, 5000 and 2000. opening is assigned before the first piece arrives, so piece can start a
// running balance from it.
bool clsAccQuery::LedgerVouchersInPieces(const QString& cnn, int sno, core::DayNumber fromDt, core::DayNumber toDt,
                                         core::DayNumber yearFrom, bool isGrp, int branch, int view,
                                         core::Money& opening,
                                         const std::function<void(db::Recordset&)>& piece) {
  // toDt is left out because the opening depends only on what lies before the period.
  auto start = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryLedgerVoucherStart"),
      {number(sno), db::Value::boolean(isGrp), day(fromDt), day(yearFrom), number(branch), number(view)},
      errorText_);
  opening = start ? openingOf(*start) : core::Money();
  // A start set without a row also ends in false, even if the call itself went through, because
  // there is no ledger list to read rows for.
  if (!start || start->RecordCount() == 0) return false;
  // The rows of the ledgers named, so that the server plans them for these ledgers alone.
  const QString ledgers = start->Fields(QStringLiteral("Ledgers")).toText();
  // isGrp and yearFrom are not sent again: the ledger list already stands for the ledger or group,
  // and the opening is settled. toDt first matters here, as the end of the rows.
  return ledgerkit::callInPieces(cnn, QStringLiteral("Udf_AccLedgerVoucherRows"),
                                 {db::Value::text(ledgers), day(fromDt), day(toDt), number(branch), number(view)},
                                 LedgerPieceRows, piece, errorText_);
}

std::unique_ptr<db::Recordset> clsAccQuery::OutstandingLedger(const QString& cnn, int ledSno, int ledGrpSno,
                                                              core::DayNumber toDt, int adjNature,
                                                              int outstandingType, bool detailView, int view) {
  // No branch is sent, unlike in OutstandingGroup, so this list cannot be narrowed to one. ledSno
  // and ledGrpSno both go along, and outstandingType decides which of them counts.
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryOutstandingLedger"),
                                  {number(ledSno), number(ledGrpSno), day(toDt), number(adjNature),
                                   number(outstandingType), db::Value::boolean(detailView), number(view)},
                                  errorText_);
}

std::unique_ptr<db::Recordset> clsAccQuery::OutstandingGroup(const QString& cnn, int grpSno, core::DayNumber toDt,
                                                             int viewType, int branch, int view) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryOutstandingGroup"),
      {number(grpSno), day(toDt), number(viewType), number(branch), number(view)}, errorText_);
}

// Shared by the two uncleared-entry members, which differ only in all: false keeps the lines not
// cleared by toDt, true lists the cleared ones as well.
std::unique_ptr<db::Recordset> clsAccQuery::bankLines(const QString& cnn, int bankSno, core::DayNumber fromDt,
                                                      core::DayNumber toDt, int viewType, bool all, int branch,
                                                      int view) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryBankLines"),
                                  {number(bankSno), day(fromDt), day(toDt), number(viewType),
                                   db::Value::boolean(all), number(branch), number(view)},
                                  errorText_);
}

std::unique_ptr<db::Recordset> clsAccQuery::UnclearedEntries(const QString& cnn, int bankSno,
                                                             core::DayNumber fromDt, core::DayNumber toDt,
                                                             int viewType, int branch, int view) {
  return bankLines(cnn, bankSno, fromDt, toDt, viewType, false, branch, view);
}

std::unique_ptr<db::Recordset> clsAccQuery::UnclearedEntries2(const QString& cnn, int bankSno,
                                                              core::DayNumber fromDt, core::DayNumber toDt,
                                                              int viewType, int branch, int view) {
  return bankLines(cnn, bankSno, fromDt, toDt, viewType, true, branch, view);
}

bool clsAccQuery::BankRecStatement(const QString& cnn, int bankSno, core::DayNumber asOn, int branch, int view,
                                   core::Money& balance, core::Money& deposits, core::Money& issued) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccQueryBankRec"),
                                       {number(bankSno), day(asOn), number(branch), number(view)}, errorText_);
  // An empty set counts as failure too. The three figures are then 0, which could also be true
  // balances, so only the return value tells the cases apart.
  const bool ok = rows && rows->RecordCount() > 0;
  if (ok) rows->MoveFirst();
  balance = ok ? rows->Fields(QStringLiteral("Balance")).toMoney() : core::Money();
  deposits = ok ? rows->Fields(QStringLiteral("Deposits")).toMoney() : core::Money();
  issued = ok ? rows->Fields(QStringLiteral("Issued")).toMoney() : core::Money();
  return ok;
}
