#pragma once
// The rules of the party order screen: the New Index cell and the PartyData text that carries an
// area's positions to the database.
#include <optional>
#include <vector>
#include <QString>

// A typed New Index: "" stays ""; a number becomes its absolute value rounded half to even ("0"
// giving ""); a text that is not a number, or whose rounded value does not fit a 32-bit integer,
// is refused (none).
std::optional<QString> newIndexText(const QString& typed);

struct PartyPosition {
  QString partySno;  // digits
  QString indexPos;  // digits or ""
};

// "<ROOT> " CR LF, per party `<ROW PartySno = "n" IndexPos = "m">` CR LF "</ROW>" CR LF, then
// "</ROOT>" with no line end.
QString partyDataText(const std::vector<PartyPosition>& rows);
