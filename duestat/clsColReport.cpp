/*
 * Turns each report request into a positional parameter list and runs its stored procedure through
 * the one call_ member. Most reports come back as a whole recordset. The pending dues and the
 * collection list can also be streamed to a callback, with the first loans of a large book fetched
 * ahead of the rest by readFirstLoansApart(). Because call_ is shared, its error text and affected
 * count describe the latest call and have to be read before another report is run.
 */
#include "clsColReport.h"
#include <QStringList>
#include <algorithm>
#include "Command.h"

namespace {

db::Value integer(int value) { return db::Value::integer(value); }
db::Value tiny(std::uint8_t value) { return db::Value::tinyInt(value); }
db::Value day(core::DayNumber value) { return db::Value::day(value); }

const char* const CollectionListProcedure = "Stp_CollectionList";
const char* const PendingDetailsProcedure = "Stp_ColLoanPendingDetails";

// Used by both the whole read and the read in pieces, so the two can't drift apart in parameter
// order. LoanType travels as a full integer here, but as a tiny one in the collection list.
db::Params pendingDetailsParams(core::DayNumber asOn, int loanType, std::uint8_t colnDay, int areaSno, int partySno,
                                int groupSno, int agentSno, int duesFrom, int duesTo, int state, int branchSno) {
  return {day(asOn),         integer(loanType), tiny(colnDay),     integer(areaSno),
          integer(partySno), integer(groupSno), integer(agentSno), integer(duesFrom),
          integer(duesTo),   integer(state),    integer(branchSno)};
}

db::Params collectionListParams(core::DayNumber fromDt, core::DayNumber toDt, std::uint8_t loanType,
                                std::uint8_t colnDay, int areaSno, int partySno, int groupSno, int agentSno,
                                int branchSno) {
  return {day(fromDt),      day(toDt),          tiny(loanType),     tiny(colnDay),       integer(areaSno),
          integer(partySno), integer(groupSno), integer(agentSno), integer(branchSno)};
}

// A list procedure's parameters with the loans to read only and those to leave out (null: no such
// narrowing).
db::Params withLoans(db::Params params, const db::Value& only, const db::Value& except) {
  // The order is fixed: loans to read, then loans to leave out. The list was passed by value, so
  // the caller's own copy stays short and can be extended again for another read.
  params.push_back(only);
  params.push_back(except);
  return params;
}

}  // namespace

std::unique_ptr<db::Recordset> clsColReport::run(const QString& cnn, const char* procedure,
                                                 const db::Params& params) {
  return call_.rows(cnn, QString::fromLatin1(procedure), params);
}

std::unique_ptr<db::Recordset> clsColReport::GetLoanPendingDetailsRs(
    const QString& Cnnstr, core::DayNumber AsOn, int LoanType, std::uint8_t ColnDay, int AreaSno,
    int PartySno, int GroupSno, int AgentSno, int DuesFrom, int DuesTo, int State,
    int BranchSno) {
  return run(Cnnstr, PendingDetailsProcedure,
             pendingDetailsParams(AsOn, LoanType, ColnDay, AreaSno, PartySno, GroupSno, AgentSno, DuesFrom, DuesTo,
                                  State, BranchSno));
}

bool clsColReport::ReadLoanPendingDetails(const QString& Cnnstr, core::DayNumber AsOn, int LoanType,
                                          std::uint8_t ColnDay, int AreaSno, int PartySno, int GroupSno,
                                          int AgentSno, int DuesFrom, int DuesTo, int State, int BranchSno,
                                          const ListOrder& order,
                                          const std::function<void(db::Recordset&)>& piece, FirstLoans firstLoans) {
  const db::Params params = pendingDetailsParams(AsOn, LoanType, ColnDay, AreaSno, PartySno, GroupSno, AgentSno,
                                                 DuesFrom, DuesTo, State, BranchSno);
  // Without an order of loans there is no way to tell which come first, so the list is read in one
  // sorted pass and the two loan lists are left off the call.
  if (order.loans.isEmpty())
    return call_.rowsInPieces(Cnnstr, QString::fromLatin1(PendingDetailsProcedure), params, PendingDuesPieceRows,
                              piece, order.rows);
  // The dues range and the state are not passed on, so the function may name loans that the report
  // then filters out. The first piece can therefore show fewer loans than were asked for.
  const db::Params loansParams = {day(AsOn),         integer(LoanType), tiny(ColnDay),     integer(AreaSno),
                                  integer(PartySno), integer(GroupSno), integer(AgentSno), integer(BranchSno)};
  return readFirstLoansApart(Cnnstr, "Udf_ColLoanPendingLoans", loansParams, PendingDetailsProcedure, params, order,
                             {PendingDuesPieceRows, 0}, piece, firstLoans);
}

