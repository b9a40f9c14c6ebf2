#pragma once
// The progress of a backup or restore tool, shown on a screen's label under its own heading.
#include <QString>
#include "clsDbServer.h"

class QLabel;

namespace backupset {

// Each line the tool reports replaces the line under the heading; a label already gone is
// left alone.
clsDbServer::ProgressSink progressOnLabel(QLabel* label, const QString& heading);

}  // namespace backupset
