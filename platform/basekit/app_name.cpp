/*
 * Keeps one process-wide name in a function-local static, built on first use, so even static
 * initialisers can call it.
 */
#include "app_name.h"

namespace basekit {
namespace {
QString& storedName() {
  static QString name = QStringLiteral("ZavCol");
  return name;
}
}  // namespace

QString appName() { return storedName(); }

void setAppName(const QString& name) { storedName() = name; }

}  // namespace basekit
