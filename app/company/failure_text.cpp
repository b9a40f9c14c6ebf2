/*
 * Picks the text by the exception's runtime type; what() serves only when neither cast matches,
 * and is read as UTF-8.
 */
#include "failure_text.h"

#include "DbError.h"
#include "basekit_error.h"

namespace backupset {

QString failureText(const std::exception& e) {
  if (const auto* error = dynamic_cast<const basekit::Error*>(&e)) return error->text();
  if (const auto* error = dynamic_cast<const db::DbError*>(&e)) return error->message();
  return QString::fromUtf8(e.what());
}

}  // namespace backupset
