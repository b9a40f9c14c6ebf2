/*
 * Carries five independent texts about one company between whoever fills them and whoever reads
 * them. The setters keep a text as given, without trimming or a length check.
 */
#pragma once
// The company record, sent alone.
#include <QString>

namespace handlink {

class clsCompany {
 public:
  // Refers into this record, so copy the text if it must outlive it.
  const QString& Name() const { return name_; }
  void setName(const QString& value) { name_ = value; }
  const QString& Address1() const { return address1_; }
  void setAddress1(const QString& value) { address1_ = value; }
  const QString& Address2() const { return address2_; }
  void setAddress2(const QString& value) { address2_ = value; }
  const QString& DBName() const { return dBName_; }
  void setDBName(const QString& value) { dBName_ = value; }
  const QString& Phone() const { return phone_; }
  void setPhone(const QString& value) { phone_ = value; }

 private:
  QString name_;
  QString address1_;
  QString address2_;
  QString dBName_;
  QString phone_;
};

}  // namespace handlink
