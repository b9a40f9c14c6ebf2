#pragma once
// What the export screen hands the export object from the accounts engine's lists, without
// widgets: one call per list, walking it from its first row and reporting each row (n of N) so
// the screen can move its bar.
#include <functional>
#include "Recordset.h"
#include "clsTallyExport.h"

namespace accountreports {

using RowProgress = std::function<void(int row, int rows)>;

// Groups of nature 1 to 4 with their two nature flags; "Primary" as parent becomes empty.
void handOverGroups(db::Recordset& groups, clsTallyGroups& to, const RowProgress& progress);
// Ledgers with their opening in the book view (1 Original Only takes Led_Opn, otherwise Led_Opn +
// Sus_Opn) and their bill-wise flag (Led_ByBill); a bill-wise ledger also with its opening bills,
// the rows of `bills` (Led_Name, Ref_Name, Bill_Date, DueDays, Pending) of its name.
void handOverLedgers(db::Recordset& ledgers, db::Recordset& bills, int bookView, clsTallyLedgers& to,
                     const RowProgress& progress);
// Voucher types with the method and starting number of their numbering; an empty VchType_Ref
// becomes "Journal".
void handOverVchTypes(db::Recordset& types, clsTallyVchTypes& to, const RowProgress& progress);
// One voucher per run of lines with the same Mas_Sno, holding only its lines with an amount
// (credit positive, debit negated with the debit flag); lines without an amount neither start
// nor end a voucher, and a voucher with none is not handed over. The list comes filtered. Each
// line carries its bill rows from `bills` (Vch_Date, Mas_Sno, RowNo, AdjNo, Ref_Name, DueDays,
// Amount), which come in the lines' order: by date, voucher and row.
void handOverVouchers(db::Recordset& lines, db::Recordset& bills, clsTallyVouchers& to,
                      const RowProgress& progress);

// n / total x 100 as a whole number, halves to even.
int percentHalfEven(int n, int total);

}  // namespace accountreports
