/*
 * Answers voucher entry's questions about a voucher type from one fixed table and a few switches,
 * keeping no state between calls. A table row ties a key code and a label index to the same type,
 * so both ways of choosing a type agree. Unknown keys and labels give 0 or an empty caption, and
 * unknown types give no side and no ledger list.
 */
#include "voucher_kinds.h"

namespace vouchers {

namespace {
struct KeyRow {
  int key;
  int label;
  const char* caption;
  int type;
};
constexpr KeyRow KeyTable[] = {
    {115, 7, "F4-Contra", 4},  {116, 8, "F5-Payment", 2}, {117, 9, "F6-Receipt", 1},  {118, 10, "F7-Journal", 3},
    {119, 11, "F8-Sales", 10}, {120, 12, "F9-Purchase", 11}, {121, 13, "F10-Memo", 5},
};

QString trimmed(const QString& text) { return text.trimmed(); }
}  // namespace

int typeForKey(int keyCode) {
  for (const auto& row : KeyTable) {
    if (row.key == keyCode) return row.type;
  }
  return 0;
}

int typeForLabel(int labelIndex) {
  for (const auto& row : KeyTable) {
    if (row.label == labelIndex) return row.type;
  }
  return 0;
}

QString labelCaption(int labelIndex) {
  for (const auto& row : KeyTable) {
    if (row.label == labelIndex) return QString::fromLatin1(row.caption);
  }
  return {};
}

Side firstLineSide(int vchType) {
  switch (vchType) {
    case 1: case 4: case 5: case 6: case 11: return Side::Credit;
    case 2: case 3: case 7: case 9: case 10: return Side::Debit;
    default: return Side::None;
  }
}

// Only types 1, 2 and 9 look at the side word; there, a word that is neither side gives no list.
// The match is exact after trimming, so the caller must pass the same words the grid was filled
// with. For type 2, a debit line gets the ByGroup list and a credit line the full pick list.
LedgerList ledgerListFor(int vchType, int row, const QString& sideWord, const QString& drWord,
                         const QString& crWord) {
  const QString side = trimmed(sideWord);
  const bool debit = side == drWord;
  const bool credit = side == crWord;
  const LedgerList all{LedgerList::PickList, 0, 0};
  const LedgerList byGroup{LedgerList::ByGroup, 0, 0};
  switch (vchType) {
    case 2: case 9:
      if (credit) return all;
      if (debit) return byGroup;
      return {};
    case 1:
      if (debit) return all;
      if (credit) return byGroup;
      return {};
    case 6: case 7: return row == 1 ? LedgerList{LedgerList::PickList, 0, 5} : byGroup;
    case 10:
      if (row == 1) return {LedgerList::PickList, 0, 5};
      if (row == 3) return {LedgerList::PickList, 24, 0};
      return all;
    case 11:
      if (row == 1) return {LedgerList::PickList, 0, 5};
      if (row == 3) return {LedgerList::PickList, 25, 0};
      return {LedgerList::PickList, 0, 6};
    case 3: case 5: return all;
    case 4: return {LedgerList::Filtered, 0, 0};
    default: return {};
  }
}

QString settingsSection() { return QStringLiteral("Voucher"); }

QString lastTypeKey() { return QStringLiteral("LastVchTypeSno"); }

QString seriesKey(int vchType, int view) {
  const QString type = QString::number(vchType);
  if (view == 1) return QStringLiteral("LastSeriesSnoOrg(") + type + ')';
  if (view == 2) return QStringLiteral("LastSeriesSnoSus(") + type + ')';
  return QStringLiteral("LastSeriesSno(") + type + ')';
}

int defaultSeries(int view) { return view == 2 ? 0 : 1; }

// View 2 with type 1 gives LastSeriesSnoSus(1), then LastSeriesSno(1). Other views give the plain
// key alone, so no key appears twice.
QStringList savedSeriesKeys(int vchType, int view) {
  QStringList keys;
  if (view == 1 || view == 2) keys << seriesKey(vchType, view);
  keys << seriesKey(vchType, 0);
  return keys;
}

}  // namespace vouchers
