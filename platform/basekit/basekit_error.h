#pragma once
// Failures of this library's own members that "raise": the text is the one shown to users.
#include <stdexcept>
#include <QString>

namespace basekit {

class Error : public std::runtime_error {
public:
  explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

private:
  QString text_;
};

}  // namespace basekit
