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
// give throws std::runtime_error with the server's text. Null columns go as empty text.
handlink::clsCompany companyRecord();
std::shared_ptr<handlink::clsUsers> agentUsers();
std::shared_ptr<handlink::clsAreas> branchAreas();
std::shared_ptr<handlink::clsPartys> branchPartys(int areaSno);
std::shared_ptr<handlink::clsLoans> liveLoans(const HandheldSelection& selection);

class HandheldExport {
 public:
  HandheldExport(handlink::clsMain& machine, std::function<void(const QString&)> status)
      : machine_(machine), status_(std::move(status)) {}

  // The five kinds in order; "Export Finished.." (with the count of names sent in Latin letters,
  // when any) or "Export is failed.." with the kind.
  bool ExportData(const HandheldSelection& selection);

  bool SendCompany();
  bool SendUsers();
  bool SendAreas();
  bool SendPartys(const HandheldSelection& selection);
  bool SendLoans(const HandheldSelection& selection);

 private:
  bool sent(bool done);
  // Counts the records whose name the machine gets as its Latin transliteration.
  template <typename Records>
  void countLatin(const Records& records);

  handlink::clsMain& machine_;
  std::function<void(const QString&)> status_;
  int transliterated_ = 0;
};

}  // namespace exchange
