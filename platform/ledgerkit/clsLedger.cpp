/*
 * Loads, stores and deletes one ledger together with its group, addresses, opening bills and
 * branches, and answers look-ups and lists about ledgers. Load splits the four result sets of one
 * procedure into the member objects; Save goes the other way and turns addresses, bills and
 * branches into XML texts passed along with the ledger's own values in a single call. The version
 * read by Load travels with Save and Delete. Load replaces the member objects, so pointers taken
 * before it no longer belong to the ledger.
 */
#include "clsLedger.h"

#include "DbError.h"
#include "engine_call.h"
#include "xml_rows.h"

using ledgerkit::amountText;

// Never returns null, so Save can read the group's serial directly; a ledger whose group was not
// set sends 0.
std::shared_ptr<clsLedGroup> clsLedger::LedGroup() {
  if (!ledGroup_) ledGroup_ = std::make_shared<clsLedGroup>();
  return ledGroup_;
}

std::shared_ptr<clsLedContacts> clsLedger::Contacts() {
  if (!contacts_) contacts_ = std::make_shared<clsLedContacts>();
  return contacts_;
}

std::shared_ptr<clsBills> clsLedger::OpnBillsOrgGet() {
  if (!opnBillsOrg_) opnBillsOrg_ = std::make_shared<clsBills>();
  return opnBillsOrg_;
}

std::shared_ptr<clsBills> clsLedger::OpnBillsSusGet() {
  if (!opnBillsSus_) opnBillsSus_ = std::make_shared<clsBills>();
  return opnBillsSus_;
}

// Builds one row per address entry, in list order. The names are those of the save text and differ
// from the columns Load reads: Led_Add1 comes in and Add1 goes out.
QString clsLedger::AddressData() {
  ledgerkit::XmlRows rows;
  // The pointer Contacts() returns is a temporary that may be gone once the loop starts; the list
  // lives on because contacts_ holds it too.
  for (const auto& c : *Contacts()) {
    rows.add({{QStringLiteral("AddressType"), QString::number(c->AddressType())},
              {QStringLiteral("PrintName"), c->PrintName()},
              {QStringLiteral("Father"), c->Father()},
              {QStringLiteral("Add1"), c->Address1()},
              {QStringLiteral("Add2"), c->Address2()},
              {QStringLiteral("Add3"), c->Address3()},
              {QStringLiteral("Add4"), c->Address4()},
              {QStringLiteral("Add5"), c->Address5()},
              {QStringLiteral("City"), c->City()},
              {QStringLiteral("PinCode"), c->PinCode()},
              {QStringLiteral("AreaSno"), QString::number(c->Area()->AreaSno())},
              {QStringLiteral("ContactPerson"), c->ContactPerson()},
              {QStringLiteral("PhResi"), c->PhoneResi()},
              {QStringLiteral("PhOff"), c->Phone()},
              {QStringLiteral("Mobile"), c->Mobile()},
              {QStringLiteral("Email"), c->EmailId()},
              {QStringLiteral("CstNo"), c->CstNo()},
              {QStringLiteral("TinNo"), c->TinNo()},
              {QStringLiteral("PanNo"), c->PanNo()},
              {QStringLiteral("Remarks"), c->Remarks()}});
  }
  return rows.text();
}

QString clsLedger::openingBillsText(const std::shared_ptr<clsBills>& bills) const {
  ledgerkit::XmlRows rows;
  // No list at all gives an empty text; a list without bills gives what XmlRows makes of no rows.
  if (!bills) return {};
  for (const auto& bill : *bills) {
    rows.add(ledgerkit::billRow(1, ledSno_, *bill));
  }
  return rows.text();
}

QString clsLedger::branchesText() const {
  ledgerkit::XmlRows rows;
  if (!branches_) return {};
  for (const clsBranch& branch : *branches_) {
    // Only the serial is sent, which is why Load can leave the other values of a branch blank.
    rows.add({{QStringLiteral("BranchSno"), QString::number(branch.BranchSno())}});
  }
  return rows.text();
}

