#include "link_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>
#include "ConnectionString.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

constexpr qsizetype ReadSize = 64 * 1024;
// The start-up packets asking for TLS or GSS encryption: the server answers each with one byte.
constexpr std::uint32_t SslRequestCode = 80877103;
constexpr std::uint32_t GssRequestCode = 80877104;

std::uint32_t bigEndian32(const char* bytes) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes, 4);
  return ntohl(value);
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

struct Target {
  QString unixPath;  // the server's socket, or empty for TCP
  QString host;
  QString port;
};

Target targetOf(const QString& connectionString) {
  const db::ConnectionString parsed = db::ConnectionString::parse(connectionString);
  QString host = parsed.value(QStringLiteral("host"));
  if (host.isEmpty()) host = qEnvironmentVariable("PGHOST", QStringLiteral("/var/run/postgresql"));
  QString port = parsed.value(QStringLiteral("port"));
  if (port.isEmpty()) port = qEnvironmentVariable("PGPORT", QStringLiteral("5432"));
  if (host.startsWith(QLatin1Char('/'))) return {host + QStringLiteral("/.s.PGSQL.") + port, {}, {}};
  return {{}, host, port};
}

int connectTo(const Target& target) {
  if (!target.unixPath.isEmpty()) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = target.unixPath.toLocal8Bit();
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(target.host.toLocal8Bit().constData(), target.port.toLocal8Bit().constData(), &hints, &found) != 0)
    return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd >= 0) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return fd;
}

// The server's side of the conversation read as it passes: a type byte, a length, a body; the
// one-byte answers to encryption requests; nothing once encryption began.
class ServerMessages {
public:
  void expectOneByteAnswer() { oneByteAnswerDue_ = true; }
  bool readable() const { return !encrypted_; }

  // Calls seen(type, body) for each whole message; the body is kept only for completions.
  template <typename Seen>
  void feed(const char* bytes, qsizetype size, Seen&& seen) {
    while (size > 0 && !encrypted_) {
      if (oneByteAnswerDue_) {
        oneByteAnswerDue_ = false;
        encrypted_ = *bytes == 'S' || *bytes == 'G';
        ++bytes;
        --size;
        continue;
      }
      if (header_.size() < 5) {
        const qsizetype take = std::min<qsizetype>(5 - header_.size(), size);
        header_.append(bytes, take);
        bytes += take;
        size -= take;
        if (header_.size() == 5) {
          bodyLeft_ = static_cast<qint64>(bigEndian32(header_.constData() + 1)) - 4;
          if (bodyLeft_ <= 0) finish(seen);
        }
        continue;
      }
      const qsizetype take = static_cast<qsizetype>(std::min<qint64>(bodyLeft_, size));
      if (header_[0] == 'C') body_.append(bytes, take);
      bytes += take;
      size -= take;
      bodyLeft_ -= take;
      if (bodyLeft_ == 0) finish(seen);
    }
  }

private:
  template <typename Seen>
  void finish(Seen&& seen) {
    seen(header_[0], body_);
    header_.clear();
    body_.clear();
    bodyLeft_ = 0;
  }

  bool oneByteAnswerDue_ = false;
  bool encrypted_ = false;
  QByteArray header_;
  QByteArray body_;
  qint64 bodyLeft_ = 0;
};

struct Chunk {
  Clock::time_point due;
  QByteArray bytes;
};

// A desk's Terminate message: it ends the connection and waits for no answer.
bool isTerminate(const QByteArray& bytes) {
  return bytes.size() == 5 && bytes.front() == 'X' && bigEndian32(bytes.constData() + 1) == 4;
}

// One desk connection: the client's socket, the server's, and what each direction holds.
struct Pair {
  int client = -1;
  int server = -1;
  std::deque<Chunk> toServer;
  std::deque<Chunk> toClient;
  bool clientGone = false;  // the client closed: what it sent still goes on, then the pair ends
  bool serverGone = false;
  bool serverSpokeLast = true;  // so the client's first packet begins a flight
  bool setUp = false;           // the server sent its first ReadyForQuery
  ServerMessages replies;
  QByteArray clientTail;        // the client's last bytes, for a text split between two chunks
  bool cutAtAnswer = false;
  bool holdAtAnswer = false;
  bool silent = false;  // held: what comes is taken and kept, nothing forwarded
  bool stranded = false;  // the desk's side ended, the server's left open and unanswered
};

}  // namespace

struct LinkRelay::Impl {
  Target target;
  int listener = -1;
  int wake = -1;
  int port = 0;

