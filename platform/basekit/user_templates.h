#pragma once
// A user's finger templates, in the order enrolled (Thumbcap converts to and from these).
#include <vector>
#include <QByteArray>

namespace basekit {

// The most bytes one stored template may hold (the width of its column).
constexpr int MaxTemplateBytes = 3000;

struct UserTemplate {
  int MaskIndex = 0;
  QByteArray Template;
};
using UserTemplates = std::vector<UserTemplate>;

}  // namespace basekit
