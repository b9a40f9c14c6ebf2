#pragma once
// Notices that must not stop the typing (text cut to fit its box): they show on the main
// window's status line, where nothing takes the keys, never in a box that would take the next
// ones.
#include <functional>
#include <QString>

namespace basekit {

using NoticeLine = std::function<void(const QString& text)>;

// Where notices go (the main window's status line); returns the one set before. Without one a
// notice goes nowhere.
NoticeLine setNoticeLine(NoticeLine line);
void showNotice(const QString& text);

}  // namespace basekit