void clsLedger::Load(const QString& cnn, int sno, int branch, bool& ok) {
  ok = false;
  // Read ahead of the data for the same reason as in clsLedGroup::Load: a change saved between the
  // two reads then leaves an older version here, which the comparison can notice.
  db::RowVersions versions{{QStringLiteral("AccLedger_Master"), QStringLiteral("Led_Sno"), sno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return;
  auto master = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedgerLoad"),
                                         {db::Value::integer(sno), db::Value::integer(branch)}, errorText_);
  if (!master || master->RecordCount() == 0) return;
  // The result sets come in a fixed order: master, addresses, bills, branch allocation. Each is
  // asked from the one before, so a missing one makes the rest null and the single test of
  // allocation covers all three.
  auto addresses = master->NextRecordset();
  auto bills = addresses ? addresses->NextRecordset() : nullptr;
  auto allocation = bills ? bills->NextRecordset() : nullptr;
  // Of the members, only errorText_ can have changed so far, so a return here leaves the
  // previously loaded ledger whole.
  if (!allocation) return;

  master->MoveFirst();
  ledSno_ = sno;
  branchSno_ = branch;
  ledName_ = master->Fields(QStringLiteral("Led_Name")).toText();
  ledMName_ = master->Fields(QStringLiteral("Led_mName")).toText();
  ledPrintName_ = master->Fields(QStringLiteral("Led_PrintName")).toText();
  ledLanguage_ = master->Fields(QStringLiteral("Led_PrintNameLang")).toInt();
  ledAlias_ = master->Fields(QStringLiteral("Led_Alias")).toText();
  ledMAlias_ = master->Fields(QStringLiteral("Led_mAlias")).toText();
  opnBalance_ = master->Fields(QStringLiteral("Branch_Open")).toMoney();
  opnBalanceSus_ = master->Fields(QStringLiteral("Branch_OpenSus")).toMoney();
  billByBill_ = master->Fields(QStringLiteral("Led_ByBill")).toBool();
  ledFlag_ = master->Fields(QStringLiteral("Led_Flag")).toBool();
  limitAmount_ = master->Fields(QStringLiteral("Limit_Amount")).toMoney();
  userSno_ = master->Fields(QStringLiteral("User_Sno")).toInt();
  // A new object and not a refill: whoever still holds the former group keeps it unchanged.
  ledGroup_ = std::make_shared<clsLedGroup>();
  ledGroup_->Load(cnn, master->Fields(QStringLiteral("Led_GrpSno")).toInt());

  contacts_ = std::make_shared<clsLedContacts>();
  for (addresses->MoveFirst(); !addresses->Eof(); addresses->MoveNext()) {
    auto area = std::make_shared<clsAccArea>();
    area->setAreaSno(addresses->Fields(QStringLiteral("Area_Sno")).toInt());
    area->setAreaName(addresses->Fields(QStringLiteral("Area_Name")).toText());
    auto text = [&](const char* field) { return addresses->Fields(QLatin1String(field)).toText(); };
    contacts_->Add(sno, addresses->Fields(QStringLiteral("AddressType")).toInt(), text("Add_PrintName"),
                   text("Led_Father"), text("Led_Add1"), text("Led_Add2"), text("Led_Add3"), text("Led_Add4"),
                   text("Led_Add5"), text("Led_City"), text("Led_Pin"),
                   addresses->Fields(QStringLiteral("Address_Sno")).toInt(), area, text("Contact_Person"),
                   text("Ph_Resi"), text("Ph_Off"), text("Ph_Mobile"), text("Email_Id"), text("Cst_No"),
                   text("Tin_No"), text("Pan_No"), text("Add_Remarks"));
  }

  opnBillsOrg_ = std::make_shared<clsBills>();
  opnBillsSus_ = std::make_shared<clsBills>();
  for (bills->MoveFirst(); !bills->Eof(); bills->MoveNext()) {
    // A reference to the member pointer itself; the row's Suspense flag picks the list, so both
    // lists have to exist before the loop.
    auto& target = bills->Fields(QStringLiteral("Suspense")).toBool() ? opnBillsSus_ : opnBillsOrg_;
    target->Add(sno, 1, bills->Fields(QStringLiteral("Vch_Date")).toDay(),
                bills->Fields(QStringLiteral("AdjNo")).toInt(), bills->Fields(QStringLiteral("Ref_Name")).toText(),
                bills->Fields(QStringLiteral("Ref_mName")).toText(), bills->Fields(QStringLiteral("DueDays")).toInt(),
                bills->Fields(QStringLiteral("Credit")).toMoney(), bills->Fields(QStringLiteral("Debit")).toMoney(),
                bills->Fields(QStringLiteral("Ref_Sno")).toInt(), bills->Fields(QStringLiteral("Key_Text")).toText());
  }

  branches_ = std::make_shared<clsPickList>();
  for (allocation->MoveFirst(); !allocation->Eof(); allocation->MoveNext()) {
    branches_->Add(allocation->Fields(QStringLiteral("Branch_Sno")).toInt(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                   {}, {}, 0, 0, {});
  }
  // Kept only now, when all parts have been read, so that a load given up earlier does not pair a
  // new version with old fields.
  versions_ = std::move(versions);
  ok = true;
}

// Loads nothing into the ledger; it only reports whether the key is taken. A look-up that returns
// 12 gives found true and foundSno 12, a failed one gives found true and foundSno 0.
void clsLedger::LoadByName(const QString& mkey, const QString& cnn, bool& found, int* foundSno) {
  const auto result = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccLedgerFindByName"),
                                           {db::Value::text(mkey)}, errorText_);
  // A look-up that failed counts as found, with the server's text: the name is not known free.
  found = !result.ok || result.value != 0;
  if (foundSno) *foundSno = result.ok ? result.value : 0;
  if (result.ok && found) errorText_ = QStringLiteral("Ledger Name Already Exists..");
}

void clsLedger::Save(const QString& cnn, int& alterSno, int& newSno) {
  // The first value is the serial and a later flag tells altering from inserting: altering ledger
  // 12 sends 12 and flag 1, a new ledger sends ledSno_ and flag 0. The values are matched by
  // position, so their order has to stay that of the procedure.
  const auto result = ledgerkit::storeValue(
      cnn, QStringLiteral("Stp_LedgerInsert"),
      {db::Value::integer(alterSno != 0 ? alterSno : ledSno_), db::Value::text(ledName_), db::Value::text(ledMName_),
       db::Value::text(ledPrintName_), db::Value::integer(ledLanguage_), db::Value::text(ledAlias_),
       db::Value::text(ledMAlias_), db::Value::integer(LedGroup()->GrpSno()), db::Value::money(opnBalance_),
       db::Value::money(opnBalanceSus_), db::Value::integer(billByBill_ ? 1 : 0), db::Value::integer(ledFlag_ ? 1 : 0),
       db::Value::money(limitAmount_), db::Value::integer(1), db::Value::integer(0),
       db::Value::integer(alterSno != 0 ? 1 : 0),
       db::Value::integer(0), db::Value::integer(0), db::Value::integer(0), db::Value::text(AddressData()),
       db::Value::text(openingBillsText(opnBillsOrg_)), db::Value::text(openingBillsText(opnBillsSus_)),
       db::Value::text(branchesText()), db::Value::text(QString()), db::Value::integer(branchSno_),
       db::Value::integer(userSno_), db::Value::text(QString())},
      errorText_, db::versionsToCompare(versions_, alterSno));
  // Taken over on success as well, so the number belongs to the latest Save or Delete and not to
  // an older refusal.
  errorNumber_ = result.errorNumber;
  newSno = result.ok ? result.value : 0;
}

void clsLedger::Delete(int& sno, const QString& cnn, bool& ok) {
  const auto result = ledgerkit::storeValue(cnn, QStringLiteral("Stp_LedgerDelete"), {db::Value::integer(sno)},
                                            errorText_, db::versionsToCompare(versions_, sno));
  errorNumber_ = result.errorNumber;
  // Two conditions: the call must have gone through and the procedure must have returned something
  // other than 0, so a completed call that returns 0 still reports false.
  ok = result.ok && result.value != 0;
}

// Shared by the four pick lists, which differ in the filter code: 0 for PickList and
// SelectionList, 1 for PickListFiltered, 2 for PickListByGroup. The caller owns the recordset.
std::unique_ptr<db::Recordset> clsLedger::pickRows(const QString& cnn, int grp, int kind, int branch,
                                                   bool excludeLoanParties, bool allocatedOnly, int filter) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccLedgerPickList"),
      {db::Value::integer(grp), db::Value::integer(kind), db::Value::integer(branch),
       db::Value::boolean(excludeLoanParties), db::Value::boolean(allocatedOnly), db::Value::integer(filter)},
      errorText_);
}

