#pragma once
// The link between a branch desk and the office server, made on one machine: a TCP port on
// 127.0.0.1 forwards to the server (its TCP port or its Unix socket), each chunk held a set time
// in each direction. It counts what crosses it and can cut every connection and restore them.
//
// A round trip is a client flight after a server flight on one connection: what the client sends
// before it hears anything back is one flight. Flights before the server's first ReadyForQuery are
// the connection's set-up (encryption request, start-up, password exchange) and counted apart.
// Statements are the server's completion and error messages, transactions its BEGINs; over TLS
// the relay sees no messages, so only flights and connections are counted. With the environment's
// ZAVCOL_RELAY_TRACE set, each client flight's text is written to the error stream.
#include <cstdint>
#include <memory>
#include <QByteArray>
#include <QString>

namespace testsupport {

class LinkRelay {
public:
  // Forwards to the server the connection string names (host a socket folder or a host name,
  // port). Throws std::runtime_error when it cannot listen.
  explicit LinkRelay(const QString& serverConnectionString);
  ~LinkRelay();
  LinkRelay(const LinkRelay&) = delete;
  LinkRelay& operator=(const LinkRelay&) = delete;

  int port() const;
  // The connection string with its host and port replaced by this relay's.
  QString route(const QString& connectionString) const;

  // The time a round trip gains: each chunk is held half of it on its way in each direction.
  void setRoundTripDelay(int milliseconds);

  struct Counts {
    int connections = 0;
    int refused = 0;  // connections the server refused in their set-up (a database that does not exist)
    int turnedAway = 0;  // connections closed as they came, or held unanswered, instead of forwarded
    int setupRoundTrips = 0;
    int roundTrips = 0;  // besides the set-up
    int statements = 0;
    int transactions = 0;
  };
  Counts counts() const;
  void resetCounts();
  // Waits until the relay has taken in everything the desks sent and every flight has had its
  // answer delivered (a flight sent without waiting for its answer included), so that the counts
  // hold all of a piece of work.
  void settle();

  // How new connections are taken: forwarded to the server; accepted and closed at once, as a
  // forwarder (tunnel, port forward, VPN gateway) does whose far end is gone; or accepted and
  // left unanswered, the desk's side open, as one whose far end went silent (the desk waits out
  // its connect timeout). Connections already forwarded go on as before.
  enum class Admission { Forward, AcceptThenClose, HoldSilently };
  void admit(Admission admission);
  // Ends every connection and accepts then closes new ones until restore(), which forwards again.
  void cut();
  void restore();

  // Where an armed cut falls when a client flight carrying the text arrives: before the server
  // sees the flight, or once the server has answered it, before the answer reaches the client.
  // ServerUnaware is BeforeServer as a line that drops without the server noticing: the desks'
  // sides end, the server's stay open (its sessions wait for what never comes).
  enum class CutPoint { BeforeServer, BeforeAnswer, ServerUnaware };
  // Arms one cut of every connection at the next client flight that carries `text`; new
  // connections are taken as before (the link came back at once).
  void cutAtClientFlight(const QByteArray& text, CutPoint point);
  // Whether the armed cut (or hold) has fallen.
  bool armedCutFell() const;

  // Every connection open now goes silent, as a forwarder whose far end stalls: what either side
  // sends is taken (TCP stays alive, nothing is reset) and held, nothing forwarded. New
  // connections are taken as admit() says. release() sends on what was held, in order.
  void holdOpenConnections();
  // Arms the same hold of every open connection at the next client flight that carries `text`:
  // before the server sees the flight (BeforeServer, ServerUnaware), or once the server has
  // answered it, the answer held (BeforeAnswer).
  void holdAtClientFlight(const QByteArray& text, CutPoint point);
  void release();

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace testsupport
