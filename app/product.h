#pragma once
// The product's name as the program shows it (its versions: company/company_versions.h).
#include <QString>

namespace product {

QString name();     // "ZavCol"

}  // namespace product