std::unique_ptr<db::Recordset> clsLedger::PickList(const QString& cnn, int grp, int kind, int branch,
                                                   bool excludeLoanParties, bool allocatedOnly) {
  return pickRows(cnn, grp, kind, branch, excludeLoanParties, allocatedOnly, 0);
}

std::unique_ptr<db::Recordset> clsLedger::SelectionList(const QString& cnn, int grp, int kind, int branch,
                                                        bool excludeLoanParties, bool allocatedOnly) {
  return pickRows(cnn, grp, kind, branch, excludeLoanParties, allocatedOnly, 0);
}

std::unique_ptr<db::Recordset> clsLedger::PickListFiltered(const QString& cnn, int branch, bool allocatedOnly) {
  return pickRows(cnn, 0, 0, branch, false, allocatedOnly, 1);
}

std::unique_ptr<db::Recordset> clsLedger::PickListByGroup(const QString& cnn, int branch, bool allocatedOnly) {
  return pickRows(cnn, 0, 0, branch, false, allocatedOnly, 2);
}

// Gives an invalid QVariant when the call fails, finds no row or returns null, and otherwise the
// day number as text, such as "45292". Callers have to test isValid before converting it.
QVariant clsLedger::FirstTransDate(const QString& cnn, int sno) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedgerFirstTransDate"),
                                       {db::Value::integer(sno)}, errorText_);
  if (!rows || rows->RecordCount() == 0) return {};
  rows->MoveFirst();
  if (rows->Fields(0).isNull()) return {};
  return QString::number(rows->Fields(0).toInt());
}

