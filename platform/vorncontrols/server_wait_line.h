#pragma once
// What a wait on the server shows at the window (the hold the program gives the database layer,
// save_wait.h): the busy pointer, the keys kept and clicks dropped (InputHold), and after a
// moment a line at the foot of the active window saying what is awaited and for how long:
// "Waiting for the Server books.office.lan.. 12 s  Esc stops waiting". Esc goes to the wait.
#include <functional>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include "input_hold.h"

class QLabel;

namespace vorn {

class ServerWaitLine {
public:
  static constexpr int ShowAfterMilliseconds = 300;

  // `server` as the user knows it (empty: this computer's); without `onEscape` nothing stops it.
  ServerWaitLine(const QString& server, std::function<void()> onEscape);
  ~ServerWaitLine();
  ServerWaitLine(const ServerWaitLine&) = delete;
  ServerWaitLine& operator=(const ServerWaitLine&) = delete;

  static QString text(const QString& server, qint64 seconds, bool stoppable);

private:
  void tick();

  InputHold hold_;
  QString server_;
  bool stoppable_;
  QElapsedTimer started_;
  QTimer ticker_;
  QPointer<QLabel> line_;
};

}  // namespace vorn
