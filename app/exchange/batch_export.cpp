/*
 * Sends the open company's master data, one agent and the selected live loans to a hand-held
 * machine, and erases the machine's transactions on request. ExportToMachine clears the failure
 * record, then runs every step even after one fails. Each step reports through the status callback
 * and passes its failure to failed(), which counts it and keeps the first text for showFailure at
 * the end of the run. The company, branch and connection string come from globals, which must be
 * set before an export.
 */
#include "batch_export.h"
#include <exception>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "clsBatchDevice.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsUtility.h"
#include "date_value.h"
#include "due_schedule.h"
#include "globals.h"
#include "helpers.h"

namespace exchange {

namespace {

const QString kScreen = QStringLiteral("frmLoanImpExpMachine1");
const QString kPassword = QStringLiteral("836");

QDateTime dayValue(core::DayNumber day) { return basekit::dateValue(core::toDate(day)); }

}  // namespace

// The count is tested before it is raised, so the first failure alone sets failure_, for example
// "ConnectMachine: Machine Not Connected..". Later ones are logged and counted.
void BatchExport::failed(const QString& procLabel, const QString& text) {
  allDone_ = false;
  if (failures_++ == 0) failure_ = procLabel + QStringLiteral(": ") + text;
  LogError(text, kScreen, procLabel, false);
}

// Stays silent when nothing failed. With three failures the message names the first and adds "(2
// more steps failed after it)".
void BatchExport::showFailure(const QString& run) const {
  if (failures_ == 0) return;
  QString text = run + QStringLiteral(" failed at ") + failure_;
  if (failures_ > 1) text += QStringLiteral("\r\n(%1 more steps failed after it)").arg(failures_ - 1);
  clsUtility::ShowMessage(text, 1, true, QString());
}

// Does not record a failure itself, so it can serve as a plain connection check; ExportToMachine
// records one from the answer.
bool BatchExport::ConnectMachine() {
  status_(QStringLiteral("Try Connecting.."));
  clsBatchDevice device;
  const bool connected = device.Connect();
  status_(connected ? QStringLiteral("Machine Connected..")
                    : QStringLiteral("Machine Not Connected.."));
  return connected;
}

bool BatchExport::ExportToMachine(int agentSno, const QString& agentName,
                                  const BatchSelection& selection) {
  // The record of the previous run is cleared here and in EraseTransactions, not in the single
  // steps. A step called on its own therefore adds to whatever the last run left.
  allDone_ = true;
  failures_ = 0;
  failure_.clear();
  ResetMachine();
  if (!ConnectMachine()) failed(QStringLiteral("ConnectMachine"), QStringLiteral("Machine Not Connected.."));
  SetMachineClock();
  UploadSettings();
  UploadSplash();
  UploadCompany();
  ExportUser(agentSno, agentName);
  ExportParties(selection);
  ShutDownMachine();
  // Written after the shutdown step so that the last status names the first failure rather than
  // the outcome of the final step.
  if (!allDone_) status_(QStringLiteral("Export failed at ") + failure_);
  showFailure(QStringLiteral("Export to Machine"));
  return allDone_;
}

// This is a run of its own: it clears the failure record of an earlier export, so failure()
// afterwards speaks of the erase.
bool BatchExport::EraseTransactions() {
  allDone_ = true;
  failures_ = 0;
  failure_.clear();
  status_(QStringLiteral("Erasing Transaction.."));
  clsBatchDevice device;
  if (!device.EraseTransactions()) {
    failed(QStringLiteral("EraseTransactions"), device.StatusText());
    status_(QStringLiteral("Erase failed: ") + device.StatusText());
    showFailure(QStringLiteral("Erase"));
    return false;
  }
  status_(QStringLiteral("Transaction Erased.."));
  return true;
}

// One step closed by EndOperation: its first status, the call on a new device, and its status
// on success or the logged and shown failure.
void BatchExport::operationStep(const QString& procLabel, const QString& before,
                                const QString& after,
                                const std::function<bool(clsBatchDevice&)>& call) {
  // An empty opening text means the step announces nothing before its call, as SetMachineClock
  // does.
  if (!before.isEmpty()) status_(before);
  clsBatchDevice device;
  const bool ok = call(device);
  // EndOperation runs whether or not the call succeeded, so a failed step also closes its
  // operation. Keep it ahead of the early return below.
  device.EndOperation();
  if (!ok) return failed(procLabel, device.StatusText());
  status_(after);
}

void BatchExport::ResetMachine() {
  operationStep(QStringLiteral("ResetMachine"), QStringLiteral("Resetting Master.."),
                QStringLiteral("Master Reset.."),
                [](clsBatchDevice& device) { return device.ResetMaster(); });
}

void BatchExport::SetMachineClock() {
  operationStep(QStringLiteral("SetMachineClock"), QString(), QStringLiteral("Set Date and Time.."),
                [](clsBatchDevice& device) {
                  // The clock is read inside the call, right when it is sent, not when the step is
                  // set up.
                  return device.SetDateTime(basekit::asDateValue(QDateTime::currentDateTime()));
                });
}

void BatchExport::UploadSettings() {
  clsBatchSettings settings;
  settings.ReceiptCaption = QStringLiteral("Receipt");
  settings.SettingValue = 1.0;
  // Capturing the local settings by reference works because operationStep makes the call before it
  // returns. Deferring the call would leave the reference dangling.
  operationStep(QStringLiteral("UploadSettings"), QStringLiteral("Uploading Settings .."),
                QStringLiteral("Settings Uploaded.."),
                [&settings](clsBatchDevice& device) { return device.SendSettings(settings); });
}

void BatchExport::UploadSplash() {
  operationStep(QStringLiteral("UploadSplash"), QStringLiteral("Uploading Splash Screen.."),
                QStringLiteral("Splash Screen Uploaded.."), [](clsBatchDevice& device) {
                  return device.SendSplash(gCompany->Name(), QString());
                });
}

// Sends the name and the first three address lines of the open company, each with its own code.
void BatchExport::UploadCompany() {
  clsBatchCompany company;
  company.CompanyName = gCompany->Name();
  company.NameCode = 3;
  company.Line1Text = gCompany->Add1();
  company.Line1Code = 1;
  company.Line2Text = gCompany->Add2();
  company.Line2Code = 1;
  company.Line3Text = gCompany->Add3();
  company.Line3Code = 1;
  operationStep(QStringLiteral("UploadCompany"), QStringLiteral("Uploading Company Details.."),
                QStringLiteral("Company Details Uploaded.."),
                [&company](clsBatchDevice& device) { return device.SendCompany(company); });
}

// The list holds a single user, the chosen agent. This step handles its device directly instead of
// through operationStep, so it shows the machine's text as a status as well as recording it.
void BatchExport::ExportUser(int agentSno, const QString& agentName) {
  status_(QStringLiteral("Exporting User.."));
  clsBatchUsers users;
  users.Add(1, agentSno, kPassword, agentName.trimmed(), QString());
  clsBatchDevice device;
  // Starts as false, so a call that returns without setting it counts as a failure.
  bool ok = false;
  device.SendUsers(users, ok);
  if (!ok) {
    status_(device.StatusText());
    return failed(QStringLiteral("ExportUser"), device.StatusText());
  }
  status_(QStringLiteral("User Exported.."));
}

// Both lists are built in full from the ledger rows before anything is sent. An error while
// reading therefore leaves this step without sending parties or loans.
void BatchExport::ExportParties(const BatchSelection& selection) {
  clsBatchParties parties;
  clsBatchLoans loans;
  try {
    clsLoanLedger ledger;
    auto rows = ledger.Display(gCnnStr, 0, selection.asOn, LedgerTypeEnum::eAll,
                               EntryTypeEnum::eAll, static_cast<LoanTypeEnum>(selection.loanType),
                               selection.gathDay, StatusEnum::eLive, selection.areaSno, 0,
                               selection.groupSno, 0, gBranch->BranchSno());
    if (!rows) return failed(QStringLiteral("ExportParties"), ledger.SQLError());
    // The loop below compares each row with the one before it, so rows of one area, and within it
    // of one party, must stand together. Without this order an area would be added again each time
    // it came back.
    rows->setSort(
        QStringLiteral("Area_Slno,Area_Sno,Party_IndexPos,Party_Sno,Loan_Date,Loan_Serial"));
    std::shared_ptr<clsBatchParty> area;
    int previousArea = 0;
    int previousParty = 0;
    const QString file = gCompany->File();
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const auto field = [&rows](const char* name) {
        return rows->Fields(name);
      };
      const int areaSno = field("Area_Sno").toInt();
      // Testing the pointer as well starts an entry on the first row even if its area number is 0,
      // the starting value of previousArea. Rows with areas 4, 4, 9 give two entries.
      if (!area || areaSno != previousArea) {
        area = std::make_shared<clsBatchParty>();
        parties.Add(area, field("Area_Name").toText(), QString());
        previousArea = areaSno;
      }
      const QString partyId = field("Party_Id").toText();
      const int partySno = field("Party_Sno").toInt();
      // A party with several loans has several rows but is set once on its area's entry, while
      // each row adds a loan. An empty id is reported as a status and does not stop the export.
      if (partySno != previousParty) {
        if (partyId.isEmpty()) status_(QStringLiteral("Party Id is required .."));
        area->SetParty(file, gBranch->BranchCode(), partyId, field("Led_Name").toText(),
                       field("Ph_Mobile").toText(), field("Led_Sno").toInt(), QString());
        previousParty = partySno;
      }
      const core::Money total = field("Loan_Total").toMoney();
      // Paid is the sum of two ledger amounts: with a total of 1000, receipts of 300 and received
      // 100, paid is 400 and duesPaid gets a balance of 600.
      const core::Money paid = field("Loan_RcptAmt").toMoney() + field("Loan_RcvdAmt").toMoney();
      const core::Money dueAmount = field("Loan_DueAmt").toMoney();
      const int totalDues = field("Loan_TotDues").toInt();
      loans.Add(partyId, field("Loan_Sno").toInt(), field("Loan_Serial").toText().trimmed(),
                dayValue(field("Loan_DueMature").toDay()),
                dayValue(field("Loan_DueStarts").toDay()),
                collection::duesPaid(paid, dueAmount, totalDues, total - paid), totalDues, total,
                paid, dueAmount, 0, core::Money(), dayValue(0), 0, QString());
    }
  } catch (const std::exception& error) {
    return failed(QStringLiteral("ExportParties"), QString::fromUtf8(error.what()));
  }
  clsBatchDevice device;
  if (parties.Count() != 0) {
    status_(QStringLiteral("Exporting Party.."));
    bool ok = false;
    device.SendParties(parties, ok);
    if (!ok)
      failed(QStringLiteral("ExportParties"), device.StatusText());
    else
      status_(QStringLiteral("Party Exported.."));
  }
  // Loans are sent even when the parties failed, and each of the two transfers records its own
  // failure. An empty list is not sent at all.
  if (loans.Count() != 0) {
    status_(QStringLiteral("Exporting Loans.."));
    bool ok = false;
    device.SendLoans(loans, ok);
    if (!ok)
      failed(QStringLiteral("ExportParties"), device.StatusText());
    else
      status_(QStringLiteral("Loans Exported.."));
  }
}

void BatchExport::ShutDownMachine() {
  status_(QStringLiteral("Shutting Down.."));
  clsBatchDevice device;
  if (!device.ShutDown()) return failed(QStringLiteral("ShutDownMachine"), device.StatusText());
  // allDone_ covers the whole run, so a shutdown that works after an earlier failure does not
  // announce success.
  if (allDone_) status_(QStringLiteral("Finished Successfully.."));
}

}  // namespace exchange
