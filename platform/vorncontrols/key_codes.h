#pragma once
// The system's key and mouse numbers. Events carry these, never Qt's own values.
#include <Qt>

class QKeyEvent;

namespace vorn {

namespace KeyCode {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Ctrl = 17;
constexpr int Alt = 18;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int PgUp = 33;
constexpr int PgDn = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;
constexpr int F12 = 123;
// Any key the table has no number for (a symbol, a letter of another script, a key without
// text): its character, if any, travels in KeyAscii. Never 0, which means "swallowed".
constexpr int Unlisted = 231;
}  // namespace KeyCode

// Shift state mask.
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;

// Mouse buttons.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

struct KeyInfo {
  int keyCode = 0;
  int shift = 0;
  int keyAscii = 0;  // the character's code point; 0 when the key produces none (or with Alt)
};

KeyInfo keyInfoOf(const QKeyEvent& event);
// Alt with a key that has text: it belongs to the access keys and never types into a box.
bool isAccessKeyPress(const QKeyEvent& event);
int shiftOf(Qt::KeyboardModifiers modifiers);
// True for a key typed on its own, or with Shift alone for a capital or a symbol, as typing a
// name sends it (a pick list opens on such a key); false for Shift by itself or with a key that
// types nothing (arrows, function keys), and for anything held with Ctrl or Alt.
bool typesPlainly(int keyCode, int shift);
int buttonOf(Qt::MouseButton button);
int buttonsOf(Qt::MouseButtons buttons);

}  // namespace vorn
