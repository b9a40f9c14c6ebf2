/*
 * Turns the numbering and restart words into codes and back by their position in two lists, and
 * derives from a method word which boxes are open. Lookups match the exact spelling, so "manual"
 * gives -1.
 */
#include "vch_series_rules.h"
#include <QStringList>
#include "helpers.h"

namespace {
// The position is the code, so reordering this list changes codes. The box cycles in another
// order, which numberingWords spells out: "Semi" comes third there but is code 3.
const QStringList NumberingByCode{QStringLiteral("Automatic"), QStringLiteral("Manual"), QStringLiteral("None"),
                                  QStringLiteral("Semi")};
const QStringList RestartByCode{QStringLiteral("Yearly"), QStringLiteral("Monthly"), QStringLiteral("Daily"),
                                QStringLiteral("Never")};

QString wordOf(const QStringList& words, int code) { return code >= 0 && code < words.size() ? words[code] : QString(); }
}  // namespace

int numberingCode(const QString& word) { return static_cast<int>(NumberingByCode.indexOf(word)); }
QString numberingWord(int code) { return wordOf(NumberingByCode, code); }
QString numberingWords() { return QStringLiteral("Automatic*Manual*Semi*None"); }
int restartCode(const QString& word) { return static_cast<int>(RestartByCode.indexOf(word)); }
QString restartWord(int code) { return wordOf(RestartByCode, code); }
QString restartWords() { return RestartByCode.join(u'*'); }

NumberingBoxes numberingBoxes(const QString& methodWord) {
  using Restart = NumberingBoxes::Restart;
  if (methodWord == QStringLiteral("Manual")) return {false, false, true, false, Restart::Unchanged};
  if (methodWord == QStringLiteral("Automatic")) return {true, true, false, false, Restart::Free};
  if (methodWord == QStringLiteral("Semi")) return {true, true, true, true, Restart::NeverLocked};
  // "None" and any unknown word end here, with everything closed.
  return {false, false, false, false, Restart::Unchanged};
}

QString seriesNumberText(const QString& prefix, int number, int width, const QString& suffix) {
  // Prefix "A/", number 7, width 4 and suffix "/B" give "A/0007/B".
  return prefix + ZeroFill(QString::number(number), width) + suffix;
}
