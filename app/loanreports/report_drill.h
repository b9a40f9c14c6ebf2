#pragma once
// The drill keys of the report grids, on the loan of the current row: Enter or F7 the loan
// summary, F4 the loan entry for alteration, F8 the party history, F10 (not with Ctrl) the
// party photo. None in a group company, none on a row without a loan (a group row, the blank
// row of an empty list). The grid returns to the row afterwards.
#include <QString>
#include "DayNumber.h"

namespace vorn {
class Msf;
}

namespace loanreports {

// The loan key in column 0, the party key in column 1, the photo file in `photoCol`.
// `rememberedRow` takes the current row when a loan row is found.
void reportGridDrill(vorn::Msf& msf, int keyCode, int shift, int photoCol, core::DayNumber asOn,
                     const QString& callFrom, int& rememberedRow);

}  // namespace loanreports
