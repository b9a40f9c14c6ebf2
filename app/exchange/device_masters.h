#pragma once
// What the USB device gets for the next round: every agent with the one device password, and
// the live loans of a selection in the order the agent walks them. Null names and address lines
// go as empty text.
#include <functional>
#include <QDate>
#include "DayNumber.h"
#include "device_names.h"

namespace agentsync {
class colAgents;
class colMasters;
}

namespace exchange {

// The agents' ledgers: name, ledger number as the code, password "836"; alike names go with
// their codes beside them, noted in `notes`. Throws basekit::Error when the list fails.
// A name field of the device's files: its free text rule, as long as it comes.
DeviceField deviceFileField();

void addDeviceAgents(agentsync::colAgents& agents, DeviceNameNotes& notes);

struct DeviceLoanSelection {
  core::DayNumber asOn = 0;
  int loanType = 0;  // 0 all
  int gathDay = 0;
  int areaSno = 0;
  int branchSno = 0;
};

// The live loans of the selection by area order, area, the party's place in it, loan date and
// serial, each with its balance, total, due amount and `today` as the last collection date;
// `each` gets the running count. Parties whose names come out alike on the device go with
// their Party IDs beside them, noted in `notes`. The count added; throws basekit::Error when
// the list fails.
int addDeviceLoans(agentsync::colMasters& masters, const DeviceLoanSelection& selection, QDate today,
                   const std::function<void(int)>& each, DeviceNameNotes& notes);

}  // namespace exchange
