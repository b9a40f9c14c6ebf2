#pragma once
// The checks of the group entry boxes. Each answers the refusal to show, "" when the box passes.
#include <QString>

// The code box (mayBeEmpty) or the name box: a changed match key must not be any group's code or
// name key; a test that could not run refuses too. An empty name key is refused, an empty code
// never.
QString groupKeyRefusal(const QString& cnn, const QString& text, const QString& acceptedKey, bool mayBeEmpty);
