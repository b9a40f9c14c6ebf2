#include "screen_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace basekit {
namespace {

struct Workspace {
  QPointer<QMdiArea> area;
  std::function<void()> afterClose;
};

Workspace& workspace() {
  static Workspace registered;
  return registered;
}

QWidget* windowOf(QWidget* screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
  return sub ? static_cast<QWidget*>(sub) : screen;
}

}  // namespace

void setScreenWorkspace(QMdiArea* area, std::function<void()> afterClose) {
  workspace().area = area;
  workspace().afterClose = area ? std::move(afterClose) : std::function<void()>();
}

void showScreen(QWidget* screen) {
  if (!screen) return;
  screen->setAttribute(Qt::WA_DeleteOnClose);
  QMdiArea* area = workspace().area;
  // Only a screen that no window holds yet becomes a child window; dialogs keep their owner.
  if (area && !screen->parentWidget()) area->addSubWindow(screen);
  screen->show();
  QWidget* window = windowOf(screen);
  window->show();
  window->raise();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && area && sub->mdiArea() == area)
    area->setActiveSubWindow(sub);
  else
    window->activateWindow();
}

void closeScreen(QWidget* screen) {
  if (!screen) return;
  windowOf(screen)->close();
  if (workspace().afterClose) workspace().afterClose();
}

}  // namespace basekit
