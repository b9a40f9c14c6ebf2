/*
 * Converts between what the ledger entry's boxes hold and what a ledger stores. On the screen an
 * opening is a positive text beside a Dr or Cr word; in the ledger it is one amount whose sign
 * carries the word. signedOpening goes one way, openingBoxText and openingBoxWord go back.
 * applyLedgerEntry takes the finished values and writes them into a new or a loaded ledger.
 */
#include "ledger_entry_rules.h"
#include "numeric_text.h"
#include "clsLedger.h"
#include "clsUtility.h"

namespace {
const QString Cr = QStringLiteral("Cr");
const QString Dr = QStringLiteral("Dr");
constexpr int DefaultArea = 1;
}  // namespace

QString openingWord(int nature) {
  switch (nature) {
    case 2:
    case 3: return Dr;
    case 0:
    case 1:
    case 4: return Cr;
    default: return QString();
  }
}

QString openingAmountText(const QString& typed) {
  const core::Money amount = basekit::numericMoney(typed);
  return amount > core::Money() ? amount.toText2() : QString();
}

// "1500" with "Dr" gives -1500.00, which the two functions below turn back into "1500.00" and
// "Dr".
core::Money signedOpening(const QString& amountText, const QString& word) {
  const core::Money amount = basekit::numericMoney(amountText);
  return word == Cr ? amount : -amount;
}

QString openingBoxText(core::Money opening) { return opening.isZero() ? QString() : opening.abs().toText2(); }

QString openingBoxWord(core::Money opening) {
  if (opening.isZero()) return QString();
  return opening.isNegative() ? Dr : Cr;
}

void applyLedgerEntry(clsLedger& ledger, const LedgerEntryValues& v, int alterSno) {
  ledger.setLedName(v.name);
  ledger.setLedMName(clsUtility::KeyText(v.name));
  ledger.setLedPrintName(v.printName);
  // A Latin print name stores language 0 whatever printLanguage holds.
  ledger.setLedLanguage(clsUtility::IsLatinText(v.printName) ? 0 : v.printLanguage);
  ledger.setLedAlias(v.alias);
  ledger.setLedMAlias(clsUtility::KeyText(v.alias));
  // A new group object with just these two values set replaces the ledger's group, so the loaded
  // one is not modified.
  auto group = std::make_shared<clsLedGroup>();
  group->setGrpSno(v.groupSno);
  group->setGetAddress(v.getAddress);
  ledger.setLedGroup(group);
  ledger.setOpnBalance(v.openingOriginal);
  ledger.setOpnBalanceSus(v.openingSuspense);
  ledger.setBillByBill(v.billByBill);
  ledger.setOpnBillsOrgGet(v.billsOriginal);
  ledger.setOpnBillsSusGet(v.billsSuspense);
  ledger.setUserSno(v.userSno);
  ledger.setBranchSno(v.branchSno);
  // Without addresses the contacts stay untouched, so an altered ledger keeps its loaded entries.
  if (!v.getAddress) return;
  auto area = std::make_shared<clsAccArea>();
  area->setAreaSno(v.areaSno != 0 ? v.areaSno : DefaultArea);
  area->setAreaName(v.areaName);
  // Null for a new ledger and for a loaded one without a first entry; both go through Add.
  std::shared_ptr<clsLedContact> first = alterSno > 0 ? ledger.Contacts()->Item(1) : nullptr;
  if (!first) {
    if (alterSno <= 0) ledger.setContacts(std::make_shared<clsLedContacts>());
    ledger.Contacts()->Add(alterSno > 0 ? alterSno : 0, 1, v.printName, QString(), v.address[0], v.address[1],
                           v.address[2], v.address[3], v.address[4], QString(), QString(), 0, area, v.contactPerson,
                           QString(), v.phone, v.mobile, v.email, v.cstNo, v.tinNo, v.panNo, QString());
    return;
  }
  first->setPrintName(v.printName);
  first->setAddress1(v.address[0]);
  first->setAddress2(v.address[1]);
  first->setAddress3(v.address[2]);
  first->setAddress4(v.address[3]);
  first->setAddress5(v.address[4]);
  first->setArea(area);
  first->setContactPerson(v.contactPerson);
  first->setPhone(v.phone);
  first->setMobile(v.mobile);
  first->setEmailId(v.email);
  first->setPanNo(v.panNo);
  first->setTinNo(v.tinNo);
  first->setCstNo(v.cstNo);
}
