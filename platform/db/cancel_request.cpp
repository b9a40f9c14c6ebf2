/*
 * Holds libpq's cancel handle from construction to destruction; without a handle, send() returns
 * false and asks nothing.
 */
#include "cancel_request.h"
#include <libpq-fe.h>

namespace db {

CancelRequest::CancelRequest(pg_conn* connection) : cancel_(connection ? PQgetCancel(connection) : nullptr) {}

CancelRequest::~CancelRequest() {
  if (cancel_) PQfreeCancel(cancel_);
}

bool CancelRequest::send() const {
  char error[256];
  return cancel_ && PQcancel(cancel_, error, sizeof error) == 1;
}

}  // namespace db
