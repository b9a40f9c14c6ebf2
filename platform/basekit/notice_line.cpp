/*
 * Keeps one program-wide function slot for notices: setNoticeLine() swaps it, and showNotice()
 * calls it when set.
 */
#include "notice_line.h"

#include <utility>

namespace basekit {
namespace {
NoticeLine& installed() {
  static NoticeLine line;
  return line;
}
}  // namespace

NoticeLine setNoticeLine(NoticeLine line) { return std::exchange(installed(), std::move(line)); }

void showNotice(const QString& text) {
  if (installed()) installed()(text);
}

}  // namespace basekit
