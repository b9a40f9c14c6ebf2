#pragma once
// Character classes the program builds from its own ICU data for the server's regular
// expressions, so a rule the program and the server both apply reads the same characters.
#include <functional>
#include <QString>
#include <unicode/umachine.h>

namespace basekit {

// A bracket expression of the code points `holds` takes, in ranges of "\uXXXX" or
// "\UXXXXXXXX" ("[^" when negated); "" when it takes none.
QString sqlCharClass(const std::function<bool(UChar32)>& holds, bool negated);

}  // namespace basekit
