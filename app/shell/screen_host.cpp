#include "screen_host.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "MdiMen.h"

void showScreen(QWidget* screen) {
  screen->setAttribute(Qt::WA_DeleteOnClose);
  auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
  if (!sub) sub = Mdi::instance().workspace()->addSubWindow(screen);
  screen->show();
  sub->show();
  sub->raise();
  Mdi::instance().workspace()->setActiveSubWindow(sub);
}

void closeScreen(QWidget* screen) {
  if (!screen) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
    sub->close();
  else
    screen->close();
  MdiMen::sendToBack();
}

void closeScreenNamed(const QString& name) {
  if (!Mdi::exists()) return;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == name) sub->close();
}

void closeOtherScreens() {
  if (!Mdi::exists()) return;
  const auto windows = Mdi::instance().workspace()->subWindowList();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->widget() != &MdiMen::instance()) (*it)->close();
}
