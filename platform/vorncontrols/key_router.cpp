#include "key_router.h"

#include <optional>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "access_keys.h"
#include "focus_holder.h"
#include "focus_moves.h"
#include "key_codes.h"
#include "leave_guard.h"
#include "Sel.h"
#include "unsaved_work.h"
#include "window_return.h"

namespace vorn {
namespace {

class KeyPreviewHolder : public QObject {
  Q_OBJECT

public:
  KeyPreviewHolder(QObject* parent, KeyPreview preview) : QObject(parent), preview(std::move(preview)) {}
  KeyPreview preview;
};

KeyPreview* previewOf(QWidget* form) {
  if (!form) return nullptr;
  auto* holder = form->findChild<KeyPreviewHolder*>(QString(), Qt::FindDirectChildrenOnly);
  return holder ? &holder->preview : nullptr;
}

KeyClient* keyClientOf(QWidget* widget, QWidget** clientWidget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* client = dynamic_cast<KeyClient*>(w)) {
      *clientWidget = w;
      return client;
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

class KeyRouter : public QObject {
public:
  using QObject::QObject;

  void pickListShown(const QWidget* box) { listShownFor_ = box; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    watchLoneAlt(*event);
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::InputMethod)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget() || replaying_) return false;
    if (type == QEvent::KeyRelease) {
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) pending_.reset();
      return false;
    }
    QWidget* form = formOf(widget);
    QWidget* clientWidget = nullptr;
    KeyClient* client = keyClientOf(widget, &clientWidget);
    KeyPreview* preview = previewOf(form);
    const bool routed = client || preview;
    if (type == QEvent::InputMethod)
      return routed && raiseCommit(*static_cast<QInputMethodEvent*>(event), widget, form, clientWidget);
    auto* key = static_cast<QKeyEvent*>(event);

    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (type == QEvent::ShortcutOverride) {
      if (tab) return false;
      // Key-down comes before Qt's shortcut map, so a swallowed Alt+C fires no mnemonic.
      bool swallowed = routed && !raiseKeyDown(*key, widget, form, clientWidget);
      // An access key the screen has no holder for goes to the menu bar; Qt's shortcuts never
      // reach a menu bar outside the screen in use.
      if (!swallowed && form && isAccessKeyPress(*key)) {
        const QChar letter = key->text().at(0);
        // A modal box takes every key: nothing behind it opens.
        swallowed = accessKeyHolders(*form, letter).isEmpty() && !QApplication::activeModalWidget() && handAccessKeyOn(letter);
      }
      pending_ = Pending{key->key(), key->modifiers(), swallowed};
      if (swallowed) key->accept();
      return swallowed;
    }
    if (!routed) {
      const bool swallowed = pending_ && pending_->swallowed && pending_->key == key->key();
      pending_.reset();
      return swallowed;
    }

