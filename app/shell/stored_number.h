#pragma once
// After a save that numbered a new record itself: when another desk took the number the screen
// showed, the record went under another one, and the user is told which.
#include <QString>

// "Saved as Vch No 3.."; nothing when the screen showed no number or the one stored.
void tellStoredNumber(const QString& caption, const QString& shown, const QString& stored);
