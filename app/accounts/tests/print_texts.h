#pragma once
// The texts a recorded print document holds, in drawing order.
#include <QStringList>
#include "print_document.h"

namespace vouchertest {

inline QStringList textsOf(const basekit::PrintDocument& document) {
  QStringList texts;
  for (const auto& page : document.pages)
    for (const auto& op : page.ops)
      if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  return texts;
}

}  // namespace vouchertest
