#pragma once
// Loans an earlier version left with a balance finer than a paisa (a received amount of 100.125
// leaves 7274.875 to pay): no payment to the paisa ever closes them. The upgrade offers to
// settle them all: for each branch, one receipt named for it whose line on each such loan pays
// the part of a paisa and takes it back as Less, as a receipt settles any difference, so the
// loan's balance becomes whole paisa (7274.87) and the voucher moves that part to the Add/Less
// ledger. Nothing else of the book changes, and the receipt is named with the other amounts of
// more than two decimals when the upgrade is stamped.
#include <QString>

namespace company {

inline const QString PaisaSettlementRemarks = QStringLiteral("Parts of a paisa an earlier version kept, settled");

// How many loans such a balance; 0 when the book cannot be read or names no Add/Less ledger.
int loansWithPartsOfAPaisa(const QString& cnn);

// Asks whether to settle them (kind 4, Yes or No); true for Yes.
bool offerPaisaSettlement(int loans);

// Settles every such loan, inside the build's transaction; the number of loans settled. Throws
// on a refusal, which fails the build.
int settlePartsOfAPaisa(const QString& cnn);

}  // namespace company