    bool keyDownDone = false;
    if (pending_ && pending_->key == key->key() && pending_->modifiers == key->modifiers()) {
      if (pending_->swallowed) {
        pending_.reset();
        return true;
      }
      keyDownDone = true;
    }
    pending_.reset();
    if (tab) {
      const bool backward = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      return client && client->routeTab(backward, shiftOf(key->modifiers()));
    }
    if (!keyDownDone && !raiseKeyDown(*key, widget, form, clientWidget)) return true;
    return raiseKeyPress(*key, widget, form, clientWidget);
  }

private:
  // Alt pressed and let go with nothing between opens the menus, unless a box or a menu is open.
  void watchLoneAlt(const QEvent& event) {
    switch (event.type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        // A key the override already swallowed (Alt+R acting) may never come as a key press.
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.isAutoRepeat()) return;
        loneAlt_ = key.key() == Qt::Key_Alt && (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return;
      }
      case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.isAutoRepeat() || key.key() != Qt::Key_Alt || !loneAlt_) return;
        loneAlt_ = false;
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) handAccessKeyOn(QChar());
        return;
      }
      case QEvent::MouseButtonPress:
      case QEvent::WindowDeactivate:
        loneAlt_ = false;
        return;
      default:
        return;
    }
  }

  struct Pending {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool swallowed;
  };

  // False when the key is swallowed or the control lost the focus on the way.
  bool raiseKeyDown(const QKeyEvent& event, QWidget* widget, QWidget* form, QWidget* clientWidget) {
    const KeyInfo info = keyInfoOf(event);
    int code = info.keyCode;
    QPointer<QWidget> guard(widget);
    QPointer<QWidget> clientGuard(clientWidget);
    listShownFor_ = nullptr;
    // The letter that opened the box's list is what the user typed first: it is kept.
    const bool typesCharacter = info.keyAscii > ' ';
    const auto swallowed = [&] {
      if (code == 0 && typesCharacter && listShownFor_ == widget) code = info.keyCode;
      return code == 0 || !guard || !ownsFocus(guard);
    };
    // Esc with the box's pick list open closes the list, and nothing more.
    if (code == KeyCode::Esc && info.shift == 0 && form && closePickListOf(*form, widget)) return false;
    if (KeyPreview* preview = previewOf(form); preview && preview->keyDown) {
      preview->keyDown(code, info.shift);
      if (swallowed()) return false;
    }
    if (clientGuard) {
      QWidget* ignored = nullptr;
      if (KeyClient* client = keyClientOf(clientGuard, &ignored)) client->routeKeyDown(code, info.shift);
      if (swallowed()) return false;
    }
    return true;
  }

  // The character after the form's and the control's key-press: 0 when swallowed or the
  // control lost the focus on the way.
  char32_t pressCharacter(char32_t character, QWidget* widget, QWidget* form, QWidget* clientWidget) {
    int ascii = int(character);
    QPointer<QWidget> guard(widget);
    QPointer<QWidget> clientGuard(clientWidget);
    if (KeyPreview* preview = previewOf(form); preview && preview->keyPress) {
      preview->keyPress(ascii);
      if (ascii == 0 || !guard || !ownsFocus(guard)) return 0;
    }
    if (clientGuard) {
      QWidget* ignored = nullptr;
      if (KeyClient* client = keyClientOf(clientGuard, &ignored)) client->routeKeyPress(ascii);
      if (ascii == 0 || !guard || !ownsFocus(guard)) return 0;
    }
    return char32_t(ascii);
  }

  // True when the key-press stage swallowed or replaced the key.
  bool raiseKeyPress(const QKeyEvent& event, QWidget* widget, QWidget* form, QWidget* clientWidget) {
    const KeyInfo info = keyInfoOf(event);
    if (info.keyAscii == 0) return false;
    QPointer<QWidget> guard(widget);
    const char32_t character = pressCharacter(char32_t(info.keyAscii), widget, form, clientWidget);
    if (character == 0) return true;
    if (int(character) == info.keyAscii) return false;
    // A handler changed the character: the control gets the new one instead.
    QKeyEvent replacement(QEvent::KeyPress, Qt::Key_unknown, event.modifiers(), QString::fromUcs4(&character, 1));
    replaying_ = true;
    QApplication::sendEvent(guard, &replacement);
    replaying_ = false;
    return true;
  }

  // An input method's committed text, each printable character through the key-press steps
  // as if typed; the control gets what they leave. True when the control lost the focus.
  bool raiseCommit(QInputMethodEvent& event, QWidget* widget, QWidget* form, QWidget* clientWidget) {
    const QString committed = event.commitString();
    if (committed.isEmpty()) return false;
    QPointer<QWidget> guard(widget);
    QString kept;
    for (const char32_t character : committed.toUcs4()) {
      const char32_t after = QChar::isPrint(character) ? pressCharacter(character, widget, form, clientWidget) : character;
      if (!guard || !ownsFocus(guard)) return true;
      if (after != 0) kept += QString::fromUcs4(&after, 1);
    }
    if (kept != committed) event.setCommitString(kept, event.replacementStart(), event.replacementLength());
    return false;
  }

  std::optional<Pending> pending_;
  bool replaying_ = false;
  bool loneAlt_ = false;
  const QWidget* listShownFor_ = nullptr;  // compared only, never used
};

KeyRouter* theRouter = nullptr;

}  // namespace

void installKeyRouter() {
  if (theRouter || !qApp) return;
  theRouter = new KeyRouter(qApp);
  qApp->installEventFilter(theRouter);
  installLeaveGuard();
  installFocusHolderWatch();
  installWindowReturn();
  installUnsavedWorkWatch();
}

void notePickListShown(const QWidget* box) {
  if (theRouter) theRouter->pickListShown(box);
}

void setKeyPreview(QWidget* form, KeyPreview preview) {
  installKeyRouter();
  delete form->findChild<KeyPreviewHolder*>(QString(), Qt::FindDirectChildrenOnly);
  new KeyPreviewHolder(form, std::move(preview));
}

namespace {
void sendTabKey(QWidget* form, bool backward) {
  QWidget* focus = form ? form->focusWidget() : nullptr;
  // A Tab asked for by a form that is closing moves nothing.
  if (!isShownInForm(focus)) return;
  QWidget* clientWidget = nullptr;
  if (KeyClient* client = keyClientOf(focus, &clientWidget); client && client->routeTab(backward, backward ? ShiftMask : 0))
    return;
  moveFocusOn(focus, !backward);
}
}  // namespace

void sendTab(QWidget* form) { sendTabKey(form, false); }
void sendBackTab(QWidget* form) { sendTabKey(form, true); }

}  // namespace vorn

#include "key_router.moc"
