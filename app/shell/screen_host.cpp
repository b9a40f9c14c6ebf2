/*
 * Closes screens in the main window's workspace, either by object name or all except the menu
 * window.
 */
#include "screen_host.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "MdiMen.h"

namespace {
// The program's close: no screen asks its close question.
void closeWindowOf(QMdiSubWindow& sub) {
  if (sub.widget())
    closeScreen(sub.widget());
  else
    sub.close();
}
}  // namespace

void closeScreenNamed(const QString& name) {
  // Closing must not create a main window that does not exist yet.
  if (!Mdi::exists()) return;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == name) closeScreen(sub->widget());
}

void closeOtherScreens() {
  if (!Mdi::exists()) return;
  const auto windows = Mdi::instance().workspace()->subWindowList();
  // The list comes in creation order, so walking it backwards closes the newest window first.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->widget() != &MdiMen::instance()) closeWindowOf(**it);
}
