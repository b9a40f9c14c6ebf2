#pragma once
// The rows of the closed loans list: loan, party, receipt date, serial, party ID and names,
// type word, area and ledger type, ten TAB-joined cells per loan in the set's order.
#include <QStringList>
#include "Recordset.h"

namespace enquiry {

// Throws db::RecordsetError for a missing field.
QStringList closedLoanRows(db::Recordset& loans);

}  // namespace enquiry
