/*
 * Passes a cursor's pieces from a reading thread to the caller through a single slot, ready_,
 * guarded by one mutex. Reader and caller wait on the same condition variable, so each change of
 * the slot or of the end flags notifies it.
 */
#include "piece_reader.h"
#include <chrono>
#include "Connection.h"
#include "wait_turn.h"

namespace db {
namespace {
// How often a caller waiting for a piece takes its turn.
constexpr std::chrono::milliseconds TurnEvery{20};
}  // namespace

PieceReader::PieceReader(Connection& connection, QString fetch, int rowsPerPiece)
    : connection_(connection), fetch_(std::move(fetch)), rowsPerPiece_(rowsPerPiece), thread_([this] { read(); }) {}

PieceReader::~PieceReader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PieceReader::read() {
  try {
    for (bool first = true;; first = false) {
      Recordset piece = connection_.execute(fetch_);
      const int count = piece.rowCountUnfiltered();
      const bool last = count < rowsPerPiece_;
      // With pieces of 100, 250 rows end at the short third piece; 200 rows need a third, empty
      // fetch to show the end.
      if (count == 0 && !first) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
        return;
      }
      if (!handOver(std::move(piece), last) || last) return;
    }
  } catch (...) {
    // A piece may still be waiting in ready_; next() hands that out before it throws this failure.
    std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
    changed_.notify_all();
  }
}

bool PieceReader::handOver(Recordset piece, bool last) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_ || stop_; });
  if (stop_) return false;
  ready_ = std::move(piece);
  finished_ = last;
  changed_.notify_all();
  return true;
}

std::optional<Recordset> PieceReader::next() {
  std::unique_lock lock(mutex_);
  while (!ready_ && !finished_ && !failure_) {
    if (!WaitTurn::isSet()) {
      changed_.wait(lock);
      continue;
    }
    changed_.wait_for(lock, TurnEvery);
    // Released during the turn so that the reader can hand over meanwhile; the loop then checks
    // the state again.
    lock.unlock();
    takeWaitTurn();
    lock.lock();
  }
  if (ready_) {
    std::optional<Recordset> piece = std::move(ready_);
    // A moved-from optional still counts as filled, so without this reset the reader would wait
    // forever.
    ready_.reset();
    changed_.notify_all();
    return piece;
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::nullopt;
}

}  // namespace db
