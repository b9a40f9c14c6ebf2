#pragma once
// The library's messages: an OK box titled "Thumbcap".
#include <QString>
#include "message_service.h"

namespace thumbcap {

void showBox(const QString& text, basekit::BoxIcon icon = basekit::BoxIcon::None);

}  // namespace thumbcap
