#include "leave_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "focus_moves.h"

namespace vorn {
namespace {

LeaveClient* leaveClientOf(QWidget* widget, QWidget** clientWidget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* client = dynamic_cast<LeaveClient*>(w)) {
      *clientWidget = w;
      return client;
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

// The widget a mouse press on `widget` would give the focus to.
QWidget* clickTarget(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    QWidget* focus = w->focusProxy() ? w->focusProxy() : w;
    if ((focus->focusPolicy() & Qt::ClickFocus) && focus->isEnabled()) return focus;
    if (w->isWindow()) break;
  }
  return nullptr;
}

QWidget* shortcutTarget(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->buddy();
  if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) return widget;
  return nullptr;
}

QWidget* widgetAt(QWindow* window, QPoint position) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != window) continue;
    QWidget* hit = top->childAt(position);
    return hit ? hit : top;
  }
  return nullptr;
}

// True when `target` comes before the focus widget in the focus chain of their window: a click
// or an access key on it moves backwards, as Shift+Tab does.
bool comesBefore(const QWidget* target, const QWidget* focus) {
  const QWidget* window = focus->window();
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w == target) return true;
    if (w == focus) return false;
  }
  return false;
}

class LeaveGuard : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // Qt gives the focus before a widget sees the press, so the press is taken where it
        // first arrives: at the window.
        if (!watched->isWindowType()) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* widget = widgetAt(static_cast<QWindow*>(watched), mouse->position().toPoint());
        if (!widget || allowsMove(widget, clickTarget(widget))) return false;
        swallowRelease_ = true;
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (!swallowRelease_ || !watched->isWindowType()) return false;
        swallowRelease_ = false;
        return true;
      case QEvent::Shortcut: {
        QPointer<QWidget> widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        // An access key whose checks closed the form goes nowhere.
        return !allowsMove(widget, shortcutTarget(widget)) || !isShownInForm(widget);
      }
      default:
        return false;
    }
  }

private:
  static bool allowsMove(QWidget* source, QWidget* target) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !target || target == focus) return true;
    QWidget* clientWidget = nullptr;
    LeaveClient* client = leaveClientOf(focus, &clientWidget);
    if (!client || clientWidget == target || clientWidget->isAncestorOf(target)) return true;
    if (formOf(source) != formOf(clientWidget) || !causesValidation(target)) return true;
    return client->checkLeave(comesBefore(target, focus) ? LeaveKind::Backward : LeaveKind::Pointer);
  }

  bool swallowRelease_ = false;
};

}  // namespace

void leaveByTab(QWidget* control, LeaveClient& client, bool forward) {
  // A key that arrives while the form closes moves nothing.
  if (!isShownInForm(control)) return;
  QPointer<QWidget> guard(control);
  QWidget* target = tabTarget(control, forward);
  if (target && !causesValidation(target)) {
    moveFocusOn(control, forward);
    return;
  }
  if (!client.checkLeave(forward ? LeaveKind::Forward : LeaveKind::Backward)) return;
  // The checks may have closed the form or moved the focus elsewhere.
  if (!guard || !ownsFocus(guard) || !isShownInForm(guard)) return;
  // Handlers may have enabled or shown the next control, so the target is found afresh.
  moveFocusOn(guard, forward);
}

void installLeaveGuard() {
  static LeaveGuard* guard = nullptr;
  if (guard || !qApp) return;
  guard = new LeaveGuard(qApp);
  qApp->installEventFilter(guard);
}

}  // namespace vorn
