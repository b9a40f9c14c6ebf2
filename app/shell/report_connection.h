#pragma once
// The one place report and list screens take the connection they read through. With reports
// from the standby chosen it prefers the office server's standby (the primary when none
// answers); saves, and every read a save depends on (numbers, versions, balances checked
// before storing), keep gCnnStr and so the primary.
#include <QString>

QString reportCnnStr();
