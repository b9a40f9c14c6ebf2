/*
 * Counts page objects by searching the raw PDF text, skipping /Pages nodes; returns -1 when the
 * file can't be opened.
 */
#include "print_test_helpers.h"

#include <QFile>
#include <QRegularExpression>

namespace printtest {

int pdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString content = QString::fromLatin1(file.readAll());
  return static_cast<int>(content.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

}  // namespace printtest
