#pragma once
// Turns every menu command into the screen that serves it. A command arrives as its menu key
// cut at the underscores into up to three parts.
#include <functional>
#include <map>
#include <QString>

void MenuClick(const QString& part1, QString& part2, QString& part3);

// The command rows by menu key (parts joined by "_"); a key without a row does nothing.
const std::map<QString, std::function<void()>>& commandRows();
