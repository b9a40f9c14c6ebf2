#pragma once
// Runs the loan report procedures of a company database, one member per report, and hands
// back every result set of the call read whole into client-side rows: the sets outlive the
// runner and hold no connection open. A failure gives null with its cause in SQLError.
#include <cstdint>
#include <functional>
#include <memory>
#include <QString>
#include "CallState.h"
#include "DayNumber.h"
#include "Recordset.h"

class clsColReport {
public:
  // The last records-affected count as text ("0" in a new object) and the last error text
  // ("" after a success).
  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

  // A list's order on the server (the program's own terms): of its loans, and of its rows,
  // which keep each loan's rows together. No loans' order: the list is read whole in pieces.
  struct ListOrder {
    QString loans;
    QString rows;
  };
  // How a list's first loans are read apart: `loans` of them, on a book of more than `fromBook`
  // loans. A smaller book's whole list comes sooner in one read than its first loans, their rows
  // and then the rest (each read planned over the loan view: 0.46 s against 0.35 s on a book of
  // 10,000 loans), and its first rows within half a second all the same.
  struct FirstLoans {
    int loans;
    int fromBook;
  };

  std::unique_ptr<db::Recordset> GetLoanPendingDetailsRs(
      const QString& Cnnstr, core::DayNumber AsOn, int LoanType, std::uint8_t ColnDay,
      int AreaSno, int PartySno, int GroupSno, int AgentSno, int DuesFrom, int DuesTo,
      int State, int BranchSno);
  // The same records handed to `piece` PendingDuesPieceRows at a time, sorted on the server by
  // `order.rows` (the program's own terms); false on failure. The first piece is shown while the
  // rest are read. With `order.loans` (the same order over Udf_ColLoanPendingLoans' columns) the
  // report's first `firstLoans` loans in it are read on their own and handed first, before the
  // whole report's sort is done; an order on the pending dues themselves has none.
  static constexpr int PendingDuesPieceRows = 2000;
  static constexpr FirstLoans PendingDuesFirstLoans{200, 20000};
  bool ReadLoanPendingDetails(const QString& Cnnstr, core::DayNumber AsOn, int LoanType, std::uint8_t ColnDay,
                              int AreaSno, int PartySno, int GroupSno, int AgentSno, int DuesFrom, int DuesTo,
                              int State, int BranchSno, const ListOrder& order,
                              const std::function<void(db::Recordset&)>& piece,
                              FirstLoans firstLoans = PendingDuesFirstLoans);
  std::unique_ptr<db::Recordset> GetCollectionListRs(
      const QString& Cnnstr, core::DayNumber FromDt, core::DayNumber ToDt, std::uint8_t LoanType,
      std::uint8_t ColnDay = 0, int AreaSno = 0, int PartySno = 0, int GroupSno = 0,
      int AgentSno = 0, int BranchSno = 0);
  // The same records handed to `piece` CollectionListPieceRows at a time, sorted on the server
  // by `order`; false on failure. A year's daily list of a large book runs to hundreds of
  // thousands of records of some 1.4 KB. The list's first `firstLoans` loans in that order are
  // read on their own and handed first, so they are shown while the rest is read.
  static constexpr int CollectionListPieceRows = 5000;
  static constexpr FirstLoans CollectionListFirstLoans{200, 20000};
  // The server's working memory for the list's sort: its wide rows sort several times faster in
  // small runs merged than in the few large ones the session's memory allows (a large book's
  // month: 0.4 s against 2 s).
  static constexpr int CollectionListSortMegabytes = 4;
  bool ReadCollectionList(const QString& Cnnstr, core::DayNumber FromDt, core::DayNumber ToDt,
                          std::uint8_t LoanType, std::uint8_t ColnDay, int AreaSno, int PartySno, int GroupSno,
                          int AgentSno, int BranchSno, const ListOrder& order,
                          const std::function<void(db::Recordset&)>& piece,
                          FirstLoans firstLoans = CollectionListFirstLoans);
  // Four sets. A LoanType outside 0..255 throws db::ValueOverflow before any database work
  // and leaves SQLError and RecordsAffected as they were.
  std::unique_ptr<db::Recordset> GetBusinessStatusRs(const QString& Cnnstr,
                                                     core::DayNumber FromDt, core::DayNumber ToDt,
                                                     int LoanType, std::int16_t Status,
                                                     int BranchSno);
  // Two sets: the loan's row, then its statement lines.
  std::unique_ptr<db::Recordset> GetLoanSummaryRs(const QString& Cnnstr, int LoanSno);
  std::unique_ptr<db::Recordset> GetPartyHistoryRs(const QString& Cnnstr, int PartySno);
  std::unique_ptr<db::Recordset> GetLoanAnalysisRs(const QString& Cnnstr,
                                                   core::DayNumber FromDt, core::DayNumber ToDt,
                                                   int BranchSno);
  std::unique_ptr<db::Recordset> GetClosedLoanList(const QString& Cnnstr,
                                                   core::DayNumber FromDt, core::DayNumber ToDt,
                                                   int BranchSno);
  std::unique_ptr<db::Recordset> GetPartyAnalysisRs(const QString& Cnnstr, int AreaSno,
                                                    int PartySno, int BranchSno);
  std::unique_ptr<db::Recordset> GetLiveLoanReceiptListRs(const QString& Cnnstr, int LoanSno,
                                                          int AreaSno, std::uint8_t LoanType,
                                                          std::uint8_t ColnDay, int BranchSno);
  std::unique_ptr<db::Recordset> GetExportLoansRs(const QString& Cnnstr);
  std::unique_ptr<db::Recordset> Stp_ExportLoans(const QString& strConnect);

private:
  // Parameters are positional: a procedure's parameter list and its member change together.
  std::unique_ptr<db::Recordset> run(const QString& cnn, const char* procedure,
                                     const db::Params& params);
  // A list's first `firstLoans` loans in `order.loans` read from `loansFunction` (the loans the
  // list may show, with `loansParams`) and their rows from `procedure` narrowed to them (its
  // parameters `params` then the loans to read only and those to leave out), handed first; then
  // every other loan's rows in pieces. When fewer loans than asked for may be shown at all, the
  // first read is the whole list; on a book too small to read them apart, or with none to show,
  // the list is read whole in pieces.
  struct PieceReading {
    int pieceRows;
    int sortMegabytes;
  };
  bool readFirstLoansApart(const QString& cnn, const char* loansFunction, const db::Params& loansParams,
                           const char* procedure, const db::Params& params, const ListOrder& order,
                           PieceReading reading, const std::function<void(db::Recordset&)>& piece,
                           FirstLoans firstLoans);

  db::CallState call_;
};
