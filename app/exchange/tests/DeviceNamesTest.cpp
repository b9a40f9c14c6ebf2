// Names on their way to a device: those the device's rules and widths make alike are told apart
// by their IDs, and the export's status says which and how.
#include <gtest/gtest.h>
#include <map>
#include "MachineFrame.h"
#include "device_names.h"
#include "device_text.h"

namespace {

using exchange::DeviceField;
using exchange::DeviceName;
using exchange::DeviceNameNotes;
using exchange::DeviceNames;

const DeviceField UsbFile{agentsync::freeText, 0};
const DeviceField MachineParty{handlink::MachineFrame::LineText, 20};

QString u(const char* text) { return QString::fromUtf8(text); }

TEST(DeviceNames, NamesAlikeOnTheDeviceGoWithTheirIdsAndAreNamed) {
  const struct {
    const char* what;
    DeviceField field;
    std::vector<DeviceName> names;
    std::map<int, QString> sent;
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

TEST(DeviceNames, TheStatusNoteCountsLatinNamesOnceAnOwnerAndListsTheAlike) {
  DeviceNameNotes notes;
  DeviceNames({{1, u("முருகன்"), "P1"}, {1, u("முருகன்"), "P1"}, {2, u("முருகான்"), "P2"}, {3, "Anil", "P3"}}, UsbFile)
      .addTo(notes);
  DeviceNames({{9, u("ரவி"), "9"}}, UsbFile).addTo(notes);
  EXPECT_EQ(notes.text(), u(" 3 names sent in Latin letters. Names alike on the device went with their IDs: "
                            "முருகன் as murukan P1, முருகான் as murukan P2."));
  EXPECT_EQ(DeviceNameNotes().text(), "");
}

}  // namespace
