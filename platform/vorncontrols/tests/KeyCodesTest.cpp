/*
 * Checks how keyInfoOf turns a Qt key, its modifiers and its text into a key code, a shift mask
 * and a character, and how the results are judged as plain typing. Access keys and mouse button
 * numbers are covered as well. The events are built directly, so no window or focus is involved,
 * and the tables name each row so that a failure tells which key went wrong.
 */
#include <gtest/gtest.h>
#include <QKeyEvent>

#include "key_codes.h"

namespace vorn {
namespace {

// `expected` is written as key code, shift mask, character.
struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  KeyInfo expected;
};

TEST(KeyCodes, QtKeyEventsMapToTheSystemNumbers) {
  // The mask adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Alt gives 6 and Alt+Shift gives
  // 5; the keypad flag adds nothing to it. The keypad does change the code of a digit: 7 is 55 on
  // the main row and 103 on the keypad, with character 55 both times. Ctrl with a letter gives its
  // control character, so Ctrl+C yields 3, and Alt leaves the character 0. A character beyond 16
  // bits, held as two units in a QString, must come out as one number.
  const KeyCase cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", {13, 0, 13}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {13, 0, 13}},
      {"F1", Qt::Key_F1, Qt::NoModifier, "", {112, 0, 0}},
      {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier, "", {123, 1, 0}},
      {"a", Qt::Key_A, Qt::NoModifier, "a", {65, 0, 97}},
      {"Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", {65, 1, 65}},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "c", {67, 2, 3}},
      {"Alt+C", Qt::Key_C, Qt::AltModifier, "c", {67, 4, 0}},
      {"Ctrl+Alt+Z", Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "", {90, 6, 0}},
      {"Left", Qt::Key_Left, Qt::NoModifier, "", {37, 0, 0}},
      {"Down", Qt::Key_Down, Qt::NoModifier, "", {40, 0, 0}},
      {"PgUp", Qt::Key_PageUp, Qt::NoModifier, "", {33, 0, 0}},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {8, 0, 8}},
      {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", {27, 0, 27}},
      {"digit 7", Qt::Key_7, Qt::NoModifier, "7", {55, 0, 55}},
      {"keypad 7", Qt::Key_7, Qt::KeypadModifier, "7", {103, 0, 55}},
      {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", {9, 1, 0}},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "", {46, 0, 0}},
      // Keys the table has no number for are never 0 (swallowed); their character is KeyAscii.
      {"&", Qt::Key_Ampersand, Qt::ShiftModifier, "&", {231, 1, '&'}},
      {"e acute", Qt::Key_Eacute, Qt::NoModifier, "é", {231, 0, 0xE9}},
      {"Tamil ka", 0x0B95, Qt::NoModifier, "க", {231, 0, 0x0B95}},
      {"outside the BMP", 0x1D11E, Qt::NoModifier, "𝄞", {231, 0, 0x1D11E}},
      {"Alt+&", Qt::Key_Ampersand, Qt::AltModifier | Qt::ShiftModifier, "&", {231, 5, 0}},
      {"no name, no text", Qt::Key_unknown, Qt::NoModifier, "", {231, 0, 0}},
  };
  for (const auto& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const KeyInfo info = keyInfoOf(event);
    // EXPECT lets the loop go on, so one run reports every row that fails.
    EXPECT_EQ(info.keyCode, c.expected.keyCode) << c.what;
    EXPECT_EQ(info.shift, c.expected.shift) << c.what;
    EXPECT_EQ(info.keyAscii, c.expected.keyAscii) << c.what;
  }
}

TEST(KeyCodes, OnlyAltWithTextIsAnAccessKeyPress) {
  EXPECT_TRUE(isAccessKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, "s")));
  EXPECT_FALSE(isAccessKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s")));
  // No text is passed, so the event's text is empty and Alt alone does not make it an access key.
  EXPECT_FALSE(isAccessKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier)));
}

// What opens a pick list: a capital or a shifted symbol is typing as much as a small letter is.
TEST(KeyCodes, ShiftWithACharacterKeyTypesPlainlyButShiftAloneOrWithCtrlDoesNot) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool plain;
  } cases[] = {
      {"d", Qt::Key_D, Qt::NoModifier, "d", true},
      {"Shift+D", Qt::Key_D, Qt::ShiftModifier, "D", true},
      {"Shift+7 for &", Qt::Key_Ampersand, Qt::ShiftModifier, "&", true},
      {"Shift+;", Qt::Key_Colon, Qt::ShiftModifier, ":", true},
      {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, " ", true},
      {"Shift on its own", Qt::Key_Shift, Qt::ShiftModifier, "", false},
      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "", false},
      {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, "", false},
      {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, "", false},
      {"Ctrl+Shift+D", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, "", false},
      {"Alt+D", Qt::Key_D, Qt::AltModifier, "d", false},
  };
  for (const auto& c : cases) {
    const KeyInfo info = keyInfoOf(QKeyEvent(QEvent::KeyPress, c.key, c.modifiers, c.text));
    // typesPlainly sees only the code and the mask, not the text. Shift+7 for "&" therefore
    // arrives as 231 with mask 1 and must still count as typing.
    EXPECT_EQ(typesPlainly(info.keyCode, info.shift), c.plain) << c.what;
  }
}

TEST(KeyCodes, MouseButtonsMapToTheSystemNumbers) {
  EXPECT_EQ(buttonOf(Qt::LeftButton), 1);
  EXPECT_EQ(buttonOf(Qt::RightButton), 2);
  EXPECT_EQ(buttonOf(Qt::MiddleButton), 4);
  // The numbers are separate bits, so buttons held together add up: 1 for left and 2 for right
  // make 3.
  EXPECT_EQ(buttonsOf(Qt::LeftButton | Qt::RightButton), 3);
}

}  // namespace
}  // namespace vorn
