#pragma once
// The second hand-held model's side of the day's exchange, without a window: the connection
// check, the masters sent to the machine step by step (ExportToMachine) and the erase of its
// receipts. Each step makes a new clsBatchDevice, writes its texts to the status callback and
// logs a failure (the machine's text); a run (the export, the erase) shows one message at its
// end naming the first step that failed.
#include <QString>
#include <functional>
#include "DayNumber.h"

class clsBatchDevice;

namespace exchange {

// The loans sent to the machine: live loans as on the day, of the selection (0 = all).
struct BatchSelection {
  core::DayNumber asOn = 0;
  int loanType = 0;
  int gathDay = 0;
  int areaSno = 0;
  int groupSno = 0;
};

class BatchExport {
 public:
  using Status = std::function<void(const QString&)>;
  explicit BatchExport(Status status) : status_(std::move(status)) {}

  bool ConnectMachine();
  // The steps in order: reset, connect, clock, settings, splash, company, user, parties and
  // loans, shut down. No step depends on another's result; true when every step succeeded.
  bool ExportToMachine(int agentSno, const QString& agentName, const BatchSelection& selection);
  // The machine's receipts erased: run only after the import that read them has committed.
  bool EraseTransactions();
  // The first step of the last run that failed, with the machine's text: "EraseTransactions:
  // Flash write error.."; "" when none failed.
  const QString& failure() const { return failure_; }

  void ResetMachine();
  void SetMachineClock();
  void UploadSettings();
  void UploadSplash();
  void UploadCompany();
  void ExportUser(int agentSno, const QString& agentName);
  void ExportParties(const BatchSelection& selection);
  void ShutDownMachine();

 private:
  void operationStep(const QString& procLabel, const QString& before, const QString& after,
                     const std::function<bool(clsBatchDevice&)>& call);
  void failed(const QString& procLabel, const QString& text);
  // The run's one message when a step failed: the first failure, and how many more followed.
  void showFailure(const QString& run) const;

  Status status_;
  bool allDone_ = true;
  int failures_ = 0;
  QString failure_;
};

}  // namespace exchange
