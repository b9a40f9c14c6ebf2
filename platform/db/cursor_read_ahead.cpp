#include "cursor_read_ahead.h"
#include <chrono>
#include <future>
#include <utility>
#include "Connection.h"
#include "wait_turn.h"

namespace db {
namespace {
// How often a caller waiting for a batch takes its turn.
constexpr std::chrono::milliseconds TurnEvery{20};
}  // namespace

CursorReadAhead::CursorReadAhead(Connection& connection, std::vector<FlightStatement> opening, QString fetch,
                                 int rowsPerBatch)
    : connection_(connection),
      opening_(std::move(opening)),
      fetch_(std::move(fetch)),
      rowsPerBatch_(rowsPerBatch),
      cancel_(connection.handle()),
      thread_([this] { read(); }) {}

CursorReadAhead::~CursorReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// A batch is made rows, and handed over, beside the server's reading of the next: the server,
// the making of rows and their taker each work at once (a year's day book of a large book: all
// rows in the time the server's reading takes, not in that time and the making of its rows).
void CursorReadAhead::read() {
  try {
    if (!startFetch()) return;
    Recordset first = openAndFetch();
    endFetch();
    const bool firstLast = first.rowCountUnfiltered() < rowsPerBatch_;
    if (!handOver(std::move(first), firstLast) || firstLast) return;
    std::optional<ServerRows> next = fetchNext();
    while (next) {
      const ServerRows batch = std::move(*next);
      next.reset();
      const int count = batch.count();
      if (count == 0) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
        return;
      }
      const bool last = count < rowsPerBatch_;
      std::future<bool> handed =
          std::async(std::launch::async, [this, &batch, last] { return handOver(batch.rows(), last); });
      if (!last) next = fetchNext();
      if (!handed.get() || last) return;
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    fetching_ = false;
    failure_ = std::current_exception();
    changed_.notify_all();
  }
}

bool CursorReadAhead::startFetch() {
  std::lock_guard lock(mutex_);
  if (stop_) return false;
  fetching_ = true;
  return true;
}

void CursorReadAhead::endFetch() {
  std::lock_guard lock(mutex_);
  fetching_ = false;
}

std::optional<ServerRows> CursorReadAhead::fetchNext() {
  if (!startFetch()) return std::nullopt;
  ServerRows rows = connection_.executeForServerRows(fetch_);
  endFetch();
  return rows;
}

Recordset CursorReadAhead::openAndFetch() {
  std::vector<FlightStatement> flight = opening_;
  flight.push_back({fetch_, {}});
  std::vector<FlightAnswer> answers = connection_.executeFlight(flight);
  for (FlightAnswer& answer : answers)
    if (answer.error) throw *answer.error;
  for (size_t i = 0; i + 1 < answers.size(); ++i) openingRows_.push_back(std::move(answers[i].rows));
  return std::move(*answers.back().rows);
}

std::optional<Recordset> CursorReadAhead::takeOpeningRows(size_t index) {
  std::lock_guard lock(mutex_);
  if (index >= openingRows_.size()) return std::nullopt;
  return std::exchange(openingRows_[index], std::nullopt);
}

bool CursorReadAhead::handOver(Recordset batch, bool last) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_ || stop_; });
  if (stop_) return false;
  ready_ = std::move(batch);
  finished_ = last;
  changed_.notify_all();
  return true;
}

// The reader starts no further FETCH; the one on the server, if any, is cancelled there, so the
// reader ends within a moment and the connection is left between statements.
void CursorReadAhead::stopReading() {
  bool inFlight = false;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    inFlight = fetching_;
  }
  changed_.notify_all();
  if (inFlight) cancel_.send();
}

std::optional<Recordset> CursorReadAhead::next() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopAsked()) {
      lock.unlock();
      stopReading();
      throw stoppedError();
    }
    if (ready_ || finished_ || failure_) break;
    if (!WaitTurn::isSet()) {
      changed_.wait(lock);
      continue;
    }
    changed_.wait_for(lock, TurnEvery);
    lock.unlock();
    takeWaitTurn();
    lock.lock();
  }
  if (ready_) {
    std::optional<Recordset> batch = std::move(ready_);
    ready_.reset();
    changed_.notify_all();
    return batch;
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::nullopt;
}

}  // namespace db
