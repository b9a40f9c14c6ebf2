#pragma once
// The accounts the agents collect on, written to "master.mst" and pushed to the device.
#include <QDateTime>
#include "Money.h"
#include "clsMaster.h"
#include "record_collection.h"

namespace agentsync {

class colMasters : public basekit::RecordCollection<clsMaster> {
public:
  colMasters() : RecordCollection("account") {}
  std::shared_ptr<clsMaster> Add(const QString& AccountType, const QString& AccountNumber,
                                 const QString& CreditorName, const QString& Address1,
                                 const QString& Address2, const QString& Branch,
                                 core::Money PaidAmount, core::Money OpeningBalance,
                                 core::Money LastPaymentAmount, const QDateTime& LastCollectionDate,
                                 quint8 AccTypeFlag, const QString& sKey = QString());
  // Writes the file into the work folder, which it does not create, then pushes the folder to
  // the device. True only when the device took both files and was told to shut down. An
  // account number holding a comma or line break throws, leaving the old file whole.
  bool Save() const;
};

}  // namespace agentsync
