#include "input_hold.h"

#include <deque>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QWidget>
#include "key_replay.h"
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

bool isKey(const QEvent& event) { return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease; }

bool isEscape(const QEvent& event) { return isKey(event) && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape; }

class HoldFilter : public QObject {
public:
  std::vector<Hold> holds;

  void holdEnded() {
    if (holds.empty() && !kept_.empty()) postReplay();
    updateInstalled();
  }

  void updateInstalled() {
    const bool wanted = !holds.empty() || !kept_.empty();
    if (wanted == installed_) return;
    installed_ = wanted;
    if (wanted)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isUserInput(*event)) return false;
    if (holds.empty()) {
      // The key given back acts, and so does what it does (a box it opens takes its keys). Keys
      // typed before the kept ones are all given back go after them; clicks act again.
      if (delivering_ || (!isKey(*event) && event->type() != QEvent::ShortcutOverride)) return false;
      return keep(*event);
    }
    const QWidget* target = targetOf(watched, *event);
    if (isInside(target, holds.back().letThrough)) return false;
    // A box opened during the hold is answered as usual.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != holds.back().modalAtStart) {
      if (target && target->window() == modal) return false;
    }
    // Esc is the wait's: it goes to its handler and is never given back.
    if (isEscape(*event)) {
      if (event->type() == QEvent::KeyPress && holds.back().onEscape) holds.back().onEscape();
      return true;
    }
    if (isKey(*event) || event->type() == QEvent::ShortcutOverride) return keep(*event);
    return true;
  }

private:
  // A key is kept for after the wait; its shortcut pass is taken as the widget's, so no shortcut
  // acts on it now and its key press comes to be kept.
  bool keep(QEvent& event) {
    if (event.type() == QEvent::ShortcutOverride)
      event.accept();
    else
      kept_.push_back(KeptKey::of(static_cast<const QKeyEvent&>(event)));
    return true;
  }

  void postReplay() {
    if (replayPosted_) return;
    replayPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { replayNext(); }, Qt::QueuedConnection);
  }

  // From the event loop, in order. The next is posted before each key acts: a box that key
  // opens takes the rest in its own loop; a wait it begins keeps the rest, in order, for after
  // it; otherwise they follow here.
  void replayNext() {
    replayPosted_ = false;
    while (holds.empty() && !kept_.empty()) {
      const KeptKey key = kept_.front();
      kept_.pop_front();
      if (!kept_.empty()) postReplay();
      const bool outer = delivering_;
      delivering_ = true;
      replayKey(key);
      delivering_ = outer;
    }
    updateInstalled();
  }

  std::deque<KeptKey> kept_;
  bool installed_ = false;
  bool delivering_ = false;
  bool replayPosted_ = false;
};

HoldFilter* filter() {
  static HoldFilter* instance = nullptr;
  if (!instance) instance = new HoldFilter;
  return instance;
}

}  // namespace

InputHold::InputHold(std::function<void()> onEscape) : depth_(filter()->holds.size()) {
  HoldFilter* f = filter();
  if (f->holds.empty()) QApplication::setOverrideCursor(Qt::WaitCursor);
  f->holds.push_back({std::move(onEscape), QApplication::activeModalWidget(), nullptr});
  f->updateInstalled();
}

InputHold::~InputHold() {
  HoldFilter* f = filter();
  f->holds.pop_back();
  if (f->holds.empty()) QApplication::restoreOverrideCursor();
  f->holdEnded();
}

void InputHold::letThrough(QWidget* widget) { filter()->holds[depth_].letThrough = widget; }

void InputHold::serveEvents() {
  // Nothing served here may begin a statement: it would run inside the waiting one's.
  db::InsideTurn inside;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool InputHold::isHeld() { return !filter()->holds.empty(); }

}  // namespace vorn
