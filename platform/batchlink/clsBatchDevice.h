#pragma once
// The second hand-held model: one object per step of an exchange. Each member is one
// operation on the machine; it answers whether the machine did it and leaves the machine
// link's text of a failure in StatusText. Without a machine link every member fails with
// "Machine Not Connected..".
#include <QDateTime>
#include <QString>
#include <memory>
#include "batch_masters.h"
#include "batch_receipts.h"
#include "batch_transport.h"

class clsBatchDevice {
 public:
  clsBatchDevice();  // the machine link of batchlink::openTransport
  explicit clsBatchDevice(std::unique_ptr<batchlink::Transport> transport);
  ~clsBatchDevice();

  bool Connect();
  bool ResetMaster();  // clears the masters; the receipts stay
  bool SetDateTime(const QDateTime& now);
  bool SendSettings(const clsBatchSettings& settings);
  bool SendSplash(const QString& line1, const QString& line2);
  bool SendCompany(const clsBatchCompany& company);
  void SendUsers(const clsBatchUsers& users, bool& ok);
  void SendParties(const clsBatchParties& parties, bool& ok);
  void SendLoans(clsBatchLoans& loans, bool& ok);
  // Appends every receipt the machine holds to the list, or none (ok False).
  void ReadReceipts(clsBatchReceipts& receipts, bool& ok);
  bool EraseTransactions();
  bool ShutDown();
  void EndOperation();

  const QString& StatusText() const { return statusText_; }

 private:
  bool take(const batchlink::Outcome& outcome);
  template <typename Call>
  bool run(Call call);

  std::unique_ptr<batchlink::Transport> transport_;
  QString statusText_;
};
