#include "focus_holder.h"

#include <utility>
#include <vector>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "focus_moves.h"

namespace vorn {
namespace {

// Ends the record of every control of the form that still holds one, but the one arriving (and
// what holds it).
void endRecords(QWidget* form, const QWidget* arriving) {
  std::vector<QPointer<QWidget>> stale;
  for (QWidget* control : form->findChildren<QWidget*>()) {
    auto* holder = dynamic_cast<FocusHolder*>(control);
    if (holder && holder->holdsFormFocus() && control != arriving && !(arriving && control->isAncestorOf(arriving)))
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
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
    auto* arriving = static_cast<QWidget*>(watched);
    QWidget* form = formOf(arriving);
    if (!form) return false;
    // A person who goes on to another screen of the same window has left this one: its controls
    // lose the focus, and get it again on the way back (a record made meanwhile in that screen
    // is taken up then). A box or dialog over the window is another window: the records stay.
    const QPointer<QWidget> left = std::exchange(lastFormOf(form->window()), form);
    const QPointer<QWidget> still(arriving);
    if (left && left != form) endRecords(left, nullptr);
    if (still) endRecords(formOf(still), still);
    return false;
  }

private:
  // The form of each window that took the focus last.
  QPointer<QWidget>& lastFormOf(QWidget* window) {
    std::erase_if(lastForms_, [](const auto& held) { return !held.first; });
    for (auto& [held, form] : lastForms_)
      if (held == window) return form;
    return lastForms_.emplace_back(window, nullptr).second;
  }

  std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> lastForms_;
};

}  // namespace

void installFocusHolderWatch() {
  static FocusHolderWatch* watch = nullptr;
  if (watch || !qApp) return;
  watch = new FocusHolderWatch(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace vorn