std::unique_ptr<db::Recordset> clsColReport::GetCollectionListRs(
    const QString& Cnnstr, core::DayNumber FromDt, core::DayNumber ToDt, std::uint8_t LoanType,
    std::uint8_t ColnDay, int AreaSno, int PartySno, int GroupSno, int AgentSno, int BranchSno) {
  return run(Cnnstr, CollectionListProcedure,
             collectionListParams(FromDt, ToDt, LoanType, ColnDay, AreaSno, PartySno, GroupSno, AgentSno, BranchSno));
}

// The list's first loans are those of the loans it may show (Udf_CollectionListLoans, which reads
// no receipt line) first in its order: the loans it shows among them are the list's first, each
// with its few lines of the period. The rest is every other loan's, read in pieces.
bool clsColReport::ReadCollectionList(const QString& Cnnstr, core::DayNumber FromDt, core::DayNumber ToDt,
                                      std::uint8_t LoanType, std::uint8_t ColnDay, int AreaSno, int PartySno,
                                      int GroupSno, int AgentSno, int BranchSno, const ListOrder& order,
                                      const std::function<void(db::Recordset&)>& piece, FirstLoans firstLoans) {
  const db::Params params =
      collectionListParams(FromDt, ToDt, LoanType, ColnDay, AreaSno, PartySno, GroupSno, AgentSno, BranchSno);
  // The loans function takes the same nine parameters as the procedure, so one list serves both.
  return readFirstLoansApart(Cnnstr, "Udf_CollectionListLoans", params, CollectionListProcedure, params, order,
                             {CollectionListPieceRows, CollectionListSortMegabytes}, piece, firstLoans);
}

// Runs up to four statements: the size check, the first loans' serials, their rows, and the rest
// in pieces. The pieces join into one sorted list only if order.loans ranks the loans as
// order.rows does.
bool clsColReport::readFirstLoansApart(const QString& cnn, const char* loansFunction, const db::Params& loansParams,
                                       const char* procedure, const db::Params& params, const ListOrder& order,
                                       PieceReading reading, const std::function<void(db::Recordset&)>& piece,
                                       FirstLoans firstLoans) {
  const QString name = QString::fromLatin1(procedure);
  // The book's size first, counted up to `fromBook` loans (a statement of its own: the loans'
  // statement would be planned over the loan view even when it reads nothing).
  const auto large = call_.statementRows(cnn, QStringLiteral("SELECT EXISTS (SELECT FROM ColLoanPayment OFFSET $1)"),
                                         {db::Value::integer(std::max(firstLoans.fromBook, 0))});
  if (!large) return false;
  // OFFSET skips fromBook loans and EXISTS asks whether one is left. With 20000, a book of exactly
  // 20,000 loans is still read whole and one of 20,001 is split. A negative fromBook counts as 0.
  if (!large->Fields(0).toBool())
    return call_.rowsInPieces(cnn, name, withLoans(params, db::Value::null(), db::Value::null()), reading.pieceRows,
                              piece, order.rows, reading.sortMegabytes);
  // At least one loan is asked for: LIMIT 0 would find none, and the test for a short result below
  // could not be true.
  const int headLoans = std::max(firstLoans.loans, 1);
  // Sort terms can't be bound as parameters, so they are placed in the text; the filter values
  // stay bound.
  const auto first = call_.statementRows(
      cnn,
      QStringLiteral("SELECT Loan_Sno FROM (%1) l ORDER BY %2 LIMIT %3")
          .arg(db::procedureCallText(QString::fromLatin1(loansFunction), loansParams.size()), order.loans)
          .arg(headLoans),
      loansParams);
  if (!first) return false;
  QStringList loans;
  for (int row = 0; row < first->RecordCount(); ++row) loans << first->cell(row, 0).toString();
  // Loans 12, 7 and 30 become {12,7,30}, an array literal sent as one text parameter. No loans
  // give {}, which is not the null that means no narrowing.
  const db::Value loanList = db::Value::text(u'{' + loans.join(u',') + u'}');
  // Fewer loans than asked for means that all of them are already known: 150 found out of 200
  // skips the separate first read. A full 200 can't show whether more exist, so the list is split.
  const bool whole = first->RecordCount() < headLoans;
  if (!whole) {
    db::Params only = params;
    only.push_back(loanList);
    const auto rows = call_.statementRows(
        cnn, db::procedureCallText(name, only.size()) + QStringLiteral(" ORDER BY ") + order.rows, only);
    if (!rows) return false;
    // Handed over before the rest is requested, which is what lets the first rows appear early.
    // The set may be empty if the report's filters drop these loans, so the callback has to accept
    // that.
    piece(*rows);
  }
  // The same serials are either the loans to read or the ones to leave out, so no loan's rows come
  // twice: after a first read of 200 loans, this call skips those 200.
  const db::Params rest =
      whole ? withLoans(params, loanList, db::Value::null()) : withLoans(params, db::Value::null(), loanList);
  // A failure here returns false after the callback may already have received rows, so a caller
  // can't take false to mean that nothing was delivered.
  return call_.rowsInPieces(cnn, name, rest, reading.pieceRows, piece, order.rows, reading.sortMegabytes);
}

