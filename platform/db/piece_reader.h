#pragma once
// A cursor's pieces read ahead on a thread of their own: while the caller works on one piece,
// the server makes the next and this reader stores it, so a long list takes about the longer of
// the two rather than their sum. At most one piece waits ready beside the one being read. From
// construction until the reader is gone the connection belongs to the reading thread alone.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <QString>
#include "Recordset.h"

namespace db {

class Connection;

class PieceReader {
public:
  // Runs `fetch` (a FETCH of `rowsPerPiece` rows) until a piece comes short. The first piece is
  // handed even when empty, as it carries the result's fields; an empty piece after it is not.
  PieceReader(Connection& connection, QString fetch, int rowsPerPiece);
  // Stops reading after the statement in flight and waits for it.
  ~PieceReader();
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;

  // The next piece, or none after the last. A failure of the reading is thrown here, after the
  // pieces read before it. While it waits this thread takes its turns (db::takeWaitTurn).
  std::optional<Recordset> next();

private:
  void read();
  // Hands a piece over once the one before has been taken; false when told to stop.
  bool handOver(Recordset piece, bool last);

  Connection& connection_;
  const QString fetch_;
  const int rowsPerPiece_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Recordset> ready_;
  bool finished_ = false;  // nothing comes after ready_
  bool stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // declared last: it starts once everything it reads is set
};

}  // namespace db
