#pragma once
// What the user register shows when a user cannot be deleted.
#include <QString>

// The database's own reason when it gave one; the built-in users are kept without one.
QString userDeleteRefusal(int userSno, const QString& errorText);
