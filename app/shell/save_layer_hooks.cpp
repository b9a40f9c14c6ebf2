/*
 * Gives the database layer three callbacks: one that puts up a wait line, one that serves events
 * during the wait, and one that logs failures.
 */
#include "save_layer_hooks.h"

#include <QApplication>
#include <QThread>
#include "save_failure.h"
#include "helpers.h"
#include "input_hold.h"
#include "save_wait.h"
#include "server_wait_line.h"

void installSaveLayerHooks() {
  db::installSaveWaitService(
      {[](const QString& server, std::function<void()> onEscape) -> std::shared_ptr<void> {
         // Only the window thread has a window to hold.
         if (QThread::currentThread() != qApp->thread()) return std::make_shared<int>(0);
         // The wait line lives as long as the returned pointer is held.
         return std::make_shared<vorn::ServerWaitLine>(server, std::move(onEscape));
       },
       [] {
         if (QThread::currentThread() == qApp->thread()) vorn::InputHold::serveEvents();
       }});
  db::setFailureLog([](const QString& text) { appendErrorLine(text, QStringLiteral("Server"), QStringLiteral("Connection")); });
}
