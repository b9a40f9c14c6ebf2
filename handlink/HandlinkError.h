#pragma once
// A failure of the machine link raised to the caller, or met while handling a frame.
#include <stdexcept>
#include <QString>

namespace handlink {

class HandlinkError : public std::runtime_error {
public:
  explicit HandlinkError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace handlink
