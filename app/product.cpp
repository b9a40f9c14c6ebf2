#include "product.h"

namespace product {

QString name() { return QStringLiteral("ZavCol"); }

}  // namespace product
