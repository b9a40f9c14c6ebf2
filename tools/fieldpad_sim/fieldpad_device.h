#pragma once
// The device's side of a device folder (see platform/fieldpad/Fieldpad.h): what a USB
// collection device does with the files the office pushes and the day files it writes. Its
// reader and writer are its own, not Agentsync's, so a mistake on one side shows on the other.
// Every failure throws std::runtime_error with a text for the person at the desk.
#include <cstdint>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace fieldpad_device {

struct Agent {
  QString code;
  QString name;
  QString password;
};

struct Account {
  QStringList fields;  // the 11 fields as the office wrote them
  QString number() const { return fields.value(1); }
  QString type() const { return fields.value(0); }
  QString balance() const { return fields.value(6); }
};

struct Masters {
  QList<Agent> agents;
  QList<Account> accounts;
};

// STATUS.DAT (READY), IN/ and OUT/.
void init(const QString& dir, const QString& id);
// IN/Agent.mst and IN/master.mst; throws when either is missing.
Masters readMasters(const QString& dir);
QString dayFilePath(const QString& dir, QDate date);
// Appends count receipt lines to the day file, on accounts with a balance left, as the
// agent (the first one received when empty). Returns the lines written.
QStringList collect(const QString& dir, QDate date, int count, std::uint32_t seed, const QString& agent);
// Appends a line as given, CR LF after it.
void addLine(const QString& dir, QDate date, const QByteArray& line);
void setState(const QString& dir, const QString& state);
// The masters received, the day files pending with their line counts, and the last command.
QString show(const QString& dir);

}  // namespace fieldpad_device
