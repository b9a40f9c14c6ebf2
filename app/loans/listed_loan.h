#pragma once
// The loans receipt entry takes a collection for, read from the server: the loan as its list
// shows it on a receipt date, and whether a loan has nothing left to receive.
#include <functional>
#include <optional>
#include "DayNumber.h"
#include "receipt_rows.h"

namespace receipt {

// A loan of the branch dated up to `date` and not yet fully received (the receipt `alterSno`
// being altered counted out), as the receipt's loan list shows it; none otherwise. The answer
// throws db::DbError when the look-up fails.
std::function<std::optional<LoanFigures>(int loanSno)> listedLoanOn(int branch, core::DayNumber date, int alterSno);
// The loan of the branch dated up to `date` when it has nothing left to receive on that day, as
// the list would show it; none otherwise. Throws db::DbError when the look-up fails.
std::function<std::optional<LoanFigures>(int loanSno)> closedLoanOn(int branch, core::DayNumber date, int alterSno);

}  // namespace receipt
