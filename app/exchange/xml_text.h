#pragma once
// Text bound for an XML file: what XML 1.0 allows of it.
#include <QString>

namespace exchange {

// The text without the characters XML 1.0 does not allow: controls other than TAB, CR and LF,
// U+FFFE, U+FFFF and a surrogate without its pair. A stray control character in a name must not
// make a whole file unreadable.
QString xmlAllowedText(const QString& text);

}  // namespace exchange
