#pragma once
// Template databases for ScratchDatabase: built once per server and test binary, then cloned.
#include <QString>
#include "TestDatabase.h"

namespace testsupport {

// The name of a ready template for `key`, building it first when this binary has none yet.
QString readyTemplate(const QString& key, const ScratchDatabase::TemplateBuild& build);

}  // namespace testsupport
