#include "device_names.h"
#include <algorithm>
#include "clsUtility.h"
#include "windows1252.h"

namespace exchange {
namespace {

// How far a name had to go to be told apart: as it is, with its ID, with its owner's number.
enum Level { Plain, WithId, WithNumber };

struct Entry {
  DeviceName name;
  Level level = Plain;
  QString sent;
};

QString suffixOf(const Entry& e) {
  if (e.level == WithId && !e.name.id.trimmed().isEmpty()) return e.name.id.trimmed();
  return QStringLiteral("#%1").arg(e.name.owner);
}

// The name as the field holds it; beyond Plain the suffix keeps its room within the width.
QString sentText(const Entry& e, const DeviceField& field) {
  const QString held = field.held(e.name.name);
  if (e.level == Plain) return field.width > 0 ? held.left(field.width) : held;
  const QString suffix = QLatin1Char(' ') + field.held(suffixOf(e));
  if (field.width <= 0) return held.trimmed() + suffix;
  const qsizetype room = std::max<qsizetype>(0, field.width - suffix.size());
  return (held.left(room).trimmed() + suffix).left(field.width);
}

// The text as the device shows it: its fill letters blanks, blanks at either end trimmed.
QString shownText(const QString& sent, const DeviceField& field) {
  return field.fill.isNull() ? sent : QString(sent).replace(field.fill, u' ').trimmed();
}

}  // namespace

QString DeviceNameNotes::text() const {
  QString note;
  if (latin > 0) note += QStringLiteral(" %1 names sent in Latin letters.").arg(latin);
  if (!alike.isEmpty())
    note += QStringLiteral(" Names alike on the device went with their IDs: ") + alike.join(QStringLiteral(", ")) +
            QLatin1Char('.');
  return note;
}

DeviceNames::DeviceNames(const std::vector<DeviceName>& names, const DeviceField& field) {
  std::vector<Entry> entries;
  QHash<int, bool> seen;
  for (const DeviceName& name : names) {
    if (seen.contains(name.owner)) continue;
    seen.insert(name.owner, true);
    entries.push_back({name, Plain, {}});
    if (basekit::needsTransliteration(name.name)) ++latin_;
  }
  // Names alike by their match keys (a person reading them tells no case or mark apart): those
  // of the group that went least far move a level on, until none are alike or none can move.
  for (bool moved = true; moved;) {
    moved = false;
    QHash<QString, std::vector<Entry*>> byKey;
    for (Entry& e : entries) {
      e.sent = sentText(e, field);
      byKey[clsUtility::KeyText(shownText(e.sent, field))].push_back(&e);
    }
    for (const auto& alike : std::as_const(byKey)) {
      if (alike.size() < 2) continue;
      const Level lowest = (*std::min_element(alike.begin(), alike.end(), [](const Entry* a, const Entry* b) {
                             return a->level < b->level;
                           }))->level;
      if (lowest == WithNumber) continue;
      for (Entry* e : alike)
        if (e->level == lowest) e->level = Level(lowest + 1);
      moved = true;
    }
  }
  for (const Entry& e : entries) {
    sent_.insert(e.name.owner, e.sent);
    if (e.level != Plain) alike_ << QStringLiteral("%1 as %2").arg(e.name.name.trimmed(), e.sent.trimmed());
  }
}

void DeviceNames::addTo(DeviceNameNotes& notes) const {
  notes.latin += latin_;
  notes.alike << alike_;
}

}  // namespace exchange
