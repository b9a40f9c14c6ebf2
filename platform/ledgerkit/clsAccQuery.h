#pragma once
// Queries over the books: voucher entry's proposal and the statements and account books. Every
// member is one engine call; on failure the recordset is null, the figures 0 and ErrorText the
// server's text. branch 0 is every branch; view is the book view (0 both, 1 Original, 2 Suspense).
#include <functional>
#include <memory>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"

class clsAccQuery {
public:
  // The ledger to offer beside ledSno in a voucher of vchType in the branch (0 all): the one it
  // was last paired with. nextSno 0 (and the rest cleared) when there is no proposal.
  void ProposedLedger(const QString& cnn, int ledSno, int vchType, int branch, int& nextSno, int& grpSno,
                      bool& billByBill, QString& name, bool& isDebit);

  // Level, Sno, Name, IsGrp, GrpNature, OpnDr, OpnCr, TrnDr, TrnCr, ClsDr, ClsCr under grp (0 the
  // whole book). mode 0 grouped, 1 detail, 2 ledger-wise.
  std::unique_ptr<db::Recordset> TrialBalance(const QString& cnn, int grp, core::DayNumber fromDt,
                                              core::DayNumber toDt, int mode, int branch, int view);
  // Level, GrpNature, Sno, IsGrp, Name, Amount, Debit, AffectGp; normal stops at level 2.
  std::unique_ptr<db::Recordset> ProfitLoss(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt,
                                            bool normal, int branch, int view);
  // Level, GrpNature, Sno, IsGrp, Name, Amount; stock is not used (no stock valuation).
  std::unique_ptr<db::Recordset> BalanceSheet(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt,
                                              bool normal, int stock, int branch, int view);

  // Month, Year, TrnDr, TrnCr per month with movements; opening = the balance before fromDt in
  // the financial year of the earlier of fromDt and yearFrom (0: fromDt's).
  std::unique_ptr<db::Recordset> MonthlyLedger(const QString& cnn, int sno, core::DayNumber fromDt,
                                               core::DayNumber toDt, core::DayNumber yearFrom, int branch,
                                               int view, core::Money& opening);
  std::unique_ptr<db::Recordset> MonthlyGroup(const QString& cnn, int sno, core::DayNumber fromDt,
                                              core::DayNumber toDt, core::DayNumber yearFrom, int branch,
                                              int view, core::Money& opening);
  // Date, TrnDr, TrnCr per day with movements.
  std::unique_ptr<db::Recordset> DailyLedger(const QString& cnn, int sno, core::DayNumber fromDt,
                                             core::DayNumber toDt, core::DayNumber yearFrom, int branch,
                                             int view, core::Money& opening);
  std::unique_ptr<db::Recordset> DailyGroup(const QString& cnn, int sno, core::DayNumber fromDt,
                                            core::DayNumber toDt, core::DayNumber yearFrom, int branch,
                                            int view, core::Money& opening);
  // Per voucher its entry: the ledger's (or group's) lines netted (RowOrd 0) with the voucher's
  // fields and particulars; then, when it has several lines on other ledgers, each of them
  // (RowOrd 1, 2, ...: the ledger's name and amounts only).
  std::unique_ptr<db::Recordset> LedgerVouchers(const QString& cnn, int sno, core::DayNumber fromDt,
                                                core::DayNumber toDt, core::DayNumber yearFrom, bool isGrp,
                                                int branch, int view, core::Money& opening);
  // The same opening and rows, the rows handed to `piece` LedgerPieceRows at a time, in order, so
  // a year's book is never held whole; false on failure (when the opening fails nothing is read).
  static constexpr int LedgerPieceRows = 5000;
  bool LedgerVouchersInPieces(const QString& cnn, int sno, core::DayNumber fromDt, core::DayNumber toDt,
                              core::DayNumber yearFrom, bool isGrp, int branch, int view, core::Money& opening,
                              const std::function<void(db::Recordset&)>& piece);

  // Bills as on toDt, all branches: of ledSno (outstandingType 0), or receivables (1) or
  // payables (2) under ledGrpSno (0 all); adjNature 0 lists On Account balances too.
  std::unique_ptr<db::Recordset> OutstandingLedger(const QString& cnn, int ledSno, int ledGrpSno,
                                                   core::DayNumber toDt, int adjNature, int outstandingType,
                                                   bool detailView, int view);
  // Level, Sno, Name, IsGrp, Debit, Credit; viewType 0 normal, 1 detailed, 2 ledger-wise.
  std::unique_ptr<db::Recordset> OutstandingGroup(const QString& cnn, int grpSno, core::DayNumber toDt,
                                                  int viewType, int branch, int view);

  // The bank ledger's lines of the period not cleared by toDt (UnclearedEntries2: all of them);
  // viewType 1 deposits, 2 withdrawals, 0 both.
  std::unique_ptr<db::Recordset> UnclearedEntries(const QString& cnn, int bankSno, core::DayNumber fromDt,
                                                  core::DayNumber toDt, int viewType, int branch, int view);
  std::unique_ptr<db::Recordset> UnclearedEntries2(const QString& cnn, int bankSno, core::DayNumber fromDt,
                                                   core::DayNumber toDt, int viewType, int branch, int view);
  // The bank's balance as on asOn, and its deposits and issues not cleared by then (credit
  // positive); false when the call failed.
  bool BankRecStatement(const QString& cnn, int bankSno, core::DayNumber asOn, int branch, int view,
                        core::Money& balance, core::Money& deposits, core::Money& issued);

  const QString& ErrorText() const { return errorText_; }

private:
  std::unique_ptr<db::Recordset> periodic(const QString& cnn, int sno, bool isGrp, bool byDay,
                                          core::DayNumber fromDt, core::DayNumber toDt, core::DayNumber yearFrom,
                                          int branch, int view, core::Money& opening);
  std::unique_ptr<db::Recordset> bankLines(const QString& cnn, int bankSno, core::DayNumber fromDt,
                                           core::DayNumber toDt, int viewType, bool all, int branch, int view);

  QString errorText_;
};
