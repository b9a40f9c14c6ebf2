#pragma once
// Whether the link of a connection whose answer is awaited still leads to a server working for
// it. Keepalives find a peer that is gone, but not a link a forwarder holds silently (it takes
// and acknowledges what is sent and forwards nothing: TCP stays alive). So once nothing has come
// for a few seconds, the server is asked through a fresh short connection to the same host what
// the connection's session is doing: running its statement (a long report, a wait on another
// desk's lock) means alive and busy, and the wait goes on; idle (the server answered, or never
// heard the statement), stuck writing to a desk that reads nothing, gone, or no answer within
// the limit means the link is dead.
#include <chrono>
#include <memory>

struct pg_conn;

namespace db {

class LinkWatch {
public:
  // Silence before the server is asked, and how long its answer may take.
  static constexpr std::chrono::seconds AskAfter{4};
  static constexpr std::chrono::seconds AnswerWithin{5};

  explicit LinkWatch(pg_conn* conn);
  ~LinkWatch();
  LinkWatch(const LinkWatch&) = delete;
  LinkWatch& operator=(const LinkWatch&) = delete;

  // Something came on the link.
  void heard();
  // Checked as the wait goes on; asks the server when the link has been silent long enough.
  bool dead();

private:
  struct Probe;
  pg_conn* conn_;
  std::chrono::steady_clock::time_point lastHeard_;
  std::shared_ptr<Probe> probe_;
  std::chrono::steady_clock::time_point asked_;
};

}  // namespace db
