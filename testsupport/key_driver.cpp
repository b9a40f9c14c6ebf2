#include "key_driver.h"
#include "desk_display.h"

#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {
namespace {

using Key = KeyStroke;

[[noreturn]] void unreadable(const QString& keys, const QString& why) {
  throw std::invalid_argument(QStringLiteral("typeKeys(\"%1\"): %2").arg(keys, why).toStdString());
}

Qt::Key namedKey(const QString& name) {
  static const QHash<QString, Qt::Key> names = {
      {QStringLiteral("enter"), Qt::Key_Return},    {QStringLiteral("tab"), Qt::Key_Tab},
      {QStringLiteral("esc"), Qt::Key_Escape},      {QStringLiteral("backspace"), Qt::Key_Backspace},
      {QStringLiteral("delete"), Qt::Key_Delete},   {QStringLiteral("insert"), Qt::Key_Insert},
      {QStringLiteral("home"), Qt::Key_Home},       {QStringLiteral("end"), Qt::Key_End},
      {QStringLiteral("pgup"), Qt::Key_PageUp},     {QStringLiteral("pgdn"), Qt::Key_PageDown},
      {QStringLiteral("up"), Qt::Key_Up},           {QStringLiteral("down"), Qt::Key_Down},
      {QStringLiteral("left"), Qt::Key_Left},       {QStringLiteral("right"), Qt::Key_Right},
      {QStringLiteral("space"), Qt::Key_Space},     {QStringLiteral("alt"), Qt::Key_Alt},
  };
  const QString lower = name.toLower();
  if (auto found = names.find(lower); found != names.end()) return *found;
  if (lower.size() >= 2 && lower.startsWith(u'f')) {
    bool number = false;
    const int f = lower.mid(1).toInt(&number);
    if (number && f >= 1 && f <= 12) return Qt::Key(Qt::Key_F1 + f - 1);
  }
  if (name.size() == 1 && name.at(0).unicode() < 128 && name.at(0).isPrint())
    return Qt::Key(QChar(name.at(0)).toUpper().unicode());
  return Qt::Key_unknown;
}

// One "{...}" group: modifiers, a key name and a repeat count.
void readGroup(const QString& keys, const QString& group, std::vector<Key>& out) {
  QString body = group;
  int repeat = 1;
  if (const qsizetype star = body.lastIndexOf(u'*'); star > 0) {
    bool number = false;
    repeat = body.mid(star + 1).toInt(&number);
    if (!number || repeat < 1) unreadable(keys, QStringLiteral("bad repeat in {%1}").arg(group));
    body.truncate(star);
  }
  Key key;
  key.named = true;
  QStringList parts = body.split(u'+');
  // "Ctrl++" names the plus key.
  if (body.endsWith(QStringLiteral("++"))) {
    parts = body.left(body.size() - 2).split(u'+');
    parts.append(QStringLiteral("+"));
  }
  const QString name = parts.takeLast();
  for (const QString& part : parts) {
    const QString modifier = part.toLower();
    if (modifier == QLatin1String("ctrl"))
      key.modifiers |= Qt::ControlModifier;
    else if (modifier == QLatin1String("alt"))
      key.modifiers |= Qt::AltModifier;
    else if (modifier == QLatin1String("shift"))
      key.modifiers |= Qt::ShiftModifier;
    else
      unreadable(keys, QStringLiteral("unknown modifier in {%1}").arg(group));
  }
  key.key = namedKey(name);
  if (key.key == Qt::Key_unknown) unreadable(keys, QStringLiteral("unknown key {%1}").arg(group));
  // Alt pressed alone holds itself.
  if (key.key == Qt::Key_Alt) key.modifiers |= Qt::AltModifier;
  // Shift+Tab arrives as Backtab, as from a real keyboard.
  if (key.key == Qt::Key_Tab && (key.modifiers & Qt::ShiftModifier)) key.key = Qt::Key_Backtab;
  out.insert(out.end(), repeat, key);
}

// A character as a keyboard sends it: Qt names the key by the character's upper case (as the
// X11 keyboard does for every script), and capitals and the symbols above a US keyboard's
// digits and punctuation come with Shift.
Key plainKey(char32_t character) {
  static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
  const bool withShift = QChar::isUpper(character) || (character < 128 && shifted.contains(QChar(character)));
  return {Qt::Key(QChar::toUpper(character)), withShift ? Qt::ShiftModifier : Qt::NoModifier,
          QString::fromUcs4(&character, 1), false};
}

}  // namespace

std::vector<KeyStroke> readKeys(const QString& keys) {
  std::vector<Key> out;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const QChar c = keys.at(i);
    if (c == u'{' && i + 1 < keys.size() && keys.at(i + 1) == u'{') {
      out.push_back(plainKey(U'{'));
      ++i;
    } else if (c == u'{') {
      const qsizetype close = keys.indexOf(u'}', i + 1);
      if (close < 0) unreadable(keys, QStringLiteral("unclosed brace"));
      readGroup(keys, keys.mid(i + 1, close - i - 1), out);
      i = close;
    } else {
      const bool pair = c.isHighSurrogate() && i + 1 < keys.size() && keys.at(i + 1).isLowSurrogate();
      out.push_back(plainKey(pair ? QChar::surrogateToUcs4(c, keys.at(++i)) : c.unicode()));
    }
  }
  return out;
}

