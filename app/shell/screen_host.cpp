#include "screen_host.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "MdiMen.h"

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
