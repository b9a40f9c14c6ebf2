#pragma once
#include <QString>

namespace basekit {

// The product name under which server settings are kept; also the default message title.
QString appName();        // "ZavCol" until set
void setAppName(const QString& name);

}  // namespace basekit
