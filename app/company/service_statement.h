#pragma once
// Runs SQL typed into the service window on the open company's database.
#include <QString>

namespace service {

struct Outcome {
  bool ok = false;
  QString error;  // the server's text when refused
};

// Runs the text, all its statements in one transaction, on a connection of its own made with
// the company's connection string and closed afterwards: settings the text changes (a role,
// a search path) never reach the program's other connections, and it runs with no more rights
// than that string gives. Never throws.
Outcome runStatements(const QString& cnn, const QString& text);

}  // namespace service
