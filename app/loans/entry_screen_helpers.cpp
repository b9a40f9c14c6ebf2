/*
 * Gives the entry screens one common set-up and one way of treating keys: Esc and the function
 * keys for the whole screen, and the choice between opening a pick list and feeding one already
 * shown.
 */
#include "entry_screen_helpers.h"
#include <QLineEdit>
#include <QWidget>
#include "MdiMen.h"
#include "Sel.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "screen_host.h"
#include "twips_geometry.h"

void setUpScreen(QWidget* screen, int widthTwips, int heightTwips, bool frameless) {
  // Set before sizing and placing, because Qt hides a shown widget when its window flags change.
  screen->setWindowFlag(Qt::FramelessWindowHint, frameless);
  vorn::setScreenSizeTwips(screen, widthTwips, heightTwips);
  clsUtility::SetupForm(screen, false);
}

void screenKeyDown(QWidget* screen, int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    // keyCode is the caller's own variable; 0 marks the key as used up, whatever the answer to the
    // question.
    keyCode = 0;
    basekit::closeAfterQuestion(screen);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}

bool opensPickList(int keyCode, int shift, const QString& boxText) {
  if (keyCode == vorn::KeyCode::Enter) return clsUtility::IsBlank(boxText);
  return keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
}

bool pickListKey(vorn::Sel& list, int& keyCode, int shift, const QString& boxText) {
  if (list.isVisible()) {
    list.PassKey(keyCode);
    // The list has had the key already; false only keeps the caller from opening it again.
    return false;
  }
  return opensPickList(keyCode, shift, boxText);
}
