/*
 * Builds one party record from separate field values, stored just as given, and passes it to the
 * base collection; what append returns for the record and its key goes straight back to the
 * caller.
 */
#include "clsPartys.h"

namespace handlink {

std::shared_ptr<clsParty> clsPartys::Add(const QString& Party_Sno, const QString& Party_Id,
                                         const QString& PartyName, const QString& Party_phone,
                                         qint16 Party_index, const QString& Area_Sno,
                                         const QString& Company_DbName, const QString& sKey) {
  auto record = std::make_shared<clsParty>();
  record->setParty_Sno(Party_Sno);
  record->setParty_Id(Party_Id);
  record->setPartyName(PartyName);
  record->setParty_phone(Party_phone);
  record->setParty_index(Party_index);
  record->setArea_Sno(Area_Sno);
  record->setCompany_DbName(Company_DbName);
  return append(record, sKey);
}

}  // namespace handlink
