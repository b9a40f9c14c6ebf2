#pragma once
// The loan import: the loans still pending in another company of the register (usually last
// year's) become opening loans of the open company and its current branch, together with the
// parties they belong to and those parties' areas and groups.
//
// The import runs in two phases. The source rows are read and checked first, storing nothing;
// then every party, area, group and opening loan is stored in one transaction on gCnnStr, so an
// import is committed whole or not at all. A source row already copied by an earlier run
// (same serial, loan date, total and party match name, as an opening loan of the current branch
// in the import's series) is passed over and counted, so a second run never copies a loan twice.
#include <functional>
#include <memory>
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

class clsAccArea;
class clsGroupMaster;
class clsPartyMaster;
namespace db {
class Recordset;
}

namespace exchange {

// The refusal of a company chosen as the source, or an empty text when it may be read: the
// name must follow the company naming rule and must not be the open company's database
// (database names compared without regard to case).
QString loanImportSourceRefusal(const QString& sourceDbName, const QString& openDbName);

// One pending loan of the source company with what the copy needs of its party, the party's
// area and group; read from a row of the source's pending-loan list.
struct SourceLoan {
  QString serial;
  core::DayNumber loanDate = 0;
  QString remarks;
  int loanType = 0;
  int colnDay = 0;
  core::Money amount, interest, total, received;  // received: all received by the as-on day
  qint16 totalDues = 0;
  core::Money dueAmt;
  core::DayNumber dueStarts = 0, dueMature = 0;
  QString paidBy;
  QString partyId, partyMId;
  QString ledName, ledMName, ledPrintName, father;
  QString address[5];
  QString phoneResi, phoneOff, phoneMobile;
  core::Money limitAmount;
  int indexPos = 0;
  QString guarantor, imageFile;
  QString areaName, areaMName;
  qint16 areaSlno = 0;
  int areaWeekDay = 0;
  QString groupCode, groupMCode, groupName, groupMName, groupPrintName, groupContact, groupPhone;

  core::Money netPayable() const { return total - received; }
};

// Reads the rows in route order (area, party, loan date, loan); throws basekit::Error naming
// the source loan ("Loan Serial : ") of a row whose values cannot be taken over as they are.
std::vector<SourceLoan> readSourceLoans(db::Recordset& rows);

struct LoanImportOutcome {
  bool committed = false;  // false: nothing at all was stored
  QString error;           // why nothing was stored, as shown to the user
  int total = 0;           // source rows read
  int saved = 0;           // opening loans stored
  int alreadyImported = 0; // source rows found among the opening loans of an earlier run
};

// The import into the open company (gCnnStr) and its current branch, by the logged-in user,
// with the loan settings of the company.
class LoanImport {
public:
  // Called after every source row has been handled, with rows done and the total.
  using Progress = std::function<void(int done, int total)>;

  // seriesSno: the opening-entry series the loans are stored in.
  explicit LoanImport(int seriesSno) : seriesSno_(seriesSno) {}

  // AlterSno handed to every loan save; 0 (the default) makes every loan new.
  void setAlterSno(int value) { alterSno_ = value; }

  // The pending loans of the source connection as they stood on the day before bookFrom, of
  // every due count, stored as opening loans. Never throws.
  LoanImportOutcome CopyLoans(const QString& sourceCnn, core::DayNumber bookFrom,
                              const Progress& progress = {});
  // The store phase on rows already read: one transaction for all of them. A row with nothing
  // payable is counted in the progress and not stored. Never throws.
  LoanImportOutcome StoreLoans(const std::vector<SourceLoan>& loans, const Progress& progress = {});

private:
  // The party of the row in the current branch, found by its ledger match name or made with
  // its area and group. Each throws basekit::Error with the refusal of a save.
  std::shared_ptr<clsPartyMaster> CopyParty(const SourceLoan& row);
  std::shared_ptr<clsAccArea> CopyArea(const SourceLoan& row);
  std::shared_ptr<clsGroupMaster> CopyGroup(const SourceLoan& row);
  void storeLoan(const SourceLoan& row);

  int seriesSno_ = 0;
  int alterSno_ = 0;
};

}  // namespace exchange
