#pragma once
// After a save that numbered a new record itself: when another desk took the number the screen
// showed, the record went under another one, and the user is told which. After a save whose
// link dropped as its COMMIT's answer came back, found stored by asking the server, the user is
// told it was stored, with its number (empty: it could not be read).
#include <QString>

// "Saved as Vch No 3.."; nothing when the screen showed no number or the one stored.
void tellStoredNumber(const QString& caption, const QString& shown, const QString& stored);
