/*
 * Finds the widgets that answer Alt and a letter by reading the mnemonic from each caption when
 * asked, so a changed caption counts at once. A letter can also be handed on to a single callback
 * kept for the whole process, where a later registration replaces the earlier one.
 */
#include "access_keys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

namespace vorn {
namespace {

std::function<bool(QChar)>& fallback() {
  static std::function<bool(QChar)> registered;
  return registered;
}

}  // namespace

QChar accessKeyOf(const QString& caption) {
  const QKeySequence key = QKeySequence::mnemonic(caption);
  if (key.isEmpty()) return {};
  // key() drops the Alt that mnemonic() adds, so "E&xit" gives X. A code too large for one QChar
  // gives null instead of a cut-off letter.
  const char32_t code = key[0].key();
  return code > 0 && code <= 0xFFFF ? QChar(char16_t(code)).toUpper() : QChar();
}

QChar accessKeyOf(const QWidget& widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return accessKeyOf(button->text());
  if (auto* group = qobject_cast<const QGroupBox*>(&widget)) return accessKeyOf(group->title());
  if (auto* label = qobject_cast<const QLabel*>(&widget); label && label->buddy()) return accessKeyOf(label->text());
  return {};
}

QList<QWidget*> accessKeyHolders(const QWidget& form, QChar letter) {
  QList<QWidget*> holders;
  const QChar wanted = letter.toUpper();
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || accessKeyOf(*widget) != wanted) continue;
    // A widget inside another screen or window held by this form answers there, not here.
    if (widget->window() != form.window()) continue;
    holders << widget;
  }
  return holders;
}

void setAccessKeyFallback(std::function<bool(QChar letter)> taker) { fallback() = std::move(taker); }

// With no callback registered the answer is false, and the empty function is not called.
bool handAccessKeyOn(QChar letter) { return fallback() && fallback()(letter.toUpper()); }

}  // namespace vorn
