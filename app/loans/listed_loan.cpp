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

bool loanClosedIn(int branch, int loanSno) {
  const auto found = clsLoanLedger().LookUpLoans(gCnnStr, {QString::number(loanSno)}, collection::LookUpBy::LoanKey, branch);
  return found && found->size() == 1 && found->front().found() && found->front().balance() <= core::Money();
}

}  // namespace receipt
