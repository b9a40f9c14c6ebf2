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
// registered after-close step. The program's own close: it never asks the close question.
void closeScreen(QWidget* screen);

// Which screens hold work a person may lose (the main window registers the test): a person's
// close of one by its window's close button asks the close question first, as its Esc does.
void setUnsavedWorkTest(std::function<bool(const QWidget* screen)> holdsWork);
// Esc on a screen that asks: the standard close question when the screen holds unsaved work (or
// no test is registered), and the close on Yes; a screen holding none closes at once.
void closeAfterQuestion(QWidget* screen);

}  // namespace basekit
