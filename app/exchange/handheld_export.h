#pragma once
// What the office sends to the hand-held machine so that agents can collect with it: the open
// company, the agents, the branch's areas, the parties and the live loans in route order. Each
// kind is gathered from the books into the machine link's collection and sent in that order; the
// first kind that fails stops the export.
#include <QString>
#include <functional>
#include <memory>
#include "DayNumber.h"
#include "clsAreas.h"
#include "clsCompany.h"
#include "clsLoans.h"
#include "clsPartys.h"
#include "clsUsers.h"
#include "device_names.h"

namespace handlink {
class clsMain;
}

namespace exchange {

// The export frame's choice: the as-on date and the filters (0 = all).
struct HandheldSelection {
  core::DayNumber asOn = 0;
  int loanType = 0;
  int gathDay = 0;
  int areaSno = 0;
};

// The records as they go out, read from the open company and branch. A list the books cannot
// give throws std::runtime_error with the server's text. Null columns go as empty text. Names
// go as the machine holds them (MachineFrame::LineText, cut to their fields), those that come
// out alike with their IDs beside them (device_names.h), noted in `notes`.
// The machine's name fields as it shows them: its users' (agents') names in capitals, 10
// letters; areas' and parties' as written, 20.
DeviceField machineUserField();
DeviceField machineNameField(int width);

handlink::clsCompany companyRecord();
std::shared_ptr<handlink::clsUsers> agentUsers(DeviceNameNotes& notes);
std::shared_ptr<handlink::clsAreas> branchAreas(DeviceNameNotes& notes);
std::shared_ptr<handlink::clsPartys> branchPartys(int areaSno, DeviceNameNotes& notes);
std::shared_ptr<handlink::clsLoans> liveLoans(const HandheldSelection& selection);

class HandheldExport {
 public:
  HandheldExport(handlink::clsMain& machine, std::function<void(const QString&)> status)
      : machine_(machine), status_(std::move(status)) {}

  // The five kinds in order; "Export Finished.." (with what became of the names: how many went
  // in Latin letters, which alike ones went with their IDs) or "Export is failed.." with the kind.
  bool ExportData(const HandheldSelection& selection);
  // What became of the last export's names.
  const DeviceNameNotes& names() const { return names_; }

  bool SendCompany();
  bool SendUsers();
  bool SendAreas();
  bool SendPartys(const HandheldSelection& selection);
  bool SendLoans(const HandheldSelection& selection);

 private:
  bool sent(bool done);

  handlink::clsMain& machine_;
  std::function<void(const QString&)> status_;
  DeviceNameNotes names_;
};

}  // namespace exchange
