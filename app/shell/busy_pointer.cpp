/*
 * Remembers the last pointer number set and touches Qt's override cursor only when the busy state
 * flips, which keeps its stack balanced.
 */
#include "busy_pointer.h"
#include <QApplication>
#include <QCursor>

namespace {
constexpr int busyPointer = 99;
int current = 0;
}  // namespace

void setMousePointer(int pointer) {
  const bool busy = pointer == busyPointer;
  if (busy == (current == busyPointer)) {
    current = pointer;
    return;
  }
  current = pointer;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

int mousePointer() { return current; }
