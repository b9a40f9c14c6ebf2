#pragma once
// Names as a device holds them, kept apart. A device gets a name transliterated, cut by its own
// rules and its field's width, so two owners (parties, agents, areas) whose names differ in the
// books can come out alike there ("முருகன்" and "முருகான்" both "murukan"; "mmµ" in capitals
// "MMM", as "mmm"). Names are compared as the device shows them, filled to its width; alike ones
// go with their IDs beside them ("murukan P1", "murukan P2") and the export's status names them.
#include <functional>
#include <vector>
#include <QHash>
#include <QStringList>

namespace exchange {

struct DeviceName {
  int owner = 0;  // the party, agent or area; one owner's name is the same on every record
  QString name;   // as stored
  QString id;     // shown beside an alike name; empty: "#" and the owner's number
};

// How a device's field holds a text: the text as written to it after every change the device's
// text goes through (transliterated, its rules applied, upper-cased, the code page), its width in
// letters (0: as long as it comes), and the letter it fills the rest of the width with, which
// the device reads as a blank and trims (none: 0).
struct DeviceField {
  std::function<QString(const QString&)> held;
  int width = 0;
  QChar fill;
};

// What became of an export's names: how many went as their Latin transliteration, and the alike
// ones sent with their IDs ("முருகன் as murukan P1").
struct DeviceNameNotes {
  int latin = 0;
  QStringList alike;
  // For the export's last status: " 2 names sent in Latin letters. Names alike on the device
  // went with their IDs: ..."; "" when there is nothing to say.
  QString text() const;
};

class DeviceNames {
 public:
  // Names of one kind of one export; a name alike with another owner's gets the owner's ID, and
  // when that still leaves it alike (IDs alike too, or the width cuts them) its number.
  DeviceNames(const std::vector<DeviceName>& names, const DeviceField& field);
  // The text the owner's name goes as: held, its ID beside it when it came out alike.
  QString sent(int owner) const { return sent_.value(owner); }
  // Adds this kind's Latin names and alike names to the export's notes.
  void addTo(DeviceNameNotes& notes) const;

 private:
  QHash<int, QString> sent_;
  int latin_ = 0;
  QStringList alike_;
};

}  // namespace exchange
