/*
 * Picks the text by the exception's runtime type: the database and Basekit errors' own message,
 * otherwise what() read as UTF-8.
 */
#include "build_failure.h"

#include "DbError.h"
#include "basekit_error.h"

namespace company {

QString failureText(const std::exception& error) {
  if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) return dbError->message();
  if (const auto* kitError = dynamic_cast<const basekit::Error*>(&error)) return kitError->text();
  return QString::fromUtf8(error.what());
}

}  // namespace company
