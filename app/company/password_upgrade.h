#pragma once
// Earlier versions stored user and company passwords in clsUtility::EncodePassword's shifted
// form, which reads back: every such password of a table becomes a one-way hash at once.
#include <QString>

namespace company {

// Rows already hashed, and empty passwords, stay as they are. Runs inside the caller's scope.
void hashOldPasswords(const QString& cnn, const QString& table, const QString& keyColumn,
                      const QString& passwordColumn);

}  // namespace company
