/*
 * Checks a party's ID, name and photo file name, answering with an empty string for acceptance or
 * the refusal text. ID and name are compared as clsUtility::KeyText keys, and a key accepted
 * before skips the database look-up.
 */
#include "party_entry_check.h"
#include "clsLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"

namespace {
constexpr int LongestPhotoId = 16;  // with ".bmp", the 20 characters of the photo field
}

QString partyIdRefusal(const QString& cnn, const QString& text, const QString& acceptedKey,
                       const QString& loadedMID, int branchSno) {
  const QString key = clsUtility::KeyText(text);
  // Matching loadedMID keeps a party from being refused as a duplicate of its own ID.
  if (key.isEmpty() || key == acceptedKey || key == loadedMID) return {};
  clsPartyMaster party;
  if (!party.IsDuplicatePartyID(cnn, key, branchSno)) return {};
  return party.SQLError();
}

QString partyNameRefusal(const QString& cnn, const QString& text, const QString& acceptedKey) {
  const QString key = clsUtility::KeyText(text);
  // Tested before acceptedKey, so an empty accepted key cannot let an empty name through.
  if (key.isEmpty()) return QStringLiteral("Empty Ledger Name..");
  if (key == acceptedKey) return {};
  clsLedger ledger;
  bool found = false;
  ledger.LoadByName(key, cnn, found);
  return found ? ledger.ErrorText() : QString();
}

QString photoFileName(const QString& partyId) { return partyId + QStringLiteral(".bmp"); }

QString photoNameRefusal(const QString& cnn, const QString& partyId, int partySno) {
  const QString refusal = QStringLiteral("Invalid File Name..");
  // The ID becomes a file name, so separators and dot names are refused. Sixteen characters pass,
  // giving 20 with the extension; seventeen are refused without a look-up.
  if (partyId.contains(u'/') || partyId.contains(u'\\') || partyId == QStringLiteral(".") ||
      partyId == QStringLiteral("..") || partyId.size() > LongestPhotoId)
    return refusal;
  clsPartyMaster party;
  return party.ImageFileOwner(cnn, photoFileName(partyId), partySno) == 0 ? QString() : refusal;
}
