#include "input_hold.h"

#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QWidget>
#include "wait_turn.h"

namespace vorn {
namespace {

struct Hold {
  std::function<void()> onEscape;
  QPointer<QWidget> modalAtStart;  // a box opened later is not held
  QPointer<QWidget> letThrough;
};

// The widget the input is for. The windowing system hands input to a window first: a click
// is for the widget under the pointer, a key for the widget with the focus.
QWidget* targetOf(QObject* watched, const QEvent& event) {
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget;
  if (!qobject_cast<QWindow*>(watched)) return nullptr;
  if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(&event))
    return QApplication::widgetAt(pointer->globalPosition().toPoint());
  return QApplication::focusWidget();
}

bool isInside(const QWidget* target, const QWidget* widget) {
  return widget && target && (target == widget || widget->isAncestorOf(target));
}

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

class HoldFilter : public QObject {
public:
  std::vector<Hold> holds;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (holds.empty() || !isUserInput(*event)) return false;
    const QWidget* target = targetOf(watched, *event);
    if (isInside(target, holds.back().letThrough)) return false;
    // A box opened during the hold is answered as usual.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != holds.back().modalAtStart) {
      if (target && target->window() == modal) return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        holds.back().onEscape)
      holds.back().onEscape();
    return true;
  }
};

HoldFilter* filter() {
  static HoldFilter* instance = nullptr;
  if (!instance) instance = new HoldFilter;
  return instance;
}

}  // namespace

InputHold::InputHold(std::function<void()> onEscape) : depth_(filter()->holds.size()) {
  HoldFilter* f = filter();
  if (f->holds.empty()) {
    qApp->installEventFilter(f);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  f->holds.push_back({std::move(onEscape), QApplication::activeModalWidget(), nullptr});
}

InputHold::~InputHold() {
  HoldFilter* f = filter();
  f->holds.pop_back();
  if (f->holds.empty()) {
    qApp->removeEventFilter(f);
    QApplication::restoreOverrideCursor();
  }
}

void InputHold::letThrough(QWidget* widget) { filter()->holds[depth_].letThrough = widget; }

void InputHold::serveEvents() {
  // Nothing served here may begin a statement: it would run inside the waiting one's.
  db::InsideTurn inside;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool InputHold::isHeld() { return !filter()->holds.empty(); }

}  // namespace vorn
