#pragma once
// libpq's cancel request for one connection: asks the server to drop the statement the
// connection is running. Made on the connection's own thread; send() may come from any thread.
// A statement the server drops answers with SQLSTATE 57014; one that ended first is untouched.
struct pg_cancel;
struct pg_conn;

namespace db {

class CancelRequest {
public:
  explicit CancelRequest(pg_conn* connection);
  ~CancelRequest();
  CancelRequest(const CancelRequest&) = delete;
  CancelRequest& operator=(const CancelRequest&) = delete;

  // False when the request could not be sent; the statement then runs to its end.
  bool send() const;

private:
  pg_cancel* cancel_;
};

}  // namespace db
