#include "save_wait.h"

namespace db {

namespace {
SaveWaitService& service() {
  static SaveWaitService installed;
  return installed;
}
}  // namespace

void installSaveWaitService(SaveWaitService service_) { service() = std::move(service_); }

SaveWait::SaveWait() {
  if (WaitTurn::isSet() || !service().hold) return;
  turn_.emplace([this] { turn(); });
}

SaveWait::~SaveWait() {
  turn_.reset();
  if (!holding_) return;
  if (service().serve) service().serve();
  hold_.reset();
}

void SaveWait::turn() {
  if (!holding_) {
    hold_ = service().hold();
    holding_ = true;
  }
  if (service().serve) service().serve();
}

}  // namespace db
