#pragma once
// A temporary program folder: ZAVCOL_HOME points at it for the test's lifetime.
#include <QByteArray>
#include <QTemporaryDir>

class TempHome {
public:
  TempHome() : previous_(qgetenv("ZAVCOL_HOME")), hadPrevious_(qEnvironmentVariableIsSet("ZAVCOL_HOME")) {
    qputenv("ZAVCOL_HOME", dir_.path().toUtf8());
  }
  ~TempHome() {
    if (hadPrevious_)
      qputenv("ZAVCOL_HOME", previous_);
    else
      qunsetenv("ZAVCOL_HOME");
  }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadPrevious_;
};
