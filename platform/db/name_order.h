#pragma once
// Text in the order of the databases' collation: ICU's root order (the "und" locale every
// database is made with), so the program's sorted lists read as the server's ORDER BY does,
// Latin and Tamil alike, case a later difference than letters. Texts the collation finds equal
// fall back to code-unit order, as the server breaks such ties.
#include <QByteArray>
#include <QStringView>

namespace db {

int compareNames(QStringView a, QStringView b);
// A key whose byte order (memcmp) is the collation's; for sorting many texts at once.
QByteArray nameSortKey(QStringView text);

}  // namespace db
