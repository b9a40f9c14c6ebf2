#pragma once
// The two checks of the login dialog, on the shared user globals.
#include <QString>

// Looks the typed name up (every time it changed, or while no user is held) and keeps the
// user found in gCurUser and gUserSno. Empty message: passed.
QString checkLoginName(const QString& typed, const QString& lastAccepted);

// Whether the typed password lets gCurUser in. Admin (2) uses the company password; Vorn (1)
// and ordinary users their own, and an empty stored password never lets Vorn in.
bool checkLoginPassword(const QString& typed);
