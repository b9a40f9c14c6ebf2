/*
 * Keeps a chain of turns for each thread: a WaitTurn remembers the one before it and restores it
 * when destroyed, so turns must end in the reverse order of their making. A second flag marks that
 * a turn is running, which makes a nested turn do nothing and lets calls begun there be refused.
 */
#include "wait_turn.h"

namespace db {
namespace {
thread_local WaitTurn* current = nullptr;
thread_local bool inTurn = false;
}  // namespace

WaitTurn::WaitTurn(std::function<void()> turn, OnStop onStop)
    : turn_(std::move(turn)), onStop_(onStop), previous_(current) {
  current = this;
}

WaitTurn::~WaitTurn() { current = previous_; }

bool WaitTurn::isSet() { return current != nullptr; }

InsideTurn::InsideTurn() : previous_(inTurn) { inTurn = true; }

InsideTurn::~InsideTurn() { inTurn = previous_; }

void takeWaitTurn() {
  if (!current || inTurn || !current->turn_) return;
  // Its destructor restores the flag even when the turn throws.
  InsideTurn inside;
  current->turn_();
}

bool stopAsked() { return current && current->stopAsked_; }

bool stopDropsLink() { return current && current->stopDropsLink(); }

UnstoppedTurn::UnstoppedTurn() {
  // The copy starts with its own stop flag unset, so stopAsked() answers false until it ends.
  if (current) turn_.emplace(current->turn_, current->onStop_);
}

void noteCallFailed() {
  if (current) current->callFailed_ = true;
}

void throwIfStopAsked() {
  if (stopAsked()) throw stoppedError();
}

bool insideTurn() { return inTurn; }

void throwIfInsideTurn() {
  if (inTurn) throw reenteredError();
}

DbError reenteredError() {
  return DbError(QStringLiteral("a statement was begun while another one waits on the Server"), QStringLiteral("55000"));
}

DbError stoppedError() { return DbError(QStringLiteral("the load was cancelled"), QStringLiteral("57014")); }

}  // namespace db
