#pragma once
// The keys of a list's "Order By" options, shared by the loan register and the report frames.
#include <span>

class QRadioButton;
class QWidget;

// A key on one of the options: Enter goes on to the form's next control, Backspace back to its
// Party box; either is used up (true). Any other key, or the focus elsewhere, is left alone
// (false), so the function keys still reach the menu bar.
bool orderOptionKey(QWidget* form, std::span<QRadioButton* const> options, QWidget* partyBox, int& keyCode);
