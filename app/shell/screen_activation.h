#pragma once
// A screen's Activate: run when it is shown and whenever its child window becomes the active
// one again, so lists can reload what changed while they were behind.
#include <functional>

class QWidget;

void onScreenActivate(QWidget* screen, std::function<void()> activate);

// Shows the screen and runs its Activate also when it already is the active window: choosing
// an open screen's command again brings it up to date (a list that could not be read tries
// again), as bringing it forward from behind another does.
void showScreenActivated(QWidget* screen);
