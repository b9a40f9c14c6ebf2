/*
 * Judges a group's code or name by its match key, asking the database only when that key is
 * neither empty nor the one already accepted.
 */
#include "group_entry_check.h"
#include "clsGroupMaster.h"
#include "clsUtility.h"

QString groupKeyRefusal(const QString& cnn, const QString& text, const QString& acceptedKey, bool mayBeEmpty) {
  const QString key = clsUtility::KeyText(text);
  if (key.isEmpty()) return mayBeEmpty ? QString() : QStringLiteral("Empty Not Allowed..");
  if (key == acceptedKey) return {};
  clsGroupMaster group;
  if (!group.IsDuplicate(cnn, key)) return {};
  // An error text means the test itself failed, so it is shown in place of the duplicate message.
  return group.SQLError().isEmpty() ? QStringLiteral("Name Already Exists..") : group.SQLError();
}
