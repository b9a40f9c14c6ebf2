/*
 * Builds account records, writes them to master.mst and then has frmMain push the work folder to
 * the device. The lines are built completely before the file is replaced, and the file is in place
 * before the push starts. An Agent.mst meant to go with it has to be saved beforehand.
 */
#include "colMasters.h"
#include "device_text.h"
#include "frmMain.h"

namespace agentsync {

std::shared_ptr<clsMaster> colMasters::Add(const QString& AccountType, const QString& AccountNumber,
                                           const QString& CreditorName, const QString& Address1,
                                           const QString& Address2, const QString& Branch,
                                           core::Money PaidAmount, core::Money OpeningBalance,
                                           core::Money LastPaymentAmount,
                                           const QDateTime& LastCollectionDate, quint8 AccTypeFlag,
                                           const QString& sKey) {
  auto master = std::make_shared<clsMaster>();
  master->setAccountType(AccountType);
  master->setAccountNumber(AccountNumber);
  master->setCreditorName(CreditorName);
  master->setAddress1(Address1);
  master->setAddress2(Address2);
  master->setBranch(Branch);
  master->setPaidAmount(PaidAmount);
  master->setOpeningBalance(OpeningBalance);
  master->setLastPaymentAmount(LastPaymentAmount);
  master->setLastCollectionDate(LastCollectionDate);
  master->setAccTypeFlag(AccTypeFlag);
  return append(master, sKey);
}

bool colMasters::Save() const {
  QList<QStringList> lines;
  for (const auto& m : *this) {
    requireIdentityText(m->AccountNumber(), "AccountNumber", "account " + m->AccountNumber());
    // Field order is the file's format. The free texts lose any comma here, so each line keeps its
    // eleven fields.
    lines.append({freeText(m->AccountType()), m->AccountNumber(), freeText(m->CreditorName()),
                  freeText(m->Address1()), freeText(m->Address2()), freeText(m->Branch()),
                  m->PaidAmount().toShortText(), m->OpeningBalance().toShortText(),
                  m->LastPaymentAmount().toShortText(), dateText(m->LastCollectionDate()),
                  QString::number(m->AccTypeFlag())});
  }
  saveDeviceFile(frmMain::workFolderPath() + "/master.mst", deviceFileBytes(lines));
  // A false result comes after the new master.mst is already on the disk; calling Save again
  // writes it afresh and repeats the push.
  return frmMain::instance().PcToMac();
}

}  // namespace agentsync
