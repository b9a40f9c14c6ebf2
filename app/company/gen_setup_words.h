#pragma once
// The words the general settings screen shows for the coded settings, and back.
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "screen_fonts.h"

namespace gensetup {

inline const QStringList DateFormatWords = {QStringLiteral("dd-mm-yyyy"), QStringLiteral("dd-mmm-yyyy"),
                                            QStringLiteral("dd-mm-yy"), QStringLiteral("mm-dd-yyyy")};
inline const QStringList DateSeparatorWords = {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(".")};
inline const QStringList NumberFormatWords = {QStringLiteral("99,99,99,999"), QStringLiteral("999,999,999")};
inline const QStringList DateSettingWords = {QStringLiteral("System Date"), QStringLiteral("Last Entry Date")};
inline const QStringList YesNoWords = {QStringLiteral("Yes"), QStringLiteral("No")};
inline const QStringList LanguageWords = {QStringLiteral("English"), QStringLiteral("Tamil")};
inline const QString TamilFont = basekit::regionalDefaultFamily();

// The word of a code, or "" for a code that has none (the box then keeps its text).
QString wordOf(const QStringList& words, int code);
// The code of a word: its place in the list, 0 for a word not in it.
int codeOf(const QStringList& words, const QString& word);

// The number of back-dating days typed: a number within 32 bits, rounded halves to even.
bool isDaysText(const QString& text);
int daysOf(const QString& text);

// The lock date box: the text to keep (completed within the period, emptied when blank) and
// the refusal, empty when the date is accepted.
struct LockDateCheck {
  QString text;
  QString refusal;
};
LockDateCheck checkLockDate(const QString& typed, core::DayNumber bookFrom, core::DayNumber yearFrom,
                            core::DayNumber yearTo, core::DayNumber lastDate);

}  // namespace gensetup
