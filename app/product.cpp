/*
 * Fixed texts; the name also keys the stored printer setting.
 */
#include "product.h"

namespace product {

QString name() { return QStringLiteral("ZavCol"); }
QString version() { return QStringLiteral("2.79"); }

}  // namespace product
