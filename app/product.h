#pragma once
// The product's name and version as the program shows them.
#include <QString>

namespace product {

QString name();     // "ZavCol"
QString version();  // "2.79"

}  // namespace product
