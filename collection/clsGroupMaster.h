#pragma once
// A borrower group: the fields of ColGroupMaster, its save, load, lists, look-ups and delete.
#include <memory>
#include <QString>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "CallState.h"

class clsGroupMaster {
public:
  int Sno() const { return sno_; }
  void setSno(int value) { sno_ = value; }
  const QString& Code() const { return code_; }
  void setCode(const QString& value) { code_ = value; }
  const QString& mCode() const { return mCode_; }
  void setmCode(const QString& value) { mCode_ = value; }
  const QString& Name() const { return name_; }
  void setName(const QString& value) { name_ = value; }
  const QString& mName() const { return mName_; }
  void setmName(const QString& value) { mName_ = value; }
  const QString& PrintName() const { return printName_; }
  void setPrintName(const QString& value) { printName_ = value; }
  const QString& Contact() const { return contact_; }
  void setContact(const QString& value) { contact_ = value; }
  const QString& Address1() const { return address_[0]; }
  void setAddress1(const QString& value) { address_[0] = value; }
  const QString& Address2() const { return address_[1]; }
  void setAddress2(const QString& value) { address_[1] = value; }
  const QString& Address3() const { return address_[2]; }
  void setAddress3(const QString& value) { address_[2] = value; }
  const QString& Address4() const { return address_[3]; }
  void setAddress4(const QString& value) { address_[3] = value; }
  const QString& Address5() const { return address_[4]; }
  void setAddress5(const QString& value) { address_[4] = value; }
  const QString& Phone() const { return phone_; }
  void setPhone(const QString& value) { phone_ = value; }
  bool IsMain() const { return isMain_; }
  void setIsMain(bool value) { isMain_ = value; }
  int Status() const { return status_; }  // ActiveStatusEnum: 1 active, 2 inactive
  void setStatus(int value) { status_ = value; }
  void setStatus(ActiveStatusEnum value) { status_ = static_cast<int>(value); }

  // True when a group's match name (or failing that its match code) is strName; the refusal
  // text is then in SQLError. Callers altering a group skip it while the key is unchanged.
  bool IsDuplicate(const QString& Cnnstr, const QString& strName);
  // Stores the group (Sno 0 creates it); the group's serial, or 0 with SQLError. Sno is not
  // changed. A Status outside 0..255 throws db::ValueOverflow before the database is reached.
  int Save(const QString& Cnnstr);
  // Every column of one group, or of every group for 0, in no set order.
  std::unique_ptr<db::Recordset> Display(const QString& Cnnstr, int GroupSno = 0);
  int GetGroupSno(const QString& Cnnstr, const QString& mName);
  // Group_mName, Group_Name, Group_Sno, Group_Status of every group but ExGroupSno, by match
  // name; WithAll gives Group_mName, Group_Name, Group_Sno with an "All Groups" row (key 0) first.
  std::unique_ptr<db::Recordset> SelectionList(const QString& Cnnstr, bool WithAll = false,
                                               int ExGroupSno = 0);
  // Fills the fields from the stored group; false (nothing changed) when there is none.
  bool Load(const QString& Cnnstr, int Sno);
  // Refused while a party uses the group; true also when no group has the key.
  bool Delete(const QString& Cnnstr, int GroupSno = 0, bool DeleteAnyway = false);

  // The row's version as Load read it; a Save or Delete of that record compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  int sno_ = 0;
  QString code_, mCode_, name_, mName_, printName_, contact_;
  QString address_[5];
  QString phone_;
  bool isMain_ = false;
  int status_ = 0;
  db::RowVersions versions_;
  db::CallState call_;
};
