#pragma once
// A cursor's batches of rows read ahead on threads of their own: while the caller works on one
// batch, the next is made rows and the server reads the one after it, so a long list takes about
// the longest of the three rather than their sum. At most one batch waits ready beside the one
// being made rows and the one being read. From construction until the reader is gone the
// connection belongs to the reading thread alone.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <QString>
#include "Connection.h"
#include "Recordset.h"
#include "cancel_request.h"

namespace db {

class CursorReadAhead {
public:
  // Runs `fetch` (a FETCH of `rowsPerBatch` rows) until a batch comes short, the first in one
  // flight behind `opening` (the cursor's declaration). The first batch is handed even when
  // empty, as it carries the result's fields; an empty batch after it is not.
  CursorReadAhead(Connection& connection, std::vector<FlightStatement> opening, QString fetch, int rowsPerBatch);
  // Stops reading after the statement in flight and waits for it.
  ~CursorReadAhead();
  CursorReadAhead(const CursorReadAhead&) = delete;
  CursorReadAhead& operator=(const CursorReadAhead&) = delete;

  // The next batch, or none after the last. A failure of the reading is thrown here, after the
  // batches read before it. While it waits this thread takes its turns (db::takeWaitTurn); when
  // the turn's owner asks the work to stop, the FETCH in flight is cancelled on the server and
  // stoppedError() thrown, whatever was read ahead.
  std::optional<Recordset> next();
  // Once next() has handed the first batch: the rows the opening statement at `index` answered
  // (none for a statement that returns no rows), given once.
  std::optional<Recordset> takeOpeningRows(size_t index);

private:
  void read();
  Recordset openAndFetch();
  // A FETCH's start and end, seen by a stop (which cancels one on the server); none starts
  // once a stop was asked.
  bool startFetch();
  void endFetch();
  std::optional<ServerRows> fetchNext();
  // Hands a batch over once the one before has been taken; false when told to stop.
  bool handOver(Recordset batch, bool last);
  void stopReading();

  Connection& connection_;
  const std::vector<FlightStatement> opening_;
  std::vector<std::optional<Recordset>> openingRows_;  // set before the first batch is handed
  const QString fetch_;
  const int rowsPerBatch_;
  const CancelRequest cancel_;  // made here, on the connection's own thread
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Recordset> ready_;
  bool finished_ = false;  // nothing comes after ready_
  bool stop_ = false;
  bool fetching_ = false;  // a FETCH is on the server
  std::exception_ptr failure_;
  std::thread thread_;  // declared last: it starts once everything it reads is set
};

}  // namespace db
