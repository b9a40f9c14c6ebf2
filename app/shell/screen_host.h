#pragma once
// How screens live in the main window: shown as child windows, one shared instance per
// screen or a new instance per command, closed with the menu window sent to the back.
#include <QPointer>
#include <QWidget>

// Shows the screen as a child window of the main window (modeless); it is deleted when closed.
void showScreen(QWidget* screen);
// Closes a screen (its child window too) and sends the menu window to the back.
void closeScreen(QWidget* screen);
// Closes the child window whose screen has this object name, when it is open.
void closeScreenNamed(const QString& name);
// Closes every child window but the menu window.
void closeOtherScreens();

template <class T>
QPointer<T>& sharedScreenSlot() {
  static QPointer<T> screen;
  return screen;
}

// The one instance of a screen, created when first referred to; it goes when it closes.
template <class T>
T& sharedScreen() {
  QPointer<T>& screen = sharedScreenSlot<T>();
  if (!screen) screen = new T();
  return *screen;
}

// The shared instance when it is open, without creating one.
template <class T>
T* openSharedScreen() {
  return sharedScreenSlot<T>().data();
}
