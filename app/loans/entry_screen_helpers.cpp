#include "entry_screen_helpers.h"
#include <QMdiSubWindow>
#include <QWidget>
#include "MdiMen.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "screen_host.h"
#include "twips.h"

void setUpScreen(QWidget* screen, int widthTwips, int heightTwips, bool frameless) {
  const QSize size(basekit::twipsToPixels(widthTwips, basekit::Axis::Horizontal, screen),
                   basekit::twipsToPixels(heightTwips, basekit::Axis::Vertical, screen));
  screen->resize(size);
  clsUtility::SetupForm(screen, false);
  auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
  if (!frameless || !frame) return;
  frame->setWindowFlags(Qt::FramelessWindowHint);
  frame->resize(size);
}

void screenKeyDown(QWidget* screen, int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    if (clsUtility::ShowMessage(QString(), 5)) closeScreen(screen);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}

bool opensPickList(int keyCode, int shift, const QString& boxText) {
  if (keyCode == vorn::KeyCode::Enter) return clsUtility::IsBlank(boxText);
  return keyCode != vorn::KeyCode::Backspace && shift == 0;
}
