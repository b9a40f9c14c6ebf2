/*
 * Turns a label into a progress sink that holds it weakly, so the sink may outlive the label.
 */
#include "backup_progress.h"

#include <QLabel>
#include <QPointer>

namespace backupset {

clsDbServer::ProgressSink progressOnLabel(QLabel* label, const QString& heading) {
  label->setText(heading);
  return [label = QPointer<QLabel>(label), heading](const QString& line) {
    if (label) label->setText(heading + QLatin1Char('\n') + line);
  };
}

}  // namespace backupset
