#pragma once
// The two checks of the login dialog, on the shared user globals. Every refused login is
// written to the error log with the name tried, the time and this desk's host name.
#include <QString>

// Looks the typed name up (every time it changed, or while no user is held) and keeps the
// user found in gCurUser and gUserSno. Empty message: passed.
QString checkLoginName(const QString& typed, const QString& lastAccepted);

// Whether the typed password lets gCurUser (looked up by the typed name) in: empty when it does,
// else the message. Admin (2) uses the company password; Vorn (1) and ordinary users their own,
// and an empty stored password lets nobody in. Wrong passwords slow further tries of that user
// of the open company down, at every desk (login_throttle.h).
QString checkLoginPassword(const QString& typedName, const QString& typed);
