/*
 * Translates nature words to codes and back through one ordered list, checks a typed index
 * position, and works out which option frames a group shows and which are locked.
 */
#include "ledger_group_rules.h"
#include <QStringList>

namespace {
// The position is the code, so the empty entry at 0 must stay and the order must not change.
const QStringList ByCode{QString(), QStringLiteral("Liabilities"), QStringLiteral("Asset"), QStringLiteral("Expenses"),
                         QStringLiteral("Income")};
constexpr int TopGroup = 1;
}  // namespace

int natureCode(const QString& word) {
  const int code = static_cast<int>(ByCode.indexOf(word));
  // An unknown word gives -1 and an empty one 0; both end as 0.
  return code > 0 ? code : 0;
}

QString natureWord(int code) { return code > 0 && code < ByCode.size() ? ByCode[code] : QString(); }

QString natureWords() { return QStringLiteral("Asset*Liabilities*Income*Expenses"); }

bool indexPositionValue(const QString& text, qint16& value) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    value = 0;
    return true;
  }
  bool ok = false;
  const int number = trimmed.toInt(&ok);
  // 32767 is the largest qint16, so the cast below cannot overflow. On false, value keeps what it
  // had.
  if (!ok || number < 0 || number > 32767) return false;
  value = static_cast<qint16>(number);
  return true;
}

GroupFrames groupFrames(int parentSno, int nature, bool standard) {
  GroupFrames frames;
  const bool nominal = nature == 3 || nature == 4;
  frames.nature = parentSno == TopGroup;
  frames.address = !nominal;
  frames.affect = nominal;
  frames.affectEnabled = parentSno == TopGroup && !standard;
  frames.optionsEnabled = !standard;
  return frames;
}
