#include "screen_window.h"

#include <QMdiSubWindow>

namespace basekit {
namespace {
QWidget* windowOf(QWidget* screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
  return sub ? static_cast<QWidget*>(sub) : screen;
}
}  // namespace

void showScreen(QWidget* screen) {
  screen->show();
  QWidget* window = windowOf(screen);
  window->show();
  window->raise();
  window->activateWindow();
}

void closeScreen(QWidget* screen) { windowOf(screen)->close(); }

}  // namespace basekit
