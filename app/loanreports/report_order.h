#pragma once
// A report's row order, given once and read two ways: as the program's sort of a whole set of
// rows (Recordset::setSort) and as the server's ORDER BY of a read in pieces, whose rows are laid
// in the order they come. Texts are compared in ICU's root order ("und-x-icu", whatever the
// database's own collation), which the program's sort of names follows; an empty value comes
// first, as the program's sort puts it, and last in a descending key.
#include <vector>
#include <QString>

namespace loanreports {

struct SortKey {
  const char* column;
  bool text = false;
  bool descending = false;
};

QString clientSort(const std::vector<SortKey>& keys);
QString serverOrderBy(const std::vector<SortKey>& keys);

}  // namespace loanreports
