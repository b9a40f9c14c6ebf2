#pragma once
// How screens live in the program's main window: each is shown in a child window of the
// workspace the main window registers (alone when there is none) and deleted when it closes.
#include <functional>
#include <qnamespace.h>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace basekit {

// The main window registers its workspace and what runs after any screen closed (the menu
// window goes to the back); a null area unregisters.
void setScreenWorkspace(QMdiArea* area, std::function<void()> afterClose = {});

// Puts the screen in a child window of the area, with the window flags given (none: the
// area's own); a close of that window the screen accepts, by any way (closeScreen, the
// window's close button), runs the registered after-close step.
QMdiSubWindow* addScreenWindow(QMdiArea* area, QWidget* screen, Qt::WindowFlags flags = {});

// Shows the screen without waiting, in its child window (made on first show), in front.
void showScreen(QWidget* screen);
// Closes the screen and the window that holds it (the screen may refuse); the after-close
// step follows as for any close.
void closeScreen(QWidget* screen);

}  // namespace basekit
