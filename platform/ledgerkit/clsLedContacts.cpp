/*
 * Builds address entries from a flat list of values and keeps them in the order added. The list
 * and the caller share each entry, so edits through the returned pointer reach what clsLedger
 * later saves.
 */
#include "clsLedContacts.h"

// Most of the parameters are neighbouring strings, so two swapped arguments still compile;
// phoneResi comes before phone.
std::shared_ptr<clsLedContact> clsLedContacts::Add(
    int ledSno, int addressType, const QString& printName, const QString& father, const QString& add1,
    const QString& add2, const QString& add3, const QString& add4, const QString& add5, const QString& city,
    const QString& pinCode, int addressSno, std::shared_ptr<clsAccArea> area, const QString& contactPerson,
    const QString& phoneResi, const QString& phone, const QString& mobile, const QString& emailId,
    const QString& cstNo, const QString& tinNo, const QString& panNo, const QString& remarks) {
  auto contact = std::make_shared<clsLedContact>();
  contact->setLedSno(ledSno);
  contact->setAddressType(addressType);
  contact->setPrintName(printName);
  contact->setFather(father);
  contact->setAddress1(add1);
  contact->setAddress2(add2);
  contact->setAddress3(add3);
  contact->setAddress4(add4);
  contact->setAddress5(add5);
  contact->setCity(city);
  contact->setPinCode(pinCode);
  contact->setAddressSno(addressSno);
  contact->setArea(std::move(area));
  contact->setContactPerson(contactPerson);
  contact->setPhoneResi(phoneResi);
  contact->setPhone(phone);
  contact->setMobile(mobile);
  contact->setEmailId(emailId);
  contact->setCstNo(cstNo);
  contact->setTinNo(tinNo);
  contact->setPanNo(panNo);
  contact->setRemarks(remarks);
  items_.push_back(contact);
  return contact;
}

std::shared_ptr<clsLedContact> clsLedContacts::Item(int index) const {
  // With two entries, 1 and 2 read items_[0] and items_[1]; 0 and 3 give null.
  if (index < 1 || index > Count()) return nullptr;
  return items_[static_cast<size_t>(index - 1)];
}
