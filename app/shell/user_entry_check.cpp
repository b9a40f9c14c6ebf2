/*
 * Checks one box per call and keeps no state, so a full check takes a call for each box.
 */
#include "user_entry_check.h"
#include "clsUtility.h"

QString userEntryRefusal(int box, const UserEntryBoxes& boxes) {
  switch (box) {
    case 0:
      if (clsUtility::KeyText(boxes.loginName).isEmpty()) return QStringLiteral("Empty UserName..");
      return {};
    case 1:
      // On altering, an empty password passes here, yet box 2 still needs the confirmation empty
      // too.
      if (boxes.password.isEmpty()) return boxes.altering ? QString() : QStringLiteral("Empty Password..");
      if (boxes.password.size() > MaxPasswordLength) return QStringLiteral("Too long Password..");
      return {};
    case 2:
      // Exactly as typed: a confirmation differing only in case or punctuation is wrong.
      if (boxes.retyped != boxes.password) return QStringLiteral("Incorrect Password..");
      return {};
    case 3:
      // toInt gives 0 for empty or non-numeric text, so a name without a type number is refused.
      if (clsUtility::KeyText(boxes.securityName).isEmpty() || boxes.securityTag.toInt() < 1)
        return QStringLiteral("Invalid Security Type..");
      return {};
    default:
      return {};
  }
}
