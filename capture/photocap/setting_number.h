#pragma once
// Photocap keeps numbers in its settings as text: "&H" hexadecimal or decimal.
#include <optional>
#include <QColor>
#include <QString>

namespace photocap {

// The leading number of a setting text (blanks skipped, an optional sign, decimal digits with an
// optional fraction), or the hexadecimal digits after "&H" (eight at most, read as a 32-bit
// pattern); text that starts with neither is 0. Rounded half to even; empty when the number does
// not fit a 32-bit integer.
std::optional<qint32> settingNumber(const QString& text);

// The window's back colour from its setting text: a plain colour 0x00BBGGRR or a system colour
// 0x800000nn; anything else (out of range, too large) is the default dark grey.
QColor backColourFromSetting(const QString& text);

}  // namespace photocap
