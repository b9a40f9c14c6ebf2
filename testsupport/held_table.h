#pragma once
// A load made to wait on the server: another session holds a table the load reads, until the
// test lets go (the server ends that session after 20 s if the test never does). And the bar a
// waiting load shows beside its Cancel button.
#include <functional>
#include <QString>
#include <QTimer>
#include "Connection.h"

class QWidget;

namespace testsupport {

class TableHeld {
public:
  TableHeld(const QString& cnn, const QString& table);
  ~TableHeld() { release(); }
  TableHeld(const TableHeld&) = delete;
  TableHeld& operator=(const TableHeld&) = delete;
  void release();

private:
  db::Connection holder_;
};

// The bar of the screen's load, while it shows; null otherwise.
QWidget* loadProgressStrip(const QWidget& screen);

// Acts once, as soon as the screen's load shows its bar (a person pressing Esc at the bar).
class OnceLoading {
public:
  OnceLoading(const QWidget& screen, std::function<void()> act);

private:
  QTimer ticker_;
};

}  // namespace testsupport
