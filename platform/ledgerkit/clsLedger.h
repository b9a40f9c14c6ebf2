#pragma once
// A ledger: its names, group, openings per branch and book (with their bills), addresses and
// branch allocation, and the ledger lists and look-ups.
#include <memory>
#include <QString>
#include "row_version.h"
#include <QVariant>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"
#include "clsBills.h"
#include "clsLedContacts.h"
#include "clsLedGroup.h"
#include "clsPickList.h"

class clsLedger {
public:
  int LedSno() const { return ledSno_; }
  void setLedSno(int value) { ledSno_ = value; }
  const QString& LedName() const { return ledName_; }
  void setLedName(const QString& value) { ledName_ = value; }
  const QString& LedMName() const { return ledMName_; }
  void setLedMName(const QString& value) { ledMName_ = value; }
  const QString& LedPrintName() const { return ledPrintName_; }
  void setLedPrintName(const QString& value) { ledPrintName_ = value; }
  int LedLanguage() const { return ledLanguage_; }
  void setLedLanguage(int value) { ledLanguage_ = value; }
  const QString& LedAlias() const { return ledAlias_; }
  void setLedAlias(const QString& value) { ledAlias_ = value; }
  const QString& LedMAlias() const { return ledMAlias_; }
  void setLedMAlias(const QString& value) { ledMAlias_ = value; }
  std::shared_ptr<clsLedGroup> LedGroup();
  void setLedGroup(std::shared_ptr<clsLedGroup> value) { ledGroup_ = std::move(value); }
  // Openings in BranchSno, credit positive.
  core::Money OpnBalance() const { return opnBalance_; }
  void setOpnBalance(core::Money value) { opnBalance_ = value; }
  core::Money OpnBalanceSus() const { return opnBalanceSus_; }
  void setOpnBalanceSus(core::Money value) { opnBalanceSus_ = value; }
  bool BillByBill() const { return billByBill_; }
  void setBillByBill(bool value) { billByBill_ = value; }
  bool LedFlag() const { return ledFlag_; }
  void setLedFlag(bool value) { ledFlag_ = value; }
  core::Money LimitAmount() const { return limitAmount_; }
  void setLimitAmount(core::Money value) { limitAmount_ = value; }
  std::shared_ptr<clsLedContacts> Contacts();
  void setContacts(std::shared_ptr<clsLedContacts> value) { contacts_ = std::move(value); }
  QString AddressData();  // the contacts as the address entries text
  std::shared_ptr<clsBills> OpnBillsOrgGet();
  void setOpnBillsOrgGet(std::shared_ptr<clsBills> value) { opnBillsOrg_ = std::move(value); }
  std::shared_ptr<clsBills> OpnBillsSusGet();
  void setOpnBillsSusGet(std::shared_ptr<clsBills> value) { opnBillsSus_ = std::move(value); }
  // Null until set or loaded: a save then keeps the allocation as it is.
  std::shared_ptr<clsPickList> Branches() const { return branches_; }
  void setBranches(std::shared_ptr<clsPickList> value) { branches_ = std::move(value); }
  int UserSno() const { return userSno_; }
  void setUserSno(int value) { userSno_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  const QString& ErrorText() const { return errorText_; }
  int ErrorNumber() const { return errorNumber_; }

  void Load(const QString& cnn, int sno, int branch, bool& ok);
  // foundSno, when given, receives the serial found (0 when none or when the look-up failed).
  void LoadByName(const QString& mkey, const QString& cnn, bool& found, int* foundSno = nullptr);
  // alterSno 0 creates (a set LedSno is the new key); newSno = the serial, 0 on refusal.
  void Save(const QString& cnn, int& alterSno, int& newSno);
  void Delete(int& sno, const QString& cnn, bool& ok);

  // Ledger pick rows: Led_mName; Led_Name, Led_Sno, Led_Title, Led_GrpSno, Led_ByBill,
  // Led_GrpName, Led_Alias. kind: 4 income, 5 balance sheet, 6 nominal and duties, else all.
  std::unique_ptr<db::Recordset> PickList(const QString& cnn, int grp = 0, int kind = 0, int branch = 0,
                                          bool excludeLoanParties = false, bool allocatedOnly = true);
  std::unique_ptr<db::Recordset> SelectionList(const QString& cnn, int grp = 0, int kind = 0, int branch = 0,
                                               bool excludeLoanParties = false, bool allocatedOnly = true);
  // The cash and bank ledgers (groups 22, 23, 12 and below).
  std::unique_ptr<db::Recordset> PickListFiltered(const QString& cnn, int branch, bool allocatedOnly);
  // Every other ledger, by group name then name.
  std::unique_ptr<db::Recordset> PickListByGroup(const QString& cnn, int branch, bool allocatedOnly);
  // The first date of a live, non-opening voucher on the ledger as text; null when none.
  QVariant FirstTransDate(const QString& cnn, int sno);
  // Balance as on asOn (credit positive) in branch (0 all) and book (0 both); the financial
  // year comes from asOn, so from does not change the answer.
  core::Money Balance(const QString& cnn, int sno, core::DayNumber asOn, core::DayNumber from, int branch,
                      int book);
  QString LastNarration(const QString& cnn, int sno);
  // Led_Sno, Led_Name, Led_GrpSno, Led_GrpName, OrgBal, SusBal (own openings in branch, 0 all),
  // Std_Flag, CreateType by name; grp 0 all, else its tree; mode 1 the ledgers available in branch.
  std::unique_ptr<db::Recordset> List(const QString& cnn, int grp, int branch, int mode);
  // Led_Name, Led_Alias, Led_St, Led_GrpName, Led_Opn, Sus_Opn, Led_ByBill by name: every ledger
  // with its balance carried to yearStart in the Original and Suspense books, in the branch (0
  // all branches; a nominal ledger's carried into the profit and loss account).
  std::unique_ptr<db::Recordset> ExportList(const QString& cnn, core::DayNumber yearStart, int branch);
  // Led_Name, Ref_Name, Bill_Date, DueDays, Pending by name: the named bills of the bill-wise
  // ledgers pending at yearStart in the branch (0 all) and the book view, credit positive.
  std::unique_ptr<db::Recordset> ExportBills(const QString& cnn, core::DayNumber yearStart, int branch, int view);

  // The row's version as its load read it; a Save or Delete of that record compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  std::unique_ptr<db::Recordset> pickRows(const QString& cnn, int grp, int kind, int branch,
                                          bool excludeLoanParties, bool allocatedOnly, int filter);
  QString openingBillsText(const std::shared_ptr<clsBills>& bills) const;
  QString branchesText() const;

  int ledSno_ = 0;
  QString ledName_;
  QString ledMName_;
  QString ledPrintName_;
  int ledLanguage_ = 0;
  QString ledAlias_;
  QString ledMAlias_;
  std::shared_ptr<clsLedGroup> ledGroup_;
  core::Money opnBalance_;
  core::Money opnBalanceSus_;
  bool billByBill_ = false;
  bool ledFlag_ = false;
  core::Money limitAmount_;
  std::shared_ptr<clsLedContacts> contacts_;
  std::shared_ptr<clsBills> opnBillsOrg_;
  std::shared_ptr<clsBills> opnBillsSus_;
  std::shared_ptr<clsPickList> branches_;
  int userSno_ = 0;
  int branchSno_ = 0;
  db::RowVersions versions_;
  QString errorText_;
  int errorNumber_ = 0;
};
