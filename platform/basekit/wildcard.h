#pragma once
#include <QString>

namespace basekit {

// File name wildcards as the original platform reads them: '*' and '?', case ignored,
// and "*.*" matches every name, dotted or not.
bool hasWildcards(const QString& text);
bool wildcardMatch(const QString& pattern, const QString& name);

}  // namespace basekit