namespace {

// Where the window system would deliver a key now.
QWidget* keyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() ? popup->focusWidget() : popup;
  QWidget* focus = QApplication::focusWidget();
  // A window a modal box blocks takes no keys: they go to the box, even before it is active.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !(focus && (focus == modal || modal->isAncestorOf(focus))))
    return modal->focusWidget() ? modal->focusWidget() : modal;
  if (focus) return focus;
  return QApplication::activeWindow();
}

void send(const Key& key, QTest::KeyAction action) {
  // On a desk a person types into a box once it has come up: the window manager activates it a
  // moment after it shows.
  if (const QPointer<QWidget> modal = QApplication::activeModalWidget(); onDesk() && modal && action == QTest::Press)
    (void)QTest::qWaitFor([&modal] { return !modal || !modal->isVisible() || QApplication::activeWindow() == modal; }, 2000);
  QWidget* target = keyTarget();
  // A window activated by the last key may take a moment to become active.
  if (!target && action == QTest::Press && QTest::qWaitFor([] { return keyTarget() != nullptr; }, 200))
    target = keyTarget();
  // With no window to take it, the key goes nowhere, as on a desktop.
  if (!target) return;
  if (key.named)
    QTest::keyEvent(action, target, key.key, key.modifiers);
  else
    QTest::sendKeyEvent(action, target, key.key, key.text, key.modifiers);
}

// Sends the keys one at a time from a timer, so that a key whose handler waits in a modal
// box's loop still lets the next keys reach that box.
class Typist : public QObject {
public:
  // A modal box already open when the keys start (the test types from inside its wait) is where
  // the keys go, not one they left open.
  explicit Typist(std::vector<Key> keys) : keys_(std::move(keys)), outerModal_(QApplication::activeModalWidget()) {}

  void run() {
    schedule();
    loop_.exec();
    letLoopRun();
  }

private:
  void schedule() { QTimer::singleShot(0, this, [this] { tick(); }); }

  // True while a key's handler is still running and no new modal box came up in it.
  bool handlerBusy() const {
    return !modalAtSend_.empty() && QApplication::activeModalWidget() == modalAtSend_.back();
  }

  void tick() {
    if (handlerBusy()) {
      schedule();
      return;
    }
    if (next_ == keys_.size()) {
      // Whatever waits in a modal box's loop (a key's handler or the test's own call) would
      // never return: the box is closed.
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != outerModal_) {
        closeLeftModal();
        schedule();
      } else if (!modalAtSend_.empty()) {
        schedule();
      } else {
        loop_.quit();
      }
      return;
    }
    const Key& key = keys_[next_++];
    schedule();
    activateModalBox();
    modalAtSend_.push_back(QApplication::activeModalWidget());
    send(key, QTest::Press);
    send(key, QTest::Release);
    modalAtSend_.pop_back();
    letLoopRun();
  }

  // Offscreen a modal box that opens is made active at once, as a window manager makes it,
  // rather than when the platform gets round to it on a loaded machine. Nothing gives the
  // activation back when a box closes: that is the program's own work on a bare display, and the
  // window manager's on a desk.
  static void activateModalBox() {
    if (onDesk()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && QApplication::activeWindow() != modal)
      QApplication::setActiveWindow(modal);
  }

  static void closeLeftModal() {
    QWidget* modal = QApplication::activeModalWidget();
    ADD_FAILURE() << "a modal box was still open after the last key: "
                  << (modal ? modal->metaObject()->className() : "?") << " "
                  << (modal ? modal->windowTitle().toStdString() : std::string());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else if (modal)
      modal->close();
  }

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::vector<QPointer<QWidget>> modalAtSend_;
  QPointer<QWidget> outerModal_;
  QEventLoop loop_;
};

}  // namespace

void typeKeys(const QString& keys) {
  Typist typist(readKeys(keys));
  typist.run();
}

bool enterUntil(const std::function<bool()>& done, int most) {
  for (int i = 0; i < most && !done(); ++i) typeKeys(QStringLiteral("{Enter}"));
  return done();
}

void commitText(const QString& text) {
  QWidget* target = keyTarget();
  if (!target) return;
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(target, &commit);
  letLoopRun();
}

int lengthAfterTypingPast(QLineEdit& box, int holds) {
  box.setFocus();
  box.setText(QString());
  typeKeys(QString(holds + 1, QLatin1Char('k')));
  return int(box.text().size());
}

void letLoopRun() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAbstractButton* buttonOf(QWidget& screen, const QString& caption) {
  for (QAbstractButton* button : screen.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() && button->text().remove(u'&') == caption) return button;
  return nullptr;
}

}  // namespace testsupport
