#pragma once
// A screen's Activate: run when it is shown and whenever its child window becomes the active
// one again, so lists can reload what changed while they were behind.
#include <functional>

class QWidget;

void onScreenActivate(QWidget* screen, std::function<void()> activate);
