#pragma once
// The checks of the party entry boxes and of the photo's file name. Each answers the refusal to
// show, "" when the value passes.
#include <QString>

// The party ID box: a non-empty match key that differs from the accepted one and from the
// loaded party's own mID must not be the ID of a party of the party's branch. A test that could
// not run refuses too.
QString partyIdRefusal(const QString& cnn, const QString& text, const QString& acceptedKey,
                       const QString& loadedMID, int branchSno);

// The party name box: a match key, and a changed one that no ledger of the company holds (a
// test that could not run refuses too).
QString partyNameRefusal(const QString& cnn, const QString& text, const QString& acceptedKey);

// The photo's file name made from a party ID ("<ID>.bmp"): refused with "Invalid File Name.."
// when the ID would leave the photo folder ("/", "\", "." or ".."), when the name would not fit
// the party's 20-character photo field, or when another party's record names that file (or the
// look-up could not run).
QString photoNameRefusal(const QString& cnn, const QString& partyId, int partySno);

// The photo file of a party ID.
QString photoFileName(const QString& partyId);
