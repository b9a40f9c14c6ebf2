/*
 * Keeps one party's values in memory and offers the collection that creates such records through
 * Add. readPartys fills the collection from a machine frame, and partyRecord turns one record into
 * frame text. The setters only store; limits are applied where a record is written.
 */
#pragma once
// A party, and its collection.
#include <QString>
#include <memory>
#include "record_collection.h"

namespace handlink {

class clsParty {
 public:
  const QString& Party_Sno() const { return party_Sno_; }
  void setParty_Sno(const QString& value) { party_Sno_ = value; }
  const QString& Party_Id() const { return party_Id_; }
  void setParty_Id(const QString& value) { party_Id_ = value; }
  const QString& PartyName() const { return partyName_; }
  void setPartyName(const QString& value) { partyName_ = value; }
  const QString& Party_phone() const { return party_phone_; }
  void setParty_phone(const QString& value) { party_phone_ = value; }
  qint16 Party_index() const { return party_index_; }
  // The type takes -32768 to 32767, but partyRecord has three characters for it, so only -99 to
  // 999 can be sent.
  void setParty_index(qint16 value) { party_index_ = value; }
  const QString& Area_Sno() const { return area_Sno_; }
  void setArea_Sno(const QString& value) { area_Sno_ = value; }
  const QString& Company_DbName() const { return company_DbName_; }
  void setCompany_DbName(const QString& value) { company_DbName_ = value; }

 private:
  QString party_Sno_;
  QString party_Id_;
  QString partyName_;
  QString party_phone_;
  // An integer member has no default value of its own, unlike the QStrings, which start empty.
  qint16 party_index_ = 0;
  QString area_Sno_;
  QString company_DbName_;
};

class clsPartys : public basekit::RecordCollection<clsParty> {
 public:
  clsPartys() : RecordCollection("party") {}
  std::shared_ptr<clsParty> Add(const QString& Party_Sno, const QString& Party_Id,
                                const QString& PartyName, const QString& Party_phone,
                                qint16 Party_index, const QString& Area_Sno,
                                const QString& Company_DbName, const QString& sKey = QString());
};

}  // namespace handlink
