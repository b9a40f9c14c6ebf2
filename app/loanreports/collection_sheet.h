#pragma once
// The collection sheet an agent carries: one line per live loan with empty boxes beside it, in
// blocks of lines two to an A4 page, in the Normal (narrow) or Detail (full width) style.
#include <QString>

namespace basekit {
class DrawingSurface;
}
namespace db {
class Recordset;
}

namespace loanreports {

enum class SheetStyle { Normal, Detail };

// "Party ID" orders by the party ID; anything else by area and collection route.
QString collectionSheetSort(const QString& orderWord);

// Draws the whole sheet of the loans from their current row on: the date and company name on
// the first page, a heading band per block numbered by blocks, one line per loan. Names that
// are not plain Latin print in `regionalFont`. Throws when a row cannot be read.
void drawCollectionSheet(basekit::DrawingSurface& target, db::Recordset& loans, SheetStyle style,
                         const QString& dateText, const QString& companyName, const QString& regionalFont);

}  // namespace loanreports
