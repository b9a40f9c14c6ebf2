#pragma once
// A fingerprint reader for tests: one of the reader library's own virtual drivers, listening
// on a socket in a scratch folder for the commands that stand for touches ("SCAN <id>",
// "RETRY <n>", "ERROR <n>", "INSERT <id>", "SET_ENROLL_STAGES <n>").
//
// The environment it sets is read when a dialog creates its reader, so make the simulator
// before the call; it clears the environment when it goes.
#include <QString>
#include <QTemporaryDir>

namespace thumbcap::simulator {

class VirtualReader {
public:
  enum class Kind {
    Storage,  // keeps prints and identifies: virtual_device_storage
    Plain,    // verifies one print, cannot identify: virtual_device
    None,     // the driver list names the virtual driver, but no device is there
  };

  explicit VirtualReader(Kind kind = Kind::Storage);
  ~VirtualReader();
  VirtualReader(const VirtualReader&) = delete;
  VirtualReader& operator=(const VirtualReader&) = delete;

  // Waits (bounded) for the device to be opened and listening.
  bool waitForSocket(int timeoutMs = 5000) const;
  // Sends one command on a connection of its own while the event loop keeps turning (the
  // device reads on the window thread); false when the device did not take it in time.
  bool send(const QString& command, int timeoutMs = 5000) const;
  QString socketPath() const;

private:
  QTemporaryDir folder_;
};

}  // namespace thumbcap::simulator
