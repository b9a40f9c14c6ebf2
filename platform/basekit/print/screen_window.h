#pragma once
// A screen may sit in an MDI sub-window or stand alone; these act on whichever window holds it.
class QWidget;

namespace basekit {

void showScreen(QWidget* screen);
void closeScreen(QWidget* screen);

}  // namespace basekit
