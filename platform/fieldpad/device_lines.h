#pragma once
// Lines of the device's text files: CR LF or a lone CR ends a line; a lone LF stays inside it.
// A last line without an ending counts; nothing after the last ending is no line.
#include <QByteArrayView>
#include <QList>

namespace fieldpad {

QList<QByteArrayView> deviceLines(QByteArrayView bytes);

}  // namespace fieldpad
