/*
 * Turns a libpq connection string into keyword and value pairs and back, and answers questions
 * about it. Parsing keeps only what the string itself names, so the lookups for database, host,
 * port and user fall back to the environment and then to a default when a value is missing or
 * empty. The search path is dug out of the server options, and ConnectionPool::acquire compares it
 * with the path in force on a scope's connection.
 */
#include "ConnectionString.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>
#include <QStringList>
#include "DbError.h"

namespace db {

namespace {

QString environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The user libpq connects as when the string names none: PGUSER, else the effective system user.
QString defaultUser() {
  QString user = environment("PGUSER");
  if (user.isEmpty()) {
    if (const passwd* entry = getpwuid(geteuid())) user = QString::fromLocal8Bit(entry->pw_name);
  }
  return user;
}

// Backslashes are doubled first; done second, that step would also double the ones put before
// quotes. it's becomes 'it\'s', and an empty value becomes '', which libpq still reads as a value.
QString quoted(const QString& value) {
  QString escaped = value;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Splits the server options string the way the server does: blanks separate words,
// a backslash keeps the next character as it is.
QStringList optionWords(const QString& options) {
  QStringList words;
  QString word;
  bool inWord = false;
  for (qsizetype i = 0; i < options.size(); ++i) {
    const QChar c = options.at(i);
    if (c.isSpace()) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      if (c == QLatin1Char('\\') && i + 1 < options.size()) ++i;
      word += options.at(i);
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &error);
  if (!options) {
    // The text is copied before PQfreemem releases it; libpq may leave no message when it runs out
    // of memory.
    const QString message = error ? QString::fromUtf8(error).trimmed()
                                  : QStringLiteral("invalid connection string");
    PQfreemem(error);
    throw DbError(message, QStringLiteral("08001"));
  }
  ConnectionString result;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    // libpq lists every keyword it knows, with a null value for those the string does not set.
    if (option->val) {
      result.values.insert(QString::fromUtf8(option->keyword), QString::fromUtf8(option->val));
    }
  }
  PQconninfoFree(options);
  return result;
}

QString ConnectionString::toString() const {
  QStringList pairs;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    pairs << it.key() + QLatin1Char('=') + quoted(it.value());
  }
  return pairs.join(QLatin1Char(' '));
}

QString ConnectionString::databaseName() const {
  QString name = value(QStringLiteral("dbname"));
  if (name.isEmpty()) name = environment("PGDATABASE");
  // As in libpq, a database not named takes the user's name.
  if (name.isEmpty()) name = value(QStringLiteral("user"));
  if (name.isEmpty()) name = defaultUser();
  return name;
}

QString ConnectionString::databaseKey() const {
  QString host = value(QStringLiteral("host"));
  if (host.isEmpty()) host = value(QStringLiteral("hostaddr"));
  if (host.isEmpty()) host = environment("PGHOST");
  QString port = value(QStringLiteral("port"));
  if (port.isEmpty()) port = environment("PGPORT");
  if (port.isEmpty()) port = QStringLiteral("5432");
  QString user = value(QStringLiteral("user"));
  if (user.isEmpty()) user = defaultUser();
  // Database names are compared in lower case throughout the program.
  return QStringList{host, port, user, databaseName().toLower()}.join(QLatin1Char('|'));
}

QString ConnectionString::searchPath() const {
  static const QString setting = QStringLiteral("search_path=");
  const QStringList words = optionWords(value(QStringLiteral("options")));
  QString path;
  for (qsizetype i = 0; i < words.size(); ++i) {
    QString assignment;
    // A "-c" that is the last word falls to the next branch and yields an empty assignment, which
    // matches nothing.
    if (words[i] == QLatin1String("-c") && i + 1 < words.size()) {
      assignment = words[++i];
    } else if (words[i].startsWith(QLatin1String("-c"))) {
      assignment = words[i].mid(2);
    } else if (words[i].startsWith(QLatin1String("--"))) {
      assignment = words[i].mid(2);
    }
    // The last setting wins, as on the server.
    if (assignment.startsWith(setting)) path = assignment.mid(setting.size());
  }
  // Empty when no option sets it; acquire then leaves the scope's path alone.
  return path;
}

}  // namespace db
