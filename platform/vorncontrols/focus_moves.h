#pragma once
// Which form a widget belongs to, and where a Tab or Shift+Tab takes the focus within it.
#include <Qt>

class QWidget;

namespace vorn {

// The form of a widget: the widget held by its MDI sub-window, or its top-level window.
QWidget* formOf(const QWidget* widget);

// True when the widget and its form are shown: not hidden, closed or closing (a closing form is
// hidden before it is deleted later). A focus move touches no other widget.
bool isShownInForm(const QWidget* widget);

// True when the widget is its form's focus widget. That stays so while a modal box or
// another window holds the application's focus.
bool ownsFocus(const QWidget* widget);

// The next (or previous) widget of the form that takes the focus by Tab, or null.
QWidget* tabTarget(QWidget* from, bool forward);

// Moves the focus on from a widget as Tab or Shift+Tab does, without any checks, and marks it
// as a keyboard move (the focus mark shows).
// False when there was nowhere to go or the form is closing or gone.
bool moveFocusOn(QWidget* from, bool forward);

// False for widgets whose "causesValidation" is set off (Exit and Cancel buttons).
bool causesValidation(const QWidget* target);

// Focus changes that only come from other windows opening or closing.
bool isWindowFocusReason(Qt::FocusReason reason);

}  // namespace vorn
