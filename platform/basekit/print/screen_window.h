#pragma once
// How screens live in the program's main window: each is shown in a child window of the
// workspace the main window registers (alone when there is none) and deleted when it closes.
#include <functional>

class QMdiArea;
class QWidget;

namespace basekit {

// The main window registers its workspace and what runs after any screen closed (the menu
// window goes to the back); a null area unregisters.
void setScreenWorkspace(QMdiArea* area, std::function<void()> afterClose = {});

// Shows the screen without waiting, in its child window (made on first show), in front.
void showScreen(QWidget* screen);
// Closes the screen and the window that holds it (the screen may refuse), then runs the
// registered after-close step.
void closeScreen(QWidget* screen);

}  // namespace basekit
