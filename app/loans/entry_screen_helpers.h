#pragma once
// What the loan master screens share: their size given in twips, and the key that opens a box's
// pick list.
#include <QString>

class QWidget;
namespace vorn {
class Sel;
}

// Gives a child screen its size in twips, then places it in the main window at that size, in a
// frame or, when frameless, without one.
void setUpScreen(QWidget* screen, int widthTwips, int heightTwips, bool frameless = false);

// The keys a screen sees first: Esc asks the close question and closes on Yes, F1 to F12 go to
// the menu bar; either is used up.
void screenKeyDown(QWidget* screen, int& keyCode, int shift);

// Whether a key in a box opens its hidden pick list: Enter in a blank box, or any key but Enter
// and Backspace pressed without Shift, Ctrl or Alt.
bool opensPickList(int keyCode, int shift, const QString& boxText);

// A key in a box with a pick list: a shown list takes it (false); a hidden one answers whether
// the key opens it, in which case the caller opens the list and the key goes no further.
bool pickListKey(vorn::Sel& list, int& keyCode, int shift, const QString& boxText);
