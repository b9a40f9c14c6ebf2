#pragma once
// Access keys: Alt and the letter after "&" in a caption. A screen's own come before the menu
// bar's: the key router hands Alt and a letter on to the menu bar only when nothing shown in the
// screen in use answers it (a button, a caption that names its box, a framed group), and Qt's
// shortcuts take it inside the screen otherwise.
#include <functional>
#include <QChar>
#include <QList>

class QString;
class QWidget;

namespace vorn {

// The letter after the "&" of a caption ("&&" is a plain "&"), upper-cased; null without one.
QChar accessKeyOf(const QString& caption);
// A widget's own access key: a button's, a group's, or a caption's that names a box; null
// for every other widget.
QChar accessKeyOf(const QWidget& widget);
// The shown, enabled widgets of the form (a screen or a window of its own) that answer Alt and
// the letter, in the order they were made.
QList<QWidget*> accessKeyHolders(const QWidget& form, QChar letter);

// What Alt and a letter reach when the screen in use has no such key: the main window registers
// its menu bar. True when it took the key. A null letter is a lone Alt: the menus themselves.
void setAccessKeyFallback(std::function<bool(QChar letter)> fallback);
bool handAccessKeyOn(QChar letter);

}  // namespace vorn
