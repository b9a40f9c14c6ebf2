#pragma once
// A TCP port nobody listens on now: the system's choice for a socket bound to port 0 on the
// loopback address. Throws std::runtime_error when there is none.
namespace testsupport {

int freeTcpPort();

}  // namespace testsupport
