// Names on their way to a device: those the device's rules and widths make alike are told apart
// by their IDs, and the export's status says which and how.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include "MachineFrame.h"
#include "device_masters.h"
#include "device_names.h"
#include "device_text.h"
#include "handheld_export.h"
#include "record_layouts.h"
#include "windows1252.h"

namespace {

using exchange::DeviceField;
using exchange::DeviceName;
using exchange::DeviceNameNotes;
using exchange::DeviceNames;

const DeviceField UsbFile = exchange::deviceFileField();
const DeviceField MachineParty = exchange::machineNameField(handlink::PartyNameWidth);
const DeviceField MachineUser = exchange::machineUserField();

QString u(const char* text) { return QString::fromUtf8(text); }

// A name alone on the device goes as it is or transliterated. Names that come out alike get their
// IDs, or # and the owner's number where IDs are missing or alike themselves. In the fifth case
// Ravi！ and Ravi% both read Ravi and become Ravi R1 and Ravi R2; the first now clashes with the
// third owner's real name Ravi R1, which therefore goes as Ravi R1 R3.
TEST(DeviceNames, NamesAlikeOnTheDeviceGoWithTheirIdsAndAreNamed) {
  const struct {
    const char* what;
    DeviceField field;
    // Owner number, name and ID. An owner may appear twice, and the same owner with the same name
    // is no clash.
    std::vector<DeviceName> names;
    // The text sent for each owner. Where a width applies, the name gives way and not the ID: Sri
    // Lakshmi Finance Main becomes Sri Lakshmi Financ A, 20 characters, of which the blank and the
    // ID take the last two.
    std::map<int, QString> sent;
    // Original and sent name of those told apart, one entry an owner, in the order of the names. A
    // name that was merely transliterated, such as ravi in the last case, is not listed.
    QStringList alike;
  } cases[] = {
      {"two Tamil names transliterated alike; one party's two loans are one name",
       UsbFile,
       {{1, u("முருகன்"), "P1"}, {2, u("முருகான்"), "P2"}, {1, u("முருகன்"), "P1"}, {3, "Ravi", "P3"}},
       {{1, "murukan P1"}, {2, "murukan P2"}, {3, "Ravi"}},
       {u("முருகன் as murukan P1"), u("முருகான் as murukan P2")}},
      {"a Latin name and a Tamil one, alike but for case",
       UsbFile,
       {{1, "Mani", "M1"}, {2, u("மணி"), "M2"}},
       {{1, "Mani M1"}, {2, "mani M2"}},
       {"Mani as Mani M1", u("மணி as mani M2")}},
      {"alike once cut to the machine's width: the ID keeps its room",
       MachineParty,
       {{1, "Sri Lakshmi Finance Main", "A"}, {2, "Sri Lakshmi Finance South", "B"}, {3, "Sri Lakshmi", "C"}},
       {{1, "Sri Lakshmi Financ A"}, {2, "Sri Lakshmi Financ B"}, {3, "Sri Lakshmi"}},
       {"Sri Lakshmi Finance Main as Sri Lakshmi Financ A", "Sri Lakshmi Finance South as Sri Lakshmi Financ B"}},
      {"no IDs, or IDs alike too: the owners' numbers",
       UsbFile,
       {{4, u("மணி"), ""}, {5, u("மனி"), ""}, {6, u("கணி"), u("க")}, {7, u("கனி"), u("கா")}},
       {{4, "mani #4"}, {5, "mani #5"}, {6, "kani #6"}, {7, "kani #7"}},
       {u("மணி as mani #4"), u("மனி as mani #5"), u("கணி as kani #6"), u("கனி as kani #7")}},
      {"the frame's marks are blanks, and a name that became another's moves on too",
       MachineParty,
       {{1, u("Ravi！"), "R1"}, {2, "Ravi%", "R2"}, {3, "Ravi R1", "R3"}},
       {{1, "Ravi R1"}, {2, "Ravi R2"}, {3, "Ravi R1 R3"}},
       {u("Ravi！ as Ravi R1"), "Ravi% as Ravi R2", "Ravi R1 as Ravi R1 R3"}},
      {"agents the machine shows in capitals: a capital outside its code page is transliterated",
       MachineUser,
       {{1, "mmm", "1"}, {2, u("mmµ"), "2"}, {3, u("µ"), "3"}, {4, "M", "4"}, {5, u("ƒ"), "5"}, {6, "F", "6"}},
       {{1, "MMM 1"}, {2, "MMM 2"}, {3, "M 3"}, {4, "M 4"}, {5, "F 5"}, {6, "F 6"}},
       {"mmm as MMM 1", u("mmµ as MMM 2"), u("µ as M 3"), "M as M 4", u("ƒ as F 5"), "F as F 6"}},
      {"the machine's fill letter reads as a blank, and a line end is no letter",
       MachineParty,
       {{1, "Ravi", "R1"}, {2, "Ravi*", "R2"}, {3, "Ravi\r\n", "R3"}},
       {{1, "Ravi R1"}, {2, "Ravi* R2"}, {3, "Ravi R3"}},
       {"Ravi as Ravi R1", "Ravi* as Ravi* R2", "Ravi as Ravi R3"}},
      {"nothing alike: every name as it is",
       UsbFile,
       {{1, "Anil", "A"}, {2, u("ரவி"), "B"}},
       {{1, "Anil"}, {2, "ravi"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DeviceNames names(c.names, c.field);
    for (const auto& [owner, text] : c.sent) EXPECT_EQ(names.sent(owner), text) << owner;
    DeviceNameNotes notes;
    names.addTo(notes);
    EXPECT_EQ(notes.alike, c.alike);
  }
}

// What a device shows of a sent name, as bytes: the machine fills its field with "*", which it
// reads as a blank, and trims; the device's files take the free text in their code page.
QByteArray shownOnMachine(const QString& sent, int width) {
  // Padding Ravi adds fill letters, which turn into blanks and are trimmed away, so Ravi comes
  // back. A name sent as Ravi* gives the same bytes, which is why those two must not be sent as
  // they are.
  return basekit::toWindows1252(
      handlink::MachineFrame::PadText(sent, width).replace(handlink::MachineFrame::FillLetter, u' ').trimmed());
}
QByteArray shownInDeviceFile(const QString& sent) { return basekit::toWindows1252(agentsync::freeText(sent)); }

// Any set of names distinct in the books reaches the device distinct, whatever letters they
// hold: letters outside the code page, capitals that leave it, the frame's marks, its fill
// letter, line ends, names cut by the width.
TEST(DeviceNames, DistinctNamesStayDistinctAsTheDeviceShowsThem) {
  // Many of these meet only after a change. The Unicode capitals of µ and ƒ lie outside
  // Windows-1252 while that of ÿ lies inside, ß becomes SS and ı becomes a plain I. The digit and
  // # allow names that look as if an ID or number had been added.
  const QStringList letters = {u("m"),  u("M"),  u("µ"),  u("ƒ"),  u("F"),  u("ß"),  u("S"),  u("ÿ"), u("Ÿ"),
                               u("é"),  u("É"),  u("a"),  u("ı"),  u("I"),  u(" "),  u("*"),  u("^"), u("!"),
                               u("%"),  u("\r"), u("\n"), u(","),  u("！"), u("மு"), u("ரு"), u("க"), u("ன்"),
                               u("Ω"),  u("ω"),  u("ﬁ"), u("\u0301"), u("1"), u("#")};
  const struct {
    const char* what;
    DeviceField field;
    std::function<QByteArray(const QString&)> shown;
  } fields[] = {
      {"agents on the machine", MachineUser, [](const QString& s) { return shownOnMachine(s, handlink::UserNameWidth); }},
      {"parties on the machine", MachineParty, [](const QString& s) { return shownOnMachine(s, handlink::PartyNameWidth); }},
      {"areas on the machine", exchange::machineNameField(handlink::AreaNameWidth),
       [](const QString& s) { return shownOnMachine(s, handlink::AreaNameWidth); }},
      {"names in the device's files", UsbFile, shownInDeviceFile},
  };
  // The seed repeats the same names with the same standard library; the distributions are free to
  // draw differently in another one.
  std::mt19937 random(8408);
  std::uniform_int_distribution<qsizetype> letter(0, letters.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  std::uniform_int_distribution<int> count(2, 12);
  for (const auto& f : fields) {
    SCOPED_TRACE(f.what);
    for (int round = 0; round < 400; ++round) {
      std::set<QString> written;
      std::vector<DeviceName> names;
      const int wanted = count(random);
      // Draws until there are enough distinct names. A repeat is thrown away, because two owners
      // with the same name in the books are outside what is promised here.
      while (static_cast<int>(names.size()) < wanted) {
        QString name;
        for (int i = length(random); i > 0; --i) name += letters[letter(random)];
        if (!written.insert(name).second) continue;
        // Owners count from 1, so the IDs run 1, 2, 0, 1, and owners 1 and 4 share one. With more
        // than three names the ID alone may therefore not tell two apart.
        const int owner = static_cast<int>(names.size()) + 1;
        // IDs are short and may be alike too.
        names.push_back({owner, name, QString::number(owner % 3)});
      }
      const DeviceNames sent(names, f.field);
      std::map<QByteArray, QString> shown;
      for (const DeviceName& name : names) {
        const QByteArray bytes = f.shown(sent.sent(name.owner));
        EXPECT_FALSE(bytes.contains('\r') || bytes.contains('\n')) << name.name.toStdString();
        // emplace leaves the map alone when the bytes are already there and returns the earlier
        // entry, which lets the message name both sides of the clash.
        const auto [at, inserted] = shown.emplace(bytes, name.name);
        EXPECT_TRUE(inserted) << "\"" << name.name.toStdString() << "\" and \"" << at->second.toStdString()
                              << "\" both shown as \"" << bytes.toStdString() << "\"";
      }
    }
  }
}

TEST(DeviceNames, TheStatusNoteCountsLatinNamesOnceAnOwnerAndListsTheAlike) {
  DeviceNameNotes notes;
  DeviceNames({{1, u("முருகன்"), "P1"}, {1, u("முருகன்"), "P1"}, {2, u("முருகான்"), "P2"}, {3, "Anil", "P3"}}, UsbFile)
      .addTo(notes);
  // A second list adds to the same notes. Owners 1, 2 and 9 make up the 3: owner 1 counts once for
  // two entries, and Anil is in Latin letters already.
  DeviceNames({{9, u("ரவி"), "9"}}, UsbFile).addTo(notes);
  EXPECT_EQ(notes.text(), u(" 3 names sent in Latin letters. Names alike on the device went with their IDs: "
                            "முருகன் as murukan P1, முருகான் as murukan P2."));
  // With nothing to tell the text is empty, and otherwise it starts with a blank, so it can be put
  // behind a status as it is.
  EXPECT_EQ(DeviceNameNotes().text(), "");
}

}  // namespace
