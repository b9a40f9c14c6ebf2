#include "product.h"

namespace product {

QString name() { return QStringLiteral("ZavCol"); }
QString version() { return QStringLiteral("2.73"); }

}  // namespace product
