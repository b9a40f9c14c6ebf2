/*
 * Builds an area or a party from a few test values, stores it through its own class and hands back
 * the new key. A failed save is reported with the object's error text but does not stop the test,
 * which then goes on with key 0. addTestParty takes the ledger group from gLoanSetup, so that
 * global must be set before the call.
 */
#include "test_parties.h"
#include <gtest/gtest.h>
#include "clsAccArea.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "globals.h"

namespace loanstest {

int addTestArea(const QString& cnn, const QString& name, int branch, int under, bool isGroup) {
  clsAccArea area;
  area.setAreaName(name);
  area.setAreaMName(clsUtility::KeyText(name));
  area.setUnderSno(under);
  area.setIsGroup(isGroup);
  area.setAreaBranchSno(branch);
  int result = 0;
  area.Save(cnn, 0, result);
  EXPECT_NE(result, 0) << name.toStdString() << ": " << area.ErrorText().toStdString();
  return result;
}

int addTestParty(const QString& cnn, const TestParty& row) {
  clsPartyMaster party;
  party.setID(row.id);
  party.setmID(clsUtility::KeyText(row.id));
  clsLedger& ledger = *party.Ledger();
  ledger.setLedName(row.name);
  ledger.setLedMName(clsUtility::KeyText(row.name));
  ledger.setLedPrintName(row.name);
  ledger.LedGroup()->setGrpSno(gLoanSetup->LoanLedgerGroupSno());
  // Carries only the area's key; its other fields keep their defaults, since the address needs
  // just the number.
  auto area = std::make_shared<clsAccArea>();
  area->setAreaSno(row.area);
  ledger.Contacts()->Add(0, 1, row.name, QString(), row.name + " Street", QString(), QString(), QString(), QString(),
                         QString(), QString(), 0, area, QString(), QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), QString());
  party.setImageFile(row.imageFile);
  party.setBranchSno(row.branch);
  party.setUserSno(1);
  party.Group()->setSno(row.group);
  const int sno = party.Save(cnn, 0);
  EXPECT_NE(sno, 0) << row.name.toStdString() << ": " << party.SQLError().toStdString();
  return sno;
}

}  // namespace loanstest