  mutable std::mutex mutex;  // guards what the caller's thread sets or reads
  Counts counts;
  Clock::duration oneWay{};
  Admission admission = Admission::Forward;
  bool cutNow = false;  // an armed cut fell: every connection ends
  bool strandNow = false;  // an armed cut fell that the server does not notice
  bool silenceNow = false;  // every open connection goes silent
  bool releaseNow = false;  // what the silent ones hold goes on
  bool armedHolds = false;  // the armed text holds the connections rather than cut them
  int cutsAsked = 0;    // cut() waits until the relay thread has ended the connections
  int cutsDone = 0;
  bool settleAsked = false;  // settle() waits until the link is quiet
  std::condition_variable cutsChanged;
  QByteArray armedText;
  CutPoint armedPoint = CutPoint::BeforeServer;
  bool armedFell = false;
  bool stopping = false;
  // Each client flight written out as its statements' text: where a desk's round trips go.
  const bool trace = !qEnvironmentVariableIsEmpty("ZAVCOL_RELAY_TRACE");

  std::list<Pair> pairs;  // the relay thread's alone
  std::vector<int> held;  // connections accepted and left unanswered; the relay thread's alone
  std::thread thread;

  void poke() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
  }

  static void closePair(Pair& pair) {
    if (pair.client >= 0) ::close(pair.client);
    if (pair.server >= 0) ::close(pair.server);
    pair.client = pair.server = -1;
  }

  void cutAll() {
    for (Pair& pair : pairs) closePair(pair);
    pairs.clear();
  }

  void releaseHeld() {
    for (const int fd : held) ::close(fd);
    held.clear();
  }

  // Nothing in transit and every flight answered, connections held silent aside.
  bool quiet() const {
    return std::all_of(pairs.begin(), pairs.end(), [](const Pair& pair) {
      return pair.silent ||
             (pair.toServer.empty() && pair.toClient.empty() && (pair.serverSpokeLast || pair.clientGone));
    });
  }

  void silenceAll() {
    for (Pair& pair : pairs) pair.silent = true;
    armedFell = true;
  }

  // The desks' sides end; the server's stay open, what comes from them dropped.
  void strandAll() {
    for (Pair& pair : pairs) {
      if (pair.client >= 0) ::close(pair.client);
      pair.client = -1;
      pair.clientGone = pair.stranded = true;
      pair.toClient.clear();
      pair.toServer.clear();
    }
  }

  void accept() {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    Admission taken = Admission::Forward;
    {
      std::lock_guard lock(mutex);
      taken = admission;
      ++(taken == Admission::Forward ? counts.connections : counts.turnedAway);
    }
    if (taken == Admission::HoldSilently) {
      held.push_back(client);
      return;
    }
    const int server = taken == Admission::Forward ? connectTo(target) : -1;
    if (server < 0) {
      ::close(client);
      return;
    }
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setNonBlocking(client);
    setNonBlocking(server);
    Pair& pair = pairs.emplace_back();
    pair.client = client;
    pair.server = server;
  }

  // True when the chunk is to be forwarded; false when an armed cut fell on it.
  bool clientSent(Pair& pair, QByteArray& bytes, Clock::time_point now) {
    std::lock_guard lock(mutex);
    if (pair.serverSpokeLast && !isTerminate(bytes)) {
      pair.serverSpokeLast = false;
      ++(pair.setUp ? counts.roundTrips : counts.setupRoundTrips);
      if (trace) std::fprintf(stderr, "[relay %d] flight:", pair.client);
    }
    if (trace) {
      // What the flight carries that a person can read: its statements.
      QByteArray text = bytes;
      for (char& c : text)
        if (c < 32 || c > 126) c = ' ';
      std::fprintf(stderr, " %s\n", text.simplified().constData());
    }
    if (!pair.setUp && bytes.size() >= 8 && bigEndian32(bytes.constData()) == 8) {
      const std::uint32_t code = bigEndian32(bytes.constData() + 4);
      if (code == SslRequestCode || code == GssRequestCode) pair.replies.expectOneByteAnswer();
    }
    if (!armedText.isEmpty()) {
      const QByteArray seen = pair.clientTail + bytes;
      if (seen.contains(armedText) && armedHolds) {
        armedText.clear();
        if (armedPoint == CutPoint::BeforeAnswer)
          pair.holdAtAnswer = true;
        else
          silenceAll();
      } else if (seen.contains(armedText)) {
        if (armedPoint != CutPoint::BeforeAnswer) {
          armedText.clear();
          armedFell = true;
          (armedPoint == CutPoint::BeforeServer ? cutNow : strandNow) = true;
          return false;
        }
        pair.cutAtAnswer = true;
        armedText.clear();
      }
      pair.clientTail = seen.right(armedText.size());
    }
    pair.toServer.push_back({now + oneWay, bytes});
    return true;
  }

  bool serverSent(Pair& pair, const QByteArray& bytes, Clock::time_point now) {
    std::lock_guard lock(mutex);
    if (pair.cutAtAnswer) {
      armedFell = true;
      cutNow = true;
      return false;
    }
    if (pair.holdAtAnswer) {
      pair.holdAtAnswer = false;
      silenceAll();
    }
    pair.serverSpokeLast = true;
    pair.replies.feed(bytes.constData(), bytes.size(), [&](char type, const QByteArray& body) {
      switch (type) {
        case 'C':
          ++counts.statements;
          if (body.startsWith("BEGIN")) ++counts.transactions;
          break;
        case 'E':
          ++(pair.setUp ? counts.statements : counts.refused);
          break;
        case 'I': ++counts.statements; break;
        case 'Z': pair.setUp = true; break;
        default: break;
      }
    });
    // Over TLS the messages are sealed: the first flight after the encryption's own counts as work.
    if (!pair.replies.readable()) pair.setUp = true;
    pair.toClient.push_back({now + oneWay, bytes});
    return true;
  }

  // Reads what a side sent; false when it closed.
  static bool readFrom(int fd, QByteArray& bytes) {
    bytes.resize(ReadSize);
    const ssize_t got = ::recv(fd, bytes.data(), ReadSize, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
      bytes.clear();
      return true;
    }
    if (got <= 0) return false;
    bytes.resize(got);
    return true;
  }

  // Writes what is due; false when the side is gone.
  static bool writeDue(int fd, std::deque<Chunk>& queue, Clock::time_point now) {
    while (!queue.empty() && queue.front().due <= now) {
      QByteArray& bytes = queue.front().bytes;
      const ssize_t sent = ::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0) return errno == EAGAIN || errno == EINTR;
      if (sent < bytes.size()) {
        bytes.remove(0, sent);
        return true;
      }
      queue.pop_front();
    }
    return true;
  }

  void run() {
    std::vector<pollfd> fds;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        if (cutNow) cutAll();
        if (admission != Admission::HoldSilently) releaseHeld();
        if (strandNow) strandAll();
        for (Pair& pair : pairs) {
          if (silenceNow) pair.silent = true;
          if (releaseNow) pair.silent = false;
        }
        cutNow = strandNow = silenceNow = releaseNow = false;
        cutsDone = cutsAsked;
      }
      cutsChanged.notify_all();
      const Clock::time_point now = Clock::now();
      Clock::time_point next = Clock::time_point::max();
      fds.clear();
      fds.push_back({wake, POLLIN, 0});
      fds.push_back({listener, POLLIN, 0});
      for (Pair& pair : pairs) {
        const auto interest = [&](bool gone, const std::deque<Chunk>& outgoing) {
          short events = gone ? 0 : POLLIN;
          if (!outgoing.empty() && !pair.silent) {
            if (outgoing.front().due <= now) events |= POLLOUT;
            else next = std::min(next, outgoing.front().due);
          }
          return events;
        };
        fds.push_back({pair.client, interest(pair.clientGone, pair.toClient), 0});
        fds.push_back({pair.server, interest(pair.serverGone, pair.toServer), 0});
      }
      int timeout = -1;
      bool settling = false;
      {
        std::lock_guard lock(mutex);
        settling = settleAsked;
      }
      if (settling) timeout = 1;
      if (next != Clock::time_point::max()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        timeout = static_cast<int>(std::max<long long>(wait, 0));
      }
      const int ready = ::poll(fds.data(), fds.size(), timeout);
      if (ready < 0 && errno != EINTR) break;
      if (settling && ready == 0 && quiet()) {
        {
          std::lock_guard lock(mutex);
          settleAsked = false;
        }
        cutsChanged.notify_all();
      }
      if (fds[0].revents & POLLIN) {
        std::uint64_t drained = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake, &drained, sizeof drained);
      }
      if (fds[1].revents & POLLIN) accept();
      serve(fds);
    }
    cutAll();
    releaseHeld();
  }

  void serve(const std::vector<pollfd>& fds) {
    size_t at = 2;
    QByteArray bytes;
    for (auto it = pairs.begin(); it != pairs.end() && at + 1 < fds.size(); at += 2) {
      Pair& pair = *it;
      const Clock::time_point now = Clock::now();
      if (!pair.clientGone && (fds[at].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (!readFrom(pair.client, bytes)) {
          pair.clientGone = true;
          pair.toClient.clear();
        } else if (!bytes.isEmpty() && !clientSent(pair, bytes, now)) {
          return;  // an armed cut fell
        }
      }
      if (!pair.serverGone && (fds[at + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (!readFrom(pair.server, bytes)) {
          pair.serverGone = true;
          pair.toServer.clear();
        } else if (!bytes.isEmpty() && !pair.stranded && !serverSent(pair, bytes, now)) {
          return;  // an armed cut fell
        }
      }
      const bool alive = pair.silent || ((pair.serverGone || writeDue(pair.server, pair.toServer, now)) &&
                                         (pair.clientGone || writeDue(pair.client, pair.toClient, now)));
      // A side that closed ends the pair once what it sent has gone on.
      const bool ended = !pair.silent && ((pair.clientGone && !pair.stranded && pair.toServer.empty()) ||
                                          (pair.serverGone && pair.toClient.empty()));
      if (!alive || ended) {
        closePair(pair);
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
  }
};

LinkRelay::LinkRelay(const QString& serverConnectionString) : d(std::make_unique<Impl>()) {
  d->target = targetOf(serverConnectionString);
  d->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (d->listener < 0 || ::bind(d->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(d->listener, 64) != 0 ||
      getsockname(d->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (d->listener >= 0) ::close(d->listener);
    throw std::runtime_error("the link relay cannot listen on 127.0.0.1");
  }
  d->port = ntohs(address.sin_port);
  d->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  d->thread = std::thread([this] { d->run(); });
}

LinkRelay::~LinkRelay() {
  {
    std::lock_guard lock(d->mutex);
    d->stopping = true;
  }
  d->poke();
  d->thread.join();
  ::close(d->listener);
  ::close(d->wake);
}

int LinkRelay::port() const { return d->port; }

QString LinkRelay::route(const QString& connectionString) const {
  db::ConnectionString routed = db::ConnectionString::parse(connectionString);
  routed.values.remove(QStringLiteral("hostaddr"));
  routed.values.insert(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  routed.values.insert(QStringLiteral("port"), QString::number(d->port));
  return routed.toString();
}

void LinkRelay::setRoundTripDelay(int milliseconds) {
  std::lock_guard lock(d->mutex);
  d->oneWay = std::chrono::microseconds(std::max(milliseconds, 0) * 500);
}

LinkRelay::Counts LinkRelay::counts() const {
  std::lock_guard lock(d->mutex);
  return d->counts;
}

void LinkRelay::resetCounts() {
  std::lock_guard lock(d->mutex);
  d->counts = {};
}

void LinkRelay::settle() {
  std::unique_lock lock(d->mutex);
  d->settleAsked = true;
  d->poke();
  d->cutsChanged.wait(lock, [&] { return !d->settleAsked; });
}

void LinkRelay::admit(Admission admission) {
  std::lock_guard lock(d->mutex);
  d->admission = admission;
  d->poke();
}

void LinkRelay::cut() {
  std::unique_lock lock(d->mutex);
  d->admission = Admission::AcceptThenClose;
  d->cutNow = true;
  const int asked = ++d->cutsAsked;
  d->poke();
  d->cutsChanged.wait(lock, [&] { return d->cutsDone >= asked; });
}

void LinkRelay::restore() { admit(Admission::Forward); }

void LinkRelay::cutAtClientFlight(const QByteArray& text, CutPoint point) {
  std::lock_guard lock(d->mutex);
  d->armedHolds = false;
  d->armedText = text;
  d->armedPoint = point;
  d->armedFell = false;
}

void LinkRelay::holdOpenConnections() {
  std::unique_lock lock(d->mutex);
  d->silenceNow = true;
  const int asked = ++d->cutsAsked;  // waited for as a cut is
  d->poke();
  d->cutsChanged.wait(lock, [&] { return d->cutsDone >= asked; });
}

void LinkRelay::holdAtClientFlight(const QByteArray& text, CutPoint point) {
  cutAtClientFlight(text, point);
  std::lock_guard lock(d->mutex);
  d->armedHolds = true;
}

void LinkRelay::release() {
  std::lock_guard lock(d->mutex);
  d->releaseNow = true;
  d->poke();
}

bool LinkRelay::armedCutFell() const {
  std::lock_guard lock(d->mutex);
  return d->armedFell;
}

}  // namespace testsupport
