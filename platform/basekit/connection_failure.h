#pragma once
// What a refused or failed connection to a server means, in plain words for the person at
// the desk. libpq's own text (in English) is what is read; it belongs in the error log.
#include <QString>
#include "server_settings.h"

namespace basekit {

QString plainConnectionFailure(const QString& libpqText, const ServerSettings& settings);

}  // namespace basekit
