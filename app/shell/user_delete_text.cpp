/*
 * Tries the reasons in order: database text, then user numbers up to 2, then a general refusal.
 */
#include "user_delete_text.h"

QString userDeleteRefusal(int userSno, const QString& errorText) {
  if (!errorText.isEmpty()) return errorText;
  if (userSno <= 2) return QStringLiteral("Built-in User, cannot be Deleted..");
  return QStringLiteral("Not Deleted..");
}
