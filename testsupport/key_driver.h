#pragma once
// Keys as a person types them. Each key goes to whatever has the focus at that moment (the
// focus widget, else the active window, else nowhere), press and release through the
// application's event filters as a real key does, and between keys the event loop runs and
// what was deleted later goes, as in the real loop. Offscreen a modal box that opens is made
// active at once; giving the activation back when it closes is left to the program (and on a
// desk, to the window manager), so a key after a box goes where a real one would.
//
// Notation: plain characters are typed as they stand (capitals and shifted symbols with Shift,
// any script); braces name a key, optionally with
// modifiers and a repeat count:
//   typeKeys("ACME Ltd{Enter*6}{F3}")   a name, Enter six times, then F3
//   typeKeys("{Ctrl+C}{Alt+D}{Shift+Tab}{Ctrl+F10}")
//   typeKeys("{{")                      a literal "{"
// Names: Enter, Tab, Esc, Backspace, Delete, Insert, Home, End, PgUp, PgDn, Up, Down, Left,
// Right, Space, F1..F12, or a single character. Modifiers: Ctrl, Alt, Shift.
//
// A key whose handler opens a modal box does not block: the following keys are typed into the
// box. A modal box the keys opened that is still open after the last key is closed and the test
// fails; keys typed from inside a box's own wait leave that box open.
#include <functional>
#include <vector>
#include <QString>
#include <qnamespace.h>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace testsupport {

// One key of the notation: a named key (Enter, F2, a letter with Alt) or a character typed.
struct KeyStroke {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  QString text;  // the character a plain key types; named keys get Qt's own text
  bool named = false;
};

// The keys the notation names, in order (the road suite sends them through the window system);
// throws std::invalid_argument for notation it cannot read.
std::vector<KeyStroke> readKeys(const QString& keys);

// Types the keys; throws std::invalid_argument for notation it cannot read.
void typeKeys(const QString& keys);

// Presses Enter, as a person goes through a screen's boxes, until done() holds; at most `most`
// times. True when it held.
bool enterUntil(const std::function<bool()>& done, int most = 40);

// Text an input method commits (a composed character, a syllable of another script), given to
// whatever has the focus; then the event loop runs.
void commitText(const QString& text);

// Empties the box, gives it the focus and types one character more than `holds` into it; the
// length of the text it then holds (a box limited to its column's length holds `holds`).
int lengthAfterTypingPast(QLineEdit& box, int holds);

// Lets the event loop run once and deletes what was deleted later, as between two keys.
void letLoopRun();

// The shown, enabled button of the screen whose caption reads `caption` without its '&', or null.
QAbstractButton* buttonOf(QWidget& screen, const QString& caption);

}  // namespace testsupport
