#include "focus_holder.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "focus_moves.h"

namespace vorn {
namespace {

void endStaleRecords(QWidget* arriving) {
  QWidget* form = formOf(arriving);
  if (!form) return;
  std::vector<QPointer<QWidget>> stale;
  for (QWidget* control : form->findChildren<QWidget*>()) {
    auto* holder = dynamic_cast<FocusHolder*>(control);
    if (holder && holder->holdsFormFocus() && control != arriving && !control->isAncestorOf(arriving))
      stale.emplace_back(control);
  }
  // A LostFocus handler may delete other controls.
  for (const QPointer<QWidget>& control : stale)
    if (control) dynamic_cast<FocusHolder*>(control.data())->formFocusLeft();
}

class FocusHolderWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) endStaleRecords(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void installFocusHolderWatch() {
  static FocusHolderWatch* watch = nullptr;
  if (watch || !qApp) return;
  watch = new FocusHolderWatch(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace vorn
