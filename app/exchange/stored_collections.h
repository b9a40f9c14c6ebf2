#pragma once
// Collections that came in and may be stored already by another road: the same loan, the same
// receipt date and the same amount, typed at the desk, loaded from a mobile file or read from a
// device. Such a line is shown to the user before anything is saved and skipped unless the user
// keeps it; two equal collections of one import are both kept when the user says so. A line
// skipped is known from then on as the collection it matched: its import key is stored naming
// that collection's receipt.
#include <vector>
#include <QHash>
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "Money.h"

namespace exchange {

struct CollectionLine {
  int loanSno = 0;
  core::DayNumber date = 0;
  core::Money total;          // amount, default and add/less together
  bool knownStored = false;   // the import's own key found it stored: it uses up a stored one
};

// The positions of the lines (not known stored) matching a stored collection, each with the
// receipt holding the collection it was paired with (equal lines paired one for one with equal
// collections); the receipt exceptMasSno (being altered) is left out. Throws db::DbError.
QHash<int, int> matchingStoredCollections(const std::vector<CollectionLine>& lines, int exceptMasSno = 0);

// "N Lines match Collections already stored.. Skip them?" with the lines listed; Yes, the
// default, skips them.
bool skipMatchingLines(const QStringList& described);

}  // namespace exchange
