#include "MdiMen.h"
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QPointer>
#include <QVBoxLayout>
#include "Mdi.h"
#include "Men.h"
#include "access_keys.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "function_keys.h"
#include "key_codes.h"
#include "screen_fonts.h"

namespace {
QPointer<MdiMen> menuWindow;
}

MdiMen::MdiMen() : men_(new vorn::Men(this)) {
  setObjectName(QStringLiteral("MdiMen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(men_);
  layout->addStretch();
  men_->setFont(basekit::screenFont(8, QFont::Bold));
  connect(men_, &vorn::Men::MenuClick, this,
          [](const QString& part1, const QString& part2, const QString& part3) {
            QString second = part2;
            QString third = part3;
            MenuClick(part1, second, third);
          });
}

MdiMen& MdiMen::instance() {
  if (!menuWindow) {
    menuWindow = new MdiMen();
    clsUtility::MenuFormLoad(menuWindow);
    // When a screen closes and the workspace makes the menu's child window the active one, the
    // focus goes to the menu window itself, not its bare frame, so F1..F12 and the access keys
    // still reach the menu bar.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(menuWindow->parentWidget())) sub->setFocusProxy(menuWindow);
    // Windows that are not screens (print previews) reach the shortcuts through Basekit.
    basekit::setFunctionKeyHandler([](int keyCode, int shift) { forwardFunctionKey(keyCode, shift); });
    // Alt and a letter no screen in use takes opens the menu of that letter.
    vorn::setAccessKeyFallback([](QChar letter) { return menuWindow && menuWindow->Men().openByAccessKey(letter); });
  }
  return *menuWindow;
}

bool MdiMen::forwardFunctionKey(int keyCode, int shift) {
  if (keyCode < 112 || keyCode > 123) return false;
  // Ctrl+F4 closes the screen in front, as its close button does (asking when it holds work);
  // after the key, since the screen's own key handler is still running.
  if (keyCode == vorn::KeyCode::F1 + 3 && shift == vorn::CtrlMask && Mdi::exists()) {
    QMdiSubWindow* front = Mdi::instance().workspace()->activeSubWindow();
    if (front && front->widget() != menuWindow) QTimer::singleShot(0, front, [front] { front->close(); });
    return true;
  }
  instance().Men().HandleKey(keyCode, shift);
  return true;
}

void MdiMen::sendToBack() {
  if (!menuWindow) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(menuWindow->parentWidget()))
    sub->lower();
  else
    menuWindow->lower();
}

void MdiMen::keyPressEvent(QKeyEvent* event) {
  const vorn::KeyInfo key = vorn::keyInfoOf(*event);
  if (!forwardFunctionKey(key.keyCode, key.shift)) QWidget::keyPressEvent(event);
}
