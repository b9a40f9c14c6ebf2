/*
 * Builds look-up functions that read one loan, with the branch, date and altered receipt fixed
 * when they are made. Each holds its ledger object through a shared pointer, so it can be called
 * after its builder has returned, and copies of it use the same object.
 */
#include "listed_loan.h"
#include <memory>
#include "DbError.h"
#include "clsLoanLedger.h"
#include "globals.h"

namespace receipt {

std::function<std::optional<LoanFigures>(int loanSno)> listedLoanOn(int branch, core::DayNumber date, int alterSno) {
  return [loans = std::make_shared<clsLoanLedger>(), branch, date, alterSno](int loanSno) -> std::optional<LoanFigures> {
    const auto found = loans->GetPartyLoanList(gCnnStr, loanSno, 0, 0, 0, 0, branch, date, alterSno);
    if (!found) throw db::DbError(loans->SQLError());
    if (found->RecordCount() == 0) return std::nullopt;
    found->MoveFirst();
    return LoanFigures::fromRow(*found);
  };
}

std::function<std::optional<LoanFigures>(int loanSno)> closedLoanOn(int branch, core::DayNumber date, int alterSno) {
  return [loans = std::make_shared<clsLoanLedger>(), branch, date, alterSno](int loanSno) -> std::optional<LoanFigures> {
    const auto found = loans->GetLoanRowAsOn(gCnnStr, loanSno, branch, date, alterSno);
    if (!found) throw db::DbError(loans->SQLError());
    if (found->RecordCount() == 0) return std::nullopt;
    found->MoveFirst();
    const LoanFigures loan = LoanFigures::fromRow(*found);
    // Anything above zero is still to be received, so the loan is not closed; a zero or negative
    // balance counts as closed.
    if (loan.balance() > core::Money()) return std::nullopt;
    return loan;
  };
}

}  // namespace receipt
