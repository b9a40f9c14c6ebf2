/*
 * Judges the code, name and ledger boxes of a branch from their text and tag, and leaves showing
 * the refusal to the caller.
 */
#include "branch_entry_check.h"
#include "clsBranch.h"
#include "clsUtility.h"

QString branchKeyRefusal(const QString& cnn, const QString& text, const QString& acceptedKey) {
  const QString key = clsUtility::KeyText(text);
  if (key.isEmpty()) return QStringLiteral("Empty Not Allowed..");
  // The loaded branch would otherwise be found as a duplicate of itself.
  if (key == acceptedKey) return {};
  clsBranch branch;
  bool found = false;
  branch.LoadByName(cnn, key, found);
  return found ? branch.ErrorText() : QString();
}

QString branchLedgerRefusal(const QString& text, const QString& tag) {
  // toInt gives 0 for an empty or non-numeric tag, so typed text without a chosen ledger is
  // refused.
  if (clsUtility::KeyText(text).isEmpty() || tag.toInt() == 0) return QStringLiteral("Invalid ledger detail..");
  return {};
}
