/*
 * Decides whether a silent connection is still worth waiting on by asking its server through a
 * second connection. The waiting side polls dead(); once the silence is long enough, that call
 * starts a detached thread, and later calls read the answer from a Probe shared with it. Input
 * reported through heard() drops the question and restarts the silence. Only the Probe is locked,
 * so heard() and dead() must not run at the same time.
 */
#include "link_watch.h"

#include <libpq-fe.h>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <QByteArray>

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

// What the session is doing, by its process on the server the connection reached.
constexpr const char* SessionStateSql =
    "SELECT state = 'active' AND wait_event IS DISTINCT FROM 'ClientWrite' FROM pg_stat_activity WHERE pid = $1";

// The probe's settings: the connection's own, on the host it reached, asking for any session.
std::vector<std::pair<std::string, std::string>> probeSettingsOf(pg_conn* conn) {
  std::vector<std::pair<std::string, std::string>> settings;
  PQconninfoOption* options = PQconninfo(conn);
  for (PQconninfoOption* option = options; option && option->keyword; ++option) {
    const char* keyword = option->keyword;
    // Left out here because the host, address and port actually reached are added below; the
    // connection's own list may name several servers.
    if (!option->val || std::strcmp(keyword, "host") == 0 || std::strcmp(keyword, "hostaddr") == 0 ||
        std::strcmp(keyword, "port") == 0 || std::strcmp(keyword, "target_session_attrs") == 0 ||
        std::strcmp(keyword, "connect_timeout") == 0)
      continue;
    settings.emplace_back(keyword, option->val);
  }
  PQconninfoFree(options);
  if (const char* host = PQhost(conn)) settings.emplace_back("host", host);
  if (const char* address = PQhostaddr(conn); address && *address) settings.emplace_back("hostaddr", address);
  if (const char* port = PQport(conn)) settings.emplace_back("port", port);
  // One second less than the answer limit: with 5 s allowed, connecting gives up after 4 s.
  settings.emplace_back("connect_timeout", std::to_string(LinkWatch::AnswerWithin.count() - 1));
  return settings;
}

// Whether the server still runs the session's statement, asked on a connection of its own.
bool sessionRunning(const std::vector<std::pair<std::string, std::string>>& settings, int pid) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (const auto& [keyword, value] : settings) {
    keywords.push_back(keyword.c_str());
    values.push_back(value.c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  pg_conn* probe = PQconnectdbParams(keywords.data(), values.data(), 0);
  bool running = false;
  if (PQstatus(probe) == CONNECTION_OK) {
    const QByteArray process = QByteArray::number(pid);
    const char* parameter = process.constData();
    PGresult* result = PQexecParams(probe, SessionStateSql, 1, nullptr, &parameter, nullptr, nullptr, 0);
    // A failed query, a missing row or a null result all count as not running, as does a probe
    // that could not connect.
    running = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 && PQgetvalue(result, 0, 0)[0] == 't';
    PQclear(result);
  }
  PQfinish(probe);
  return running;
}

}  // namespace

struct LinkWatch::Probe {
  std::mutex mutex;
  bool answered = false;
  bool running = false;
};

LinkWatch::LinkWatch(pg_conn* conn) : conn_(conn), lastHeard_(Clock::now()) {}

LinkWatch::~LinkWatch() = default;

void LinkWatch::heard() {
  lastHeard_ = Clock::now();
  probe_.reset();
}

bool LinkWatch::dead() {
  const Clock::time_point now = Clock::now();
  if (!probe_) {
    if (now - lastHeard_ < AskAfter) return false;
    probe_ = std::make_shared<Probe>();
    asked_ = now;
    // The settings and process id are read here, on the calling thread, so the new thread never
    // touches conn_. It holds its own share of the Probe and can outlive this object.
    std::thread([probe = probe_, settings = probeSettingsOf(conn_), pid = PQbackendPID(conn_)] {
      const bool running = sessionRunning(settings, pid);
      std::lock_guard lock(probe->mutex);
      probe->answered = true;
      probe->running = running;
    }).detach();
    return false;
  }
  // This copy keeps the mutex alive until the lock is released, although probe_ is reset below.
  const std::shared_ptr<Probe> probe = probe_;
  std::lock_guard lock(probe->mutex);
  // With no answer, a link silent since second 0 and asked about at second 4 is dead from second
  // 9.
  if (!probe->answered) return now - asked_ >= AnswerWithin;
  if (!probe->running) return true;
  // Alive and busy: asked again after as long a silence.
  lastHeard_ = now;
  probe_.reset();
  return false;
}

}  // namespace db
