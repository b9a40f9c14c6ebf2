/*
 * Finds loans whose balance runs past two decimals and closes that excess with receipts. One
 * query, FinerLoans, serves both the count that decides the offer and the settlement itself, so
 * the two agree on which loans are meant. The settlement groups the loans by branch, picks one
 * date for the whole run, and saves one clsLoanReceipt per branch with a line for each loan. Any
 * refusal is thrown, so the caller's transaction has to cover the whole run.
 */
#include "paisa_settlement.h"

#include <exception>
#include <map>
#include <vector>
#include "ConnectionPool.h"
#include "Recordset.h"
#include "basekit_error.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsUtility.h"

namespace company {
namespace {

// The loans whose balance has more than two decimals, with the part of a paisa beyond the
// whole paisa below it: settling it leaves the balance rounded down, never below 0.
const char* const FinerLoans =
    "SELECT L.Loan_Sno, L.Loan_BranchSno, L.Loan_AgentSno, P.Party_LedSno, (B.Balance - trunc(B.Balance, 2))::text "
    "FROM ColLoanPayment L JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno, "
    "LATERAL (SELECT L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt AS Balance) B "
    "WHERE B.Balance > 0 AND B.Balance <> trunc(B.Balance, 2) ";

// One row of FinerLoans without its branch, which is the map key in settlePartsOfAPaisa. The part
// is above 0 and below 0.01.
struct FinerLoan {
  int loan = 0;
  int agent = 0;
  int partyLedger = 0;
  core::Money part;
};

int intOf(db::Connection& connection, const QString& sql, const db::Params& params = {}) {
  return connection.execute(sql, params).cell(0, 0).toInt();
}

}  // namespace

int loansWithPartsOfAPaisa(const QString& cnn) {
  try {
    db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
    // The EXISTS test turns the count to 0 when no setup row names an Add/Less ledger, since the
    // Less would have no ledger to go to.
    return intOf(*lease, QStringLiteral("SELECT count(*)::integer FROM (%1) X "
                                        "WHERE EXISTS (SELECT 1 FROM ColLoanSetup WHERE AddLessLedSno <> 0)")
                             .arg(QLatin1String(FinerLoans)));
  } catch (const std::exception&) {
    // An older book that cannot be read so: nothing is offered.
    return 0;
  }
}

bool offerPaisaSettlement(int loans) {
  return clsUtility::ShowMessage(
      QStringLiteral("%1 Loans keep a balance with more than 2 decimals from an earlier version, so no payment to the "
                     "paisa can close them. Settle the part of a paisa of each in one receipt \"%2\", taking it "
                     "as Less to the Add/Less ledger?")
          .arg(loans)
          .arg(PaisaSettlementRemarks),
      4);
}

int settlePartsOfAPaisa(const QString& cnn) {
  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  db::Connection& connection = *lease;
  std::map<int, std::vector<FinerLoan>> byBranch;
  // FinerLoans ends in a space so that this clause can follow it. The order by serial also decides
  // which loan comes first in its branch.
  const db::Recordset rows = connection.execute(QString::fromLatin1(FinerLoans) + QStringLiteral("ORDER BY L.Loan_Sno"));
  for (int row = 0; row < rows.rowCountUnfiltered(); ++row)
    byBranch[rows.cell(row, 1).toInt()].push_back(
        {rows.cell(row, 0).toInt(), rows.cell(row, 2).toInt(), rows.cell(row, 3).toInt(),
         *core::Money::parseNumeric(rows.cell(row, 4).toString())});
  if (byBranch.empty()) return 0;
  const int addLess = intOf(connection, QStringLiteral("SELECT coalesce(max(AddLessLedSno), 0) FROM ColLoanSetup"));
  // After every entry of the book, so no report of an earlier day changes.
  int day = intOf(connection, QStringLiteral("SELECT coalesce(max(Vch_Date), 0) FROM AccVoucher_Master WHERE NOT Vch_Cancel"));
  // Without a standing voucher the receipts are dated on the first day of the working period.
  if (day == 0) day = intOf(connection, QStringLiteral("SELECT coalesce(max(C_YearFrom), 0) FROM GenCompany"));
  int settled = 0;
  for (const auto& [branch, loans] : byBranch) {
    // The lowest Suspense value comes first, then the lowest serial, so the same series is picked
    // on each run.
    const db::Recordset series = connection.execute(
        QStringLiteral("SELECT Series_Sno, CashLedSno FROM AccVchSeries_Table WHERE VchType_Sno = 13 AND Branch_Sno = $1 "
                       "ORDER BY Suspense, Series_Sno LIMIT 1"),
        {db::Value::integer(branch)});
    if (series.rowCountUnfiltered() == 0)
      throw basekit::Error(QStringLiteral("Branch %1 has no receipt series: the parts of a paisa cannot be settled..").arg(branch));
    clsLoanReceipt receipt;
    receipt.setSeriesSno(series.cell(0, 0).toInt());
    receipt.setRcptDate(day);
    // A receipt holds one agent, so the branch's loan with the lowest serial lends its own.
    receipt.setAgentSno(loans.front().agent);
    receipt.setRemarks(PaisaSettlementRemarks);
    receipt.setUserSno(1);
    receipt.AddLessLedger()->setLedSno(addLess);
    // Ledger 2 is used when the series names no cash ledger.
    receipt.RcvdBy()->setLedSno(series.cell(0, 1).toInt() != 0 ? series.cell(0, 1).toInt() : 2);
    for (const FinerLoan& finer : loans) {
      auto loan = std::make_shared<clsLoanLedger>();
      loan->setSno(finer.loan);
      loan->Party()->Ledger()->setLedSno(finer.partyLedger);
      // The two amounts cancel out: a balance of 7274.875 gives 0.005 and -0.005.
      receipt.ReceiptDetails()->Add(0, loan, QString(), finer.part, core::Money(), -finer.part);
    }
    // Save gives 0 on a refusal, and the reason is then in SQLError.
    if (receipt.Save(cnn, 0) == 0) throw basekit::Error(receipt.SQLError());
    settled += int(loans.size());
  }
  return settled;
}

}  // namespace company
