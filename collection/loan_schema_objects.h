#pragma once
// The views, functions, procedures and trigger of the loan part, in the order they are sent.
#include <QStringList>

namespace collection {

enum class ObjectKind { View, Function, Procedure, Trigger };

// Resource paths under :/collection/sql/, one text per object (its drop, then its create).
QStringList objectTexts(ObjectKind kind);

}  // namespace collection
