#pragma once
// The voucher types of voucher entry: the F-key and label table, each type's first-line side,
// the ledger list a line gets, and the settings keys of the last type and series.
#include <QString>
#include <QStringList>

namespace vouchers {

enum class Side { None, Debit, Credit };

// F4 to F10 (key codes 115 to 121): Contra, Payment, Receipt, Journal, Sales, Purchase, Memo;
// 0 for any other key.
int typeForKey(int keyCode);
// The labels 7 to 13 under the grid give the same types; 0 for any other index.
int typeForLabel(int labelIndex);
QString labelCaption(int labelIndex);

// The side of a new voucher's first line; None for a type voucher entry does not know.
Side firstLineSide(int vchType);

// The ledger list of a line: which engine list, with the group and list kind of PickList.
struct LedgerList {
  enum Kind { NoList, PickList, Filtered, ByGroup };
  Kind kind = NoList;
  int group = 0;
  int listKind = 0;
  friend bool operator==(const LedgerList&, const LedgerList&) = default;
};
// row is the grid row (1 the first line, 3 the second); sideWord as the Type cell holds it.
LedgerList ledgerListFor(int vchType, int row, const QString& sideWord, const QString& drWord,
                         const QString& crWord);

// The settings section and the key of the last type.
QString settingsSection();
QString lastTypeKey();
// The key of the last series of a type that a book view reads (1 Original, 2 Suspense, else all)
// and the series it defaults to.
QString seriesKey(int vchType, int view);
int defaultSeries(int view);
// The keys a new voucher writes its series under, in order.
QStringList savedSeriesKeys(int vchType, int view);

}  // namespace vouchers
