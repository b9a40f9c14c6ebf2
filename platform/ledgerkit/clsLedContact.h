/*
 * Holds one address entry as plain values, which the setters take unchecked, plus a shared area.
 * clsLedContacts::Add fills it, and clsLedger::AddressData reads it back when the ledger is saved.
 * The area is the one part with behaviour: reading it through Area() can create it, so a reader
 * does not have to test for null.
 */
#pragma once
// One address entry of a ledger (a party's residence, a supplier's office ...). Phone is the
// office phone, PhoneResi the residence one.
#include <memory>
#include <QString>
#include "clsAccArea.h"

class clsLedContact {
public:
  int LedSno() const { return ledSno_; }
  void setLedSno(int value) { ledSno_ = value; }
  int AddressType() const { return addressType_; }
  void setAddressType(int value) { addressType_ = value; }
  const QString& PrintName() const { return printName_; }
  void setPrintName(const QString& value) { printName_ = value; }
  const QString& Father() const { return father_; }
  void setFather(const QString& value) { father_ = value; }
  const QString& Address1() const { return address1_; }
  void setAddress1(const QString& value) { address1_ = value; }
  const QString& Address2() const { return address2_; }
  void setAddress2(const QString& value) { address2_ = value; }
  const QString& Address3() const { return address3_; }
  void setAddress3(const QString& value) { address3_ = value; }
  const QString& Address4() const { return address4_; }
  void setAddress4(const QString& value) { address4_ = value; }
  const QString& Address5() const { return address5_; }
  void setAddress5(const QString& value) { address5_ = value; }
  const QString& City() const { return city_; }
  void setCity(const QString& value) { city_ = value; }
  const QString& PinCode() const { return pinCode_; }
  void setPinCode(const QString& value) { pinCode_ = value; }
  int AddressSno() const { return addressSno_; }
  void setAddressSno(int value) { addressSno_ = value; }
  const QString& ContactPerson() const { return contactPerson_; }
  void setContactPerson(const QString& value) { contactPerson_ = value; }
  const QString& PhoneResi() const { return phoneResi_; }
  void setPhoneResi(const QString& value) { phoneResi_ = value; }
  const QString& Phone() const { return phone_; }
  void setPhone(const QString& value) { phone_ = value; }
  const QString& Mobile() const { return mobile_; }
  void setMobile(const QString& value) { mobile_ = value; }
  const QString& EmailId() const { return emailId_; }
  void setEmailId(const QString& value) { emailId_ = value; }
  const QString& CstNo() const { return cstNo_; }
  void setCstNo(const QString& value) { cstNo_ = value; }
  const QString& TinNo() const { return tinNo_; }
  void setTinNo(const QString& value) { tinNo_ = value; }
  const QString& PanNo() const { return panNo_; }
  void setPanNo(const QString& value) { panNo_ = value; }
  const QString& Remarks() const { return remarks_; }
  void setRemarks(const QString& value) { remarks_ = value; }
  // An entry read before its area was set gets an empty area, kept from then on.
  std::shared_ptr<clsAccArea> Area() {
    // Makes Area()->AreaSno() usable on an entry that never got an area, as clsLedger::AddressData
    // does for each row. Because it may write area_, the method cannot be const.
    if (!area_) area_ = std::make_shared<clsAccArea>();
    return area_;
  }
  // The pointer is shared, so later changes to the area show in the entry too. Passing null clears
  // it, and the next Area() call starts a new empty one.
  void setArea(std::shared_ptr<clsAccArea> area) { area_ = std::move(area); }

private:
  int ledSno_ = 0;
  int addressType_ = 0;
  QString printName_;
  QString father_;
  // A sixth line would also have to go into clsLedContacts::Add, the ledger's load, AddressData
  // and the letter checks of CreateKeys.
  QString address1_;
  QString address2_;
  QString address3_;
  QString address4_;
  QString address5_;
  QString city_;
  QString pinCode_;
  // Filled from Address_Sno by the ledger's load; the rows built for saving do not carry it.
  int addressSno_ = 0;
  QString contactPerson_;
  QString phoneResi_;
  QString phone_;
  QString mobile_;
  QString emailId_;
  QString cstNo_;
  QString tinNo_;
  QString panNo_;
  QString remarks_;
  std::shared_ptr<clsAccArea> area_;
};
