#pragma once
// A failure raised to the caller: its text names the path, the file and line, or the record.
#include <stdexcept>
#include <QString>

namespace agentsync {

class AgentsyncError : public std::runtime_error {
public:
  explicit AgentsyncError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace agentsync
