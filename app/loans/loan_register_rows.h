#pragma once
// What the loan register shows, apart from its widgets: its columns, the text of a row, the
// client-side order and the count caption.
#include <vector>
#include <QString>
#include "register_grid.h"

namespace db {
class Recordset;
}

namespace loanregister {

enum Column { SnoCol = 0, EntryTypeCol = 1, PartyCol = 2, SerialCol = 3, DateCol = 4, PrintNameCol = 8,
              LoanAmtCol = 18, InterestCol = 19, DocChgCol = 20, ColumnCount = 29 };
enum Order { DefaultOrder = 0, AreaOrder = 1, NameOrder = 2 };

const std::vector<RegisterColumn>& columns();
// The 29 cells of the recordset's current loan, joined by TABs.
QString rowText(const db::Recordset& loans);
// The client-side sort of an order; "" keeps the server's.
QString sortOf(int order);
// "Total : 7+3 (Opn)", "Total : 10", "Total : 3 (Opn)", "Total : 0".
QString countCaption(int count, int opening);

}  // namespace loanregister
