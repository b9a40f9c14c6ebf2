#pragma once
// A key kept while the program waited, given back afterwards as if typed then: to whatever has
// the focus at that moment, through Qt's shortcut-override pass, the application's event
// filters (the key router, the leave guard) and the widget, as a key from the keyboard.
#include <QEvent>
#include <QString>
#include <Qt>

class QKeyEvent;

namespace vorn {

struct KeptKey {
  QEvent::Type type;  // KeyPress or KeyRelease
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  bool autoRepeat;
  quint32 nativeScanCode;
  quint32 nativeVirtualKey;
  quint32 nativeModifiers;

  static KeptKey of(const QKeyEvent& event);
};

// False when nothing had the focus to take it (the key is then dropped).
bool replayKey(const KeptKey& key);

}  // namespace vorn
