/*
 * Turns Qt key and mouse events into plain numbers and bit masks. For a key, keyInfoOf brings the
 * parts together: keyCodeOf gives the code of the key, shiftOf the modifiers, and keyAsciiOf,
 * which needs the code already found, the character typed. typesPlainly judges such a code and
 * mask, and the button functions do the like for the mouse. No state is kept between calls.
 */
#include "key_codes.h"

#include <QKeyEvent>

namespace vorn {
namespace {

int keyCodeOf(int key, bool keypad) {
  // A 7 gives 48 + 7 = 55, or 96 + 7 = 103 from the keypad.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return KeyCode::F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return KeyCode::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Enter;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Ctrl;
    case Qt::Key_Alt: return KeyCode::Alt;
    case Qt::Key_Escape: return KeyCode::Esc;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PgUp;
    case Qt::Key_PageDown: return KeyCode::PgDn;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    // Off the keypad a sign gets the code of the key it is taken to share: the asterisk 56, as the
    // digit 8, and plus 187, as the equals sign.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

// The order of the tests matters: Alt gives 0 whatever the key, and Enter, Backspace and Esc keep
// their codes even with Ctrl held.
int keyAsciiOf(const QKeyEvent& event, int keyCode) {
  const auto mods = event.modifiers();
  if (mods & Qt::AltModifier) return 0;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
  }
  // Ctrl with a letter gives the letter's place in the alphabet: Ctrl+C is 67 - 64 = 3.
  if (mods & Qt::ControlModifier) return (keyCode >= 65 && keyCode <= 90) ? keyCode - 64 : 0;
  // Read as whole code points, so a character that takes two UTF-16 units is not cut in half; the
  // first one counts.
  const QList<uint> characters = event.text().toUcs4();
  if (characters.isEmpty() || !QChar::isPrint(characters.front())) return 0;
  return int(characters.front());
}

}  // namespace

int shiftOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= CtrlMask;
  if (modifiers & Qt::AltModifier) shift |= AltMask;
  return shift;
}

// Without modifiers every key but Shift, Ctrl and Alt themselves passes, arrows too. With Shift
// alone it must be the space, a digit, a letter, a sign or an unlisted key, so Shift+Tab does not
// pass.
bool typesPlainly(int keyCode, int shift) {
  if (keyCode == KeyCode::Shift || keyCode == KeyCode::Ctrl || keyCode == KeyCode::Alt) return false;
  if (shift == 0) return true;
  if (shift != ShiftMask) return false;
  return keyCode == KeyCode::Space || (keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90) ||
         (keyCode >= 186 && keyCode <= 192) || (keyCode >= 219 && keyCode <= 222) || keyCode == KeyCode::Unlisted;
}

KeyInfo keyInfoOf(const QKeyEvent& event) {
  KeyInfo info;
  info.keyCode = keyCodeOf(event.key(), event.modifiers() & Qt::KeypadModifier);
  if (info.keyCode == 0) info.keyCode = KeyCode::Unlisted;
  info.shift = shiftOf(event.modifiers());
  // Backtab is Shift+Tab under another name and shares Tab's code, so the Shift bit is what tells
  // the two apart.
  if (event.key() == Qt::Key_Backtab) info.shift |= ShiftMask;
  info.keyAscii = keyAsciiOf(event, info.keyCode);
  return info;
}

bool isAccessKeyPress(const QKeyEvent& event) {
  return (event.modifiers() & Qt::AltModifier) && !event.text().isEmpty();
}

int buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

// Buttons held together are joined in one mask; a button other than these three leaves no bit, so
// alone it gives 0.
int buttonsOf(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= LeftButton;
  if (buttons & Qt::RightButton) mask |= RightButton;
  if (buttons & Qt::MiddleButton) mask |= MiddleButton;
  return mask;
}

}  // namespace vorn
