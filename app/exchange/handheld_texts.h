#pragma once
// Small rules of the hand-held machine screen, kept apart from its widgets.
#include <QString>

namespace exchange {

// A machine passes the company check when its database name is empty (no characters at all) or
// equals the open company's, both trimmed at both ends; case counts.
bool companyMatches(const QString& machineDbName, const QString& openDbName);

// The percent label: rounded half away from zero, at least two digits, then " %".
QString percentText(double percent);

}  // namespace exchange
