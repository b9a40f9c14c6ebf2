#pragma once
// A voucher type (Receipt, Payment ... and the loan side's own types).
#include <memory>
#include <QString>
#include "Recordset.h"

class clsVchType {
public:
  int VchTypeSno() const { return vchTypeSno_; }
  void setVchTypeSno(int value) { vchTypeSno_ = value; }
  const QString& VchTypeName() const { return vchTypeName_; }
  void setVchTypeName(const QString& value) { vchTypeName_ = value; }
  const QString& VchTypeMName() const { return vchTypeMName_; }
  void setVchTypeMName(const QString& value) { vchTypeMName_ = value; }
  const QString& ShortName() const { return shortName_; }
  void setShortName(const QString& value) { shortName_ = value; }
  int VchClass() const { return vchClass_; }
  void setVchClass(int value) { vchClass_ = value; }
  const QString& VchNature() const { return vchNature_; }  // the base type, "Payment" ...
  void setVchNature(const QString& value) { vchNature_ = value; }
  const QString& ErrorText() const { return errorText_; }

  bool Load(const QString& cnn, int sno);
  // alterSno 0 creates (a set VchTypeSno is the new key); newSno = the serial, 0 on refusal.
  void Save(const QString& cnn, int alterSno, int& newSno);
  // VchType_mName; name, serial. mode 1: the types voucher entry offers; 0 all.
  std::unique_ptr<db::Recordset> ListForPick(const QString& cnn, int mode);
  std::unique_ptr<db::Recordset> SelectionList(const QString& cnn, int mode = 0);
  // One row per type by serial (mode 1 those voucher entry offers) with the numbering of its
  // standard series: NumMethod, Prefill, AllowDuplicate.
  std::unique_ptr<db::Recordset> List(const QString& cnn, int mode);

private:
  int vchTypeSno_ = 0;
  QString vchTypeName_;
  QString vchTypeMName_;
  QString shortName_;
  int vchClass_ = 0;
  QString vchNature_;
  QString errorText_;
};
