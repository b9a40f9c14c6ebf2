#pragma once
// The USB collection device, reached as a mass-storage drive mounted as a folder (the device
// folder). A device that is not a drive would get another Fieldpad with these same members.
//
// The device folder:
//   STATUS.DAT         written by the device: ASCII KEY=VALUE lines, CR LF: DEVICE=<id>,
//                      STATE=READY or STATE=BUSY. Its presence marks the device folder.
//   OUT/<ddmmyyyy>.TXT day transaction files, appended by the device through the day.
//   OUT/<name>.taken   a day file being pulled (see Transfer "Upload").
//   IN/Agent.mst, IN/master.mst   the files of the last push, written here.
//   COMMAND.DAT        a command for the device ("SHUTDOWN"), acted on when it next starts.
//
// Finding the device: ZAVCOL_FIELDPAD names the device folder when set. Otherwise the
// first-level folders of /media/<user>, /run/media/<user>, /media and /mnt that hold STATUS.DAT
// are candidates; exactly one is the device, none or several mean not connected, so two devices
// plugged in at once never receive one push by chance.
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

namespace fieldpad {

class Fieldpad {
public:
  const QString& DataPath() const { return dataPath_; }
  void setDataPath(const QString& path) { dataPath_ = path; }

  // The device folder is found, writable and holds STATUS.DAT. Remembers it for the other
  // operations until Disconnect.
  bool IsConnected();

  // "Check": copies STATUS.DAT's lines into the work folder, CR LF ended, with its own
  // PENDING=<n> line in place of any the device wrote (n: day files still on the device); reply
  // gets the STATE value. True when the copy is written.
  // "Upload": pulls every day file into the work folder exactly once; True when all came.
  // "Download": copies each *.mst of the work folder to IN/; True when every one arrived.
  // Any other command answers False.
  bool Transfer(const QString& command, const QString& path, QString* reply = nullptr);

  // True, which stops a push, when the status copy is missing or unreadable, its STATE is not
  // READY or its PENDING is not 0.
  bool CheckFile(const QString& path);

  // Writes the text and CR LF to COMMAND.DAT.
  bool SendCommand(const QString& text);

  // Flushes the device's file system and forgets the folder until the next IsConnected.
  // Never unmounts.
  void Disconnect();

  // The device folder found by the last IsConnected, "" when none.
  const QString& deviceFolder() const { return device_; }

  // Test hooks: the mount roots searched (null: the system's), and a call made inside a pull
  // after a day file was renamed on the device and before it is merged.
  static void setMountRootsForTesting(std::optional<QStringList> roots);
  static void setPullInterruptionForTesting(std::function<void()> call);

private:
  bool check(const QString& workFolder, QString* reply);
  bool download(const QString& workFolder);

  QString dataPath_;
  QString device_;
};

}  // namespace fieldpad
