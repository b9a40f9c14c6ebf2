#pragma once
// How screens live in the main window: one shared instance per screen or a new instance per
// command, shown and closed through Basekit's screen window (the main window registers its
// workspace there), and the closes the shell does across screens.
#include <QPointer>
#include <QWidget>
#include "screen_window.h"

using basekit::closeScreen;
using basekit::showScreen;

// Closes the child window whose screen has this object name, when it is open.
void closeScreenNamed(const QString& name);
// Closes every child window but the menu window.
void closeOtherScreens();

template <class T>
QPointer<T>& sharedScreenSlot() {
  static QPointer<T> screen;
  return screen;
}

// Whether the slot holds a screen that is not closing: a closed screen loses its
// delete-on-close mark at once but is deleted only later.
template <class T>
bool sharedScreenLives(const QPointer<T>& screen) {
  return screen && screen->testAttribute(Qt::WA_DeleteOnClose);
}

// The one instance of a screen, created when first referred to; it goes when it closes.
template <class T>
T& sharedScreen() {
  QPointer<T>& screen = sharedScreenSlot<T>();
  if (!sharedScreenLives(screen)) {
    screen = new T();
    screen->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *screen;
}

// A new instance for each call, deleted when it closes.
template <class T>
T& newScreen() {
  T* screen = new T();
  screen->setAttribute(Qt::WA_DeleteOnClose);
  return *screen;
}

// The shared instance when it is open, without creating one.
template <class T>
T* openSharedScreen() {
  QPointer<T>& screen = sharedScreenSlot<T>();
  return sharedScreenLives(screen) ? screen.data() : nullptr;
}
