#include "wait_turn.h"

namespace db {
namespace {
thread_local WaitTurn* current = nullptr;
thread_local bool inTurn = false;
}  // namespace

WaitTurn::WaitTurn(std::function<void()> turn) : turn_(std::move(turn)), previous_(current) { current = this; }

WaitTurn::~WaitTurn() { current = previous_; }

bool WaitTurn::isSet() { return current != nullptr; }

void takeWaitTurn() {
  if (!current || inTurn) return;
  inTurn = true;
  struct Leave {
    ~Leave() { inTurn = false; }
  } leave;
  current->turn_();
}

bool stopAsked() { return current && current->stopAsked_; }

void noteCallFailed() {
  if (current) current->callFailed_ = true;
}

void throwIfStopAsked() {
  if (stopAsked()) throw stoppedError();
}

DbError stoppedError() { return DbError(QStringLiteral("the load was cancelled"), QStringLiteral("57014")); }

}  // namespace db
