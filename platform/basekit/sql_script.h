#pragma once
#include <QStringList>

namespace basekit {

// Splits SQL text into its statements at semicolons outside quotes, dollar quotes and
// comments. Blank statements are dropped.
QStringList splitStatements(const QString& sql);

}  // namespace basekit
