#include "key_replay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Qt's own pass a keyboard key takes before its key press (the key router's key-down, the
// shortcut map): true when it took the key. Exported by Qt GUI, declared by its test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                              const QString& text = QString(), bool autorep = false,
                                              ushort count = 1);

namespace vorn {

namespace {

// Where a key typed now goes: an open popup's focus, else the focused widget, else the active
// window.
QWidget* keyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

}  // namespace

KeptKey KeptKey::of(const QKeyEvent& event) {
  return {event.type(),          event.key(),         event.modifiers(),          event.text(),
          event.isAutoRepeat(),  event.nativeScanCode(), event.nativeVirtualKey(), event.nativeModifiers()};
}

bool replayKey(const KeptKey& key) {
  QWidget* target = keyTarget();
  if (!target) return false;
  QKeyEvent event(key.type, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey, key.nativeModifiers,
                  key.text, key.autoRepeat);
  if (key.type == QEvent::KeyPress &&
      qt_sendShortcutOverrideEvent(target, event.timestamp(), key.key, key.modifiers, key.text, key.autoRepeat))
    return true;
  QApplication::sendEvent(target, &event);
  return true;
}

}  // namespace vorn
