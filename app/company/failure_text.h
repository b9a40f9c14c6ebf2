#pragma once
// The text to show for a failure of the backup and restore runs.
#include <exception>
#include <QString>

namespace backupset {

// The user-facing text of a Basekit or database failure, else what() of the exception.
QString failureText(const std::exception& e);

}  // namespace backupset
