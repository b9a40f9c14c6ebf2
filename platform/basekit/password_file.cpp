/*
 * Reads and rewrites a libpq password file by host, port and user. Reading takes the first entry
 * that fits a key, wildcards included. Writing drops the lines that equal a key, puts the new ones
 * in front and replaces the whole file through a temporary one; comments and other entries pass
 * through as raw text. Both depend on passwordFileKeyFor() naming a server as libpq looks it up.
 */
#include "password_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <pg_config_manual.h>  // DEFAULT_PGSOCKET_DIR: the folder libpq looks up as "localhost"
#include "program_folder.h"

namespace basekit {
namespace {

// Entries are written for any database, and one that names a database is neither read nor replaced
// here.
const QString AnyDatabase = QStringLiteral("*");

// Backslashes go first, or those added before colons would be doubled in turn: a:b\c becomes
// a\:b\\c.
QString escaped(QString field) {
  field.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  field.replace(QLatin1Char(':'), QLatin1String("\\:"));
  return field;
}

// The five fields of a line, backslash escapes undone; fewer when the line is no entry.
QStringList fieldsOf(const QString& line) {
  QStringList fields(1);
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    // Takes the next character as it stands, so an escaped colon does not split. A backslash at
    // the very end has nothing to escape and is kept.
    if (c == QLatin1Char('\\') && i + 1 < line.size()) {
      fields.last() += line.at(++i);
    } else if (c == QLatin1Char(':') && fields.size() < 5) {
      // Four colons split at most, so an unescaped colon in the last field stays in the password:
      // h:5432:*:u:a:b gives "a:b".
      fields.append(QString());
    } else {
      fields.last() += c;
    }
  }
  return fields;
}

bool isEntry(const QStringList& fields) { return fields.size() == 5; }

// Compares literally, unlike usedFor(): a line with "*" as its host serves many servers and must
// survive a change of one server's password.
bool sameLine(const QStringList& fields, const PasswordFileKey& key) {
  return isEntry(fields) && fields[0] == key.host && fields[1] == key.port && fields[2] == AnyDatabase &&
         fields[3] == key.user;
}

// As libpq reads the file: "*" stands for anything.
bool usedFor(const QStringList& fields, const PasswordFileKey& key) {
  const auto fits = [](const QString& field, const QString& value) {
    return field == QLatin1String("*") || field == value;
  };
  return isEntry(fields) && fits(fields[0], key.host) && fits(fields[1], key.port) && fields[2] == AnyDatabase &&
         fits(fields[3], key.user);
}

QStringList fileLines() {
  QFile file(passwordFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Blank lines are dropped here, so a rewrite leaves them out.
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Written beside the file, closed to others from its first byte, then renamed over it.
bool replaceFile(const QByteArray& text, QString* error) {
  const QString path = passwordFilePath();
  const auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("The password file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
  };
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return fail(QStringLiteral("its folder cannot be made"));
  // In the same folder as the target, so the rename stays within one file system and swaps the
  // file in one step.
  const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new"));
  ::unlink(temporary.constData());
  // O_EXCL demands a new file, so an existing file or link of that name is never written through;
  // the unlink before it clears a leftover of a broken-off write.
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  // fchmod sets the exact mode whatever the umask took away. The data is synced before the rename,
  // so a crash should not leave the final name on an unwritten file. A short write counts as a
  // failure.
  const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size() &&
                       ::fsync(fd) == 0;
  // Kept apart from the checks above so that the descriptor is closed even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
    // The reason is read before the unlink, which may change errno.
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    ::unlink(temporary.constData());
    return fail(why);
  }
  return true;
}

}  // namespace

QString passwordFilePath() { return programFolder() + QStringLiteral("/pgpass"); }

PasswordFileKey passwordFileKeyFor(const ServerAddress& address, const QString& user) {
  // libpq compares the folder as written, without making it canonical first.
  const bool lookedUpAsLocalhost =
      address.host.isEmpty() || address.host == QLatin1String(DEFAULT_PGSOCKET_DIR);
  // No host, no port and user "ann" give localhost, 5432, ann.
  return {lookedUpAsLocalhost ? QStringLiteral("localhost") : address.host,
          address.port.isEmpty() ? QStringLiteral("5432") : address.port,
          user.isEmpty() ? QStringLiteral("*") : user};
}

std::vector<PasswordFileKey> passwordFileKeys(const ServerSettings& settings) {
  std::vector<PasswordFileKey> keys;
  for (const ServerAddress& address : officeServerAddresses(settings))
    keys.push_back(passwordFileKeyFor(address, settings.userName));
  return keys;
}

QString passwordFileRefusal(const QString& password) {
  if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r')))
    return QStringLiteral("The password holds a line break, which the password file cannot keep: type it "
                          "without one..");
  return {};
}

QString readServerPassword(const PasswordFileKey& key) {
  for (const QString& line : fileLines()) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = fieldsOf(line);
    // The first fitting line decides, even when its password is empty, so the order of lines
    // matters.
    if (usedFor(fields, key)) return fields[4];
  }
  return {};
}

bool writeServerPassword(const std::vector<PasswordFileKey>& keys, const QString& password, QString* error) {
  if (const QString refusal = passwordFileRefusal(password); !refusal.isEmpty()) {
    if (error) *error = refusal;
    return false;
  }
  const auto ours = [&](const QStringList& fields) {
    return std::any_of(keys.begin(), keys.end(), [&](const PasswordFileKey& key) { return sameLine(fields, key); });
  };
  QStringList lines;
  for (const QString& line : fileLines())
    if (line.startsWith(QLatin1Char('#')) || !ours(fieldsOf(line))) lines << line;
  // Ours go first: libpq takes the first line that fits.
  if (!password.isEmpty()) {
    QStringList added;
    for (const PasswordFileKey& key : keys)
      added << QStringList{escaped(key.host), escaped(key.port), AnyDatabase, escaped(key.user), escaped(password)}
                   .join(QLatin1Char(':'));
    lines = added + lines;
  }
  // Nothing to keep and no file yet: none is made. Where one exists, removing its last line leaves
  // an empty file.
  if (lines.isEmpty() && !QFileInfo::exists(passwordFilePath())) return true;
  QByteArray text;
  for (const QString& line : lines) text += line.toUtf8() + '\n';
  return replaceFile(text, error);
}

}  // namespace basekit
