#pragma once
// The child window that holds a screen in the workspace, made by showScreen or by a screen's
// set-up: a close of it the screen accepts, by any way (closeScreen, the window's own close
// button), runs the after-close step registered with setScreenWorkspace.
#include <qnamespace.h>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace basekit {

// Puts the screen in a new child window of the area, with the window flags given (none: the
// area's own).
QMdiSubWindow* addScreenWindow(QMdiArea* area, QWidget* screen, Qt::WindowFlags flags = {});

}  // namespace basekit
