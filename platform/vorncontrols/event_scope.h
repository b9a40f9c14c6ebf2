#pragma once
// Marks a control's own event as running while its handler runs. Handlers may close the form
// or delete the control; the scope then touches nothing on the way out.
#include <QObject>
#include <QPointer>

namespace vorn {

class EventScope {
public:
  EventScope(QObject* owner, int& depth) : owner_(owner), depth_(&depth) { ++*depth_; }
  ~EventScope() {
    if (owner_) --*depth_;
  }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

  bool alive() const { return !owner_.isNull(); }

private:
  QPointer<QObject> owner_;
  int* depth_;
};

}  // namespace vorn
