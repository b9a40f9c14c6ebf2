/*
 * Lets a group of radio buttons treat Enter and Backspace as moves between controls, acting only
 * while one of the given options holds the focus.
 */
#include "order_option_keys.h"
#include <algorithm>
#include <QApplication>
#include <QRadioButton>
#include "key_codes.h"
#include "key_router.h"

bool orderOptionKey(QWidget* form, std::span<QRadioButton* const> options, QWidget* partyBox, int& keyCode) {
  if (keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace) return false;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || std::find(options.begin(), options.end(), focus) == options.end()) return false;
  if (keyCode == vorn::KeyCode::Enter)
    vorn::sendTab(form);
  else
    partyBox->setFocus();
  // Zeroed so that code reading the same keyCode afterwards finds no key.
  keyCode = 0;
  return true;
}
