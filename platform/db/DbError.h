#pragma once
// One error type for every server or connection failure.
#include <stdexcept>
#include <QString>

namespace db {

class DbError : public std::runtime_error {
public:
  // Number reported for a refusal raised by our own procedures (SQLSTATE P0001).
  static constexpr int RefusalNumber = 50000;
  // Number reported for any other server error or a failed connection.
  static constexpr int OtherNumber = -1;

  DbError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
          const QString& constraintName = {});

  const QString& message() const { return message_; }  // primary message, no "ERROR:" or context
  const QString& sqlState() const { return sqlState_; }
  const QString& detail() const { return detail_; }
  const QString& constraintName() const { return constraintName_; }  // of a violated key or check
  int number() const;

private:
  QString message_;
  QString sqlState_;
  QString detail_;
  QString constraintName_;
};

}  // namespace db
