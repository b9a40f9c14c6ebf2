/*
 * Carries a failure's fields to whoever catches it and turns the SQLSTATE into a number, where
 * only P0001 counts as a refusal.
 */
#include "DbError.h"

namespace db {

DbError::DbError(const QString& message, const QString& sqlState, const QString& detail,
                 const QString& constraintName)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      detail_(detail),
      constraintName_(constraintName) {}

int DbError::number() const {
  return sqlState_ == QLatin1String("P0001") ? RefusalNumber : OtherNumber;
}

}  // namespace db
