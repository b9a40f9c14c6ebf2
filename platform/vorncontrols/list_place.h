#pragma once
// Where a pop-up list shows: the place its screen gave it, fitted to the box it serves, to the
// window that holds it and to the desktop.
#include <QRect>

class QWidget;

namespace vorn {

// Rectangles in the list's parent's coordinates; room is where the list can be seen. The list
// is never narrower than its box nor lower than leastHeight. It lies under the box when it fits
// there whole, else over it when it fits there whole, else on the roomier side cut to that side
// (never below leastHeight); its left edge stays where it was given unless that would run past
// the room's right edge. A null box keeps the given top. Whatever the room cannot hold is cut.
QRect fitListPlace(const QRect& given, const QRect& box, const QRect& room, int leastHeight);

// The part of a widget's parent where a child shows whole: inside every widget up to its window
// and inside the desktop (the available part of the window's screen), in the parent's
// coordinates. Null without a parent.
QRect shownRoomOf(const QWidget* widget);

}  // namespace vorn