std::unique_ptr<db::Recordset> clsColReport::GetBusinessStatusRs(const QString& Cnnstr,
                                                                 core::DayNumber FromDt,
                                                                 core::DayNumber ToDt,
                                                                 int LoanType,
                                                                 std::int16_t Status,
                                                                 int BranchSno) {
  // Narrowed before anything else, so an overflow leaves the object untouched.
  const db::Value loanType = db::Value::tinyInt(LoanType);
  // Status widens from 16 bits to a full integer and can't overflow, so LoanType is the one value
  // that needs the check above.
  return run(Cnnstr, "Stp_ColBusinessStatus",
             {day(FromDt), day(ToDt), loanType, integer(Status), integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetLoanSummaryRs(const QString& Cnnstr,
                                                              int LoanSno) {
  // One call yields both sets, so the caller has to move on from the loan's row to reach its
  // statement lines.
  return run(Cnnstr, "Stp_ColLoanSummary", {integer(LoanSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetPartyHistoryRs(const QString& Cnnstr,
                                                               int PartySno) {
  return run(Cnnstr, "Stp_ColPartyHistory", {integer(PartySno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetLoanAnalysisRs(const QString& Cnnstr,
                                                               core::DayNumber FromDt,
                                                               core::DayNumber ToDt,
                                                               int BranchSno) {
  return run(Cnnstr, "Stp_ColLoanAnalysis", {day(FromDt), day(ToDt), integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetClosedLoanList(const QString& Cnnstr,
                                                               core::DayNumber FromDt,
                                                               core::DayNumber ToDt,
                                                               int BranchSno) {
  return run(Cnnstr, "Stp_ColLoanClosedList", {day(FromDt), day(ToDt), integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetPartyAnalysisRs(const QString& Cnnstr,
                                                                int AreaSno, int PartySno,
                                                                int BranchSno) {
  // All three are plain integers, so a swapped pair would compile and quietly filter by the wrong
  // serial.
  return run(Cnnstr, "Stp_ColPartyAnalysis",
             {integer(AreaSno), integer(PartySno), integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetLiveLoanReceiptListRs(
    const QString& Cnnstr, int LoanSno, int AreaSno, std::uint8_t LoanType, std::uint8_t ColnDay,
    int BranchSno) {
  // LoanType is already 8 bits wide here, so nothing throws as in GetBusinessStatusRs. An int of
  // 256 passed by a caller would arrive as 0.
  return run(Cnnstr, "Stp_ColLiveLoanReceiptList",
             {integer(LoanSno), integer(AreaSno), tiny(LoanType), tiny(ColnDay),
              integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsColReport::GetExportLoansRs(const QString& Cnnstr) {
  // Forwards to the member named after the procedure, so both names give the same rows and leave
  // the same state in call_.
  return Stp_ExportLoans(Cnnstr);
}

std::unique_ptr<db::Recordset> clsColReport::Stp_ExportLoans(const QString& strConnect) {
  return run(strConnect, "Stp_ExportLoans", {});
}
