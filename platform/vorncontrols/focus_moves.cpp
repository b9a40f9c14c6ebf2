/*
 * Finds the form a widget belongs to and moves the focus within it along Qt's focus chain. The
 * chain runs through the whole window, which may hold several forms, so tabTarget filters it while
 * moveFocusOn checks that both ends are shown and sets the focus. None of this asks whether the
 * control may be left; a caller that needs that must ask first.
 */
#include "focus_moves.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace vorn {

QWidget* formOf(const QWidget* widget) {
  for (auto* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
    if (w->isWindow()) return w;
    if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
  }
  return nullptr;
}

bool isShownInForm(const QWidget* widget) {
  if (!widget || !widget->isVisible()) return false;
  const QWidget* form = formOf(widget);
  return form && form->isVisible();
}

bool ownsFocus(const QWidget* widget) {
  if (!widget) return false;
  QWidget* form = formOf(widget);
  return form && form->isVisible() && form->focusWidget() == widget;
}

QWidget* tabTarget(QWidget* from, bool forward) {
  QWidget* form = formOf(from);
  if (!form) return nullptr;
  QWidget* candidate = from;
  for (;;) {
    candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    // The chain is a ring, so coming back to the start means no other widget qualifies.
    if (!candidate || candidate == from) return nullptr;
    if (candidate != form && !form->isAncestorOf(candidate)) continue;
    if (candidate->focusProxy()) continue;
    if (!(candidate->focusPolicy() & Qt::TabFocus)) continue;
    // isVisibleTo(form) also accepts a widget whose form is itself hidden, which is why
    // moveFocusOn tests the target with isShownInForm.
    if (!candidate->isEnabled() || !candidate->isVisibleTo(form)) continue;
    if (candidate == form) continue;
    return candidate;
  }
}

bool moveFocusOn(QWidget* from, bool forward) {
  if (!isShownInForm(from)) return false;
  QWidget* target = tabTarget(from, forward);
  if (!isShownInForm(target)) return false;
  // A move by Enter is a keyboard move as Tab's is: the window shows where the focus went.
  target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool causesValidation(const QWidget* target) {
  if (!target) return true;
  const QVariant value = target->property("causesValidation");
  // A widget without the property gives an invalid value and counts as causing validation, as a
  // null target does.
  return !value.isValid() || value.toBool();
}

bool isWindowFocusReason(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace vorn