// The start date is accepted but has no effect; the balance is asked as on asOn. A failed call and
// a missing row both give a default Money, so the amount alone does not show a failure.
core::Money clsLedger::Balance(const QString& cnn, int sno, core::DayNumber asOn, core::DayNumber /*from*/,
                               int branch, int book) {
  auto rows = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccLedgerBalance"),
      {db::Value::integer(sno), db::Value::day(asOn), db::Value::integer(branch), db::Value::integer(book)},
      errorText_);
  if (!rows || rows->RecordCount() == 0) return {};
  rows->MoveFirst();
  return rows->Fields(0).toMoney();
}

// An empty text can mean a failed call, no row or an empty narration.
QString clsLedger::LastNarration(const QString& cnn, int sno) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedgerLastNarration"),
                                       {db::Value::integer(sno)}, errorText_);
  if (!rows || rows->RecordCount() == 0) return {};
  rows->MoveFirst();
  return rows->Fields(0).toText();
}

std::unique_ptr<db::Recordset> clsLedger::List(const QString& cnn, int grp, int branch, int mode) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccLedgerList"),
      {db::Value::integer(grp), db::Value::integer(branch), db::Value::integer(mode)}, errorText_);
}

std::unique_ptr<db::Recordset> clsLedger::ExportList(const QString& cnn, core::DayNumber yearStart, int branch) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedgerExportList"),
                                  {db::Value::day(yearStart), db::Value::integer(branch)}, errorText_);
}

// The result can be null, as the tests in Load and Balance show, so callers check it before moving
// through the rows.
std::unique_ptr<db::Recordset> clsLedger::ExportBills(const QString& cnn, core::DayNumber yearStart, int branch,
                                                      int view) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedgerExportBills"),
                                  {db::Value::day(yearStart), db::Value::integer(branch), db::Value::integer(view)},
                                  errorText_);
}
