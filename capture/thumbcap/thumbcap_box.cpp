/*
 * Builds an OK box request and passes it to whichever prompt service is current, so tests can
 * script it.
 */
#include "thumbcap_box.h"

namespace thumbcap {

void showBox(const QString& text, basekit::BoxIcon icon) {
  basekit::BoxRequest request;
  request.text = text;
  request.title = QStringLiteral("Thumbcap");
  request.buttons = basekit::Buttons::Ok;
  request.icon = icon;
  basekit::PromptService::current().box(request);
}

}  // namespace thumbcap
