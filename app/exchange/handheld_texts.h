#pragma once
// Small rules of the hand-held machine screen, kept apart from its widgets.
#include <QString>

namespace exchange {

// A machine passes the company check when its database name is empty (no characters at all) or
// equals the open company's, both trimmed at both ends; case counts.
bool companyMatches(const QString& machineDbName, const QString& openDbName);

// The Footer Text box's refusal naming the letters the machine cannot print as typed (one it
// would get transliterated, one of its frame marks "^", "!", "%"); "" when it prints them all.
QString footerRefusal(const QString& text);

// The percent label: rounded half away from zero, at least two digits, then " %".
QString percentText(double percent);

}  // namespace exchange
