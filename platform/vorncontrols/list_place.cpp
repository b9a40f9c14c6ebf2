/*
 * Finds where a list goes beside its box: shownRoomOf gives the visible part of a widget's parent,
 * in that parent's coordinates, and fitListPlace fits a rectangle into such a room by arithmetic
 * alone.
 */
#include "list_place.h"

#include <algorithm>
#include <QScreen>
#include <QWidget>

namespace vorn {

QRect fitListPlace(const QRect& given, const QRect& box, const QRect& room, int leastHeight) {
  const int width = std::min(std::max(given.width(), box.isNull() ? 0 : box.width()), room.width());
  int height = std::max(given.height(), leastHeight);
  int top = given.top();
  if (!box.isNull()) {
    const int below = room.bottom() - box.bottom();
    const int above = box.top() - room.top();
    // Below wins if the list fits there, or fits neither side and below is no smaller: height 300
    // with 120 below and 200 above goes above, cut to 200 unless leastHeight is more.
    const bool under = height <= below || (height > above && below >= above);
    if (height > below && height > above) height = std::max(under ? below : above, leastHeight);
    top = under ? box.bottom() + 1 : box.top() - height;
  }
  height = std::min(height, room.height());
  const int left = std::max(room.left(), std::min(given.left(), room.right() + 1 - width));
  top = std::max(room.top(), std::min(top, room.bottom() + 1 - height));
  return {left, top, width, height};
}

QRect shownRoomOf(const QWidget* widget) {
  const QWidget* parent = widget ? widget->parentWidget() : nullptr;
  if (!parent) return {};
  QRect room = parent->rect();
  for (const QWidget* up = parent; !up->isWindow() && up->parentWidget();) {
    up = up->parentWidget();
    // Each ancestor up to the window clips its children, so its rectangle is mapped into the
    // parent's coordinates before intersecting.
    room &= QRect(parent->mapFrom(up, QPoint(0, 0)), up->size());
  }
  if (const QScreen* screen = parent->screen()) {
    const QRect desktop = screen->availableGeometry();
    room &= QRect(parent->mapFromGlobal(desktop.topLeft()), desktop.size());
  }
  return room;
}

}  // namespace vorn
