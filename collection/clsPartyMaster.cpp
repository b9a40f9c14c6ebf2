/*
 * Moves a party between memory and the database, with the party's own fields here and its accounts
 * and address side in the shared ledger and group objects. Calls go through call_, so SQLError
 * speaks for the latest one and has to be read before the next. Load fills the object from the
 * rows of Display and keeps the row versions it read. Save and Delete pass those versions into
 * their transaction, so a Load, or setRowVersions on a new object, comes before altering or
 * deleting a party.
 */
#include "clsPartyMaster.h"

#include "DbValue.h"
#include "clsAccArea.h"

// Ledger and group exist from the start because Save and Load dereference both without a test.
// Whoever replaces them through setLedger or setGroup must hand over a real object.
clsPartyMaster::clsPartyMaster()
    : ledger_(std::make_shared<clsLedger>()), group_(std::make_shared<clsGroupMaster>()) {}

// The answer alone does not separate no match from a look-up that failed, so a caller checks
// SQLError before relying on 0, as IsDuplicatePartyID does.
int clsPartyMaster::GetPartySno(const QString& Cnnstr, const QString& mName,
                                PartyFindUsingEnum FindUsing, int BranchSno) {
  return call_.value(Cnnstr, QStringLiteral("Stp_GetPartySno"),
                     {db::Value::text(mName), db::Value::tinyInt(static_cast<int>(FindUsing)),
                      db::Value::integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsPartyMaster::SelectionList(const QString& Cnnstr, int BranchSno) {
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColPartySelectionList"),
                    {db::Value::integer(BranchSno)});
}

int clsPartyMaster::ImageFileOwner(const QString& Cnnstr, const QString& ImgFile, int ExceptSno) {
  const int owner = call_.value(Cnnstr, QStringLiteral("Stp_ColPartyImageFileOwner"),
                                {db::Value::text(ImgFile), db::Value::integer(ExceptSno)});
  // The error text decides, not the number: a failed call must not be taken for 0, which would
  // tell the caller that no other party uses the photo.
  return call_.SQLError().isEmpty() ? owner : -1;
}

bool clsPartyMaster::SaveIndexPos(const QString& Cnnstr, const QString& PartyData) {
  return call_.value(Cnnstr, QStringLiteral("Stp_ColIndexPosInsert"),
                     {db::Value::text(PartyData)}) != 0;
}

// The arguments are matched by position, so their order here has to stay that of the procedure's
// parameters. AlterSno alone says which party is written; the object's own sno_ is not consulted.
int clsPartyMaster::Save(const QString& Cnnstr, int AlterSno) {
  clsLedger& ledger = *ledger_;
  return call_.transactional(
      Cnnstr, QStringLiteral("Stp_ColPartyMasterInsert"),
      {db::Value::integer(AlterSno), db::Value::text(id_), db::Value::text(mID_),
       db::Value::integer(indexPos_), db::Value::text(guarantor_), db::Value::text(imageFile_),
       db::Value::integer(ledger.LedSno()), db::Value::text(ledger.LedName()),
       db::Value::text(ledger.LedMName()), db::Value::text(ledger.LedPrintName()),
       db::Value::tinyInt(ledger.LedLanguage()), db::Value::integer(ledger.LedGroup()->GrpSno()),
       db::Value::money(ledger.LimitAmount()), db::Value::integer(group_->Sno()),
       db::Value::text(ledger.AddressData()), db::Value::integer(branchSno_),
       db::Value::integer(userSno_)},
      db::versionsToCompare(versions_, AlterSno));
}

bool clsPartyMaster::Delete(const QString& Cnnstr, int Sno) {
  return call_.transactional(Cnnstr, QStringLiteral("Stp_ColPartyMasterDelete"), {db::Value::integer(Sno)},
                             db::versionsToCompare(versions_, Sno)) != 0;
}

// Party_mID is the match key, not the ID as typed. No party key is passed to leave out, so a party
// being altered finds its own unchanged ID and gets true.
bool clsPartyMaster::IsDuplicatePartyID(const QString& Cnnstr, const QString& Party_mID,
                                        int BranchSno) {
  const int found = GetPartySno(Cnnstr, Party_mID, PartyFindUsingEnum::ePartyId, BranchSno);
  // A test that could not run counts as taken, with the server's text kept.
  if (!call_.SQLError().isEmpty()) return true;
  if (found == 0) return false;
  // A taken ID is no database error, so its message is put where the server's text would be. The
  // caller then finds the reason for either kind of true in SQLError.
  call_.setSQLError(QStringLiteral("Party ID Alerady Exists.."));
  return true;
}

std::unique_ptr<db::Recordset> clsPartyMaster::GetPartyTemplates(const QString&, int) {
  return nullptr;
}

bool clsPartyMaster::Load(const QString& Cnnstr, int AlterSno) {
  if (AlterSno == 0) return false;
  // The party's version before its rows: a save landing in between is refused later, not lost.
  db::RowVersions versions{{QStringLiteral("ColPartyMaster"), QStringLiteral("Party_Sno"), AlterSno}};
  if (!call_.readVersions(Cnnstr, versions)) return false;
  auto rows = Display(Cnnstr, AlterSno);
  if (!rows || rows->RecordCount() == 0) return false;
  // Party, group and ledger values are taken once, from the first row. The loop further down
  // starts on this same row, so a party with two addresses gives two rows, one set of fields and
  // two entries.
  rows->MoveFirst();
  // Both helpers read whichever row is current, which lets them serve the single fields here and
  // the address rows of the loop alike.
  const auto text = [&](const char* name) { return rows->Fields(QLatin1String(name)).toText(); };
  const auto number = [&](const char* name) { return rows->Fields(QLatin1String(name)).toInt(); };

  sno_ = number("Party_Sno");
  // The setter trims the ID, while the match key below is taken exactly as stored.
  setID(text("Party_ID"));
  mID_ = text("Party_mID");
  indexPos_ = number("Party_IndexPos");
  guarantor_ = text("Party_Grnt");
  imageFile_ = text("Party_ImgFile");
  group_->setSno(number("Group_Sno"));
  group_->setCode(text("Group_Code"));
  group_->setmCode(text("Group_mCode"));
  group_->setName(text("Group_Name"));
  group_->setmName(text("Group_mName"));
  group_->setPrintName(text("Group_PrintName"));
  group_->setContact(text("Group_Contact"));
  group_->setAddress1(text("Group_Address1"));
  group_->setAddress2(text("Group_Address2"));
  group_->setAddress3(text("Group_Address3"));
  group_->setAddress4(text("Group_Address4"));
  group_->setAddress5(text("Group_Address5"));
  group_->setPhone(text("Group_Phone"));
  userSno_ = number("User_Sno");
  branchSno_ = number("Party_BranchSno");
  ledger_->setLedSno(number("Party_LedSno"));
  ledger_->setLedName(text("Led_Name"));
  ledger_->setLedMName(text("Led_mName"));
  ledger_->setLedPrintName(text("Led_PrintName"));
  ledger_->setOpnBalance(rows->Fields(QStringLiteral("Led_Open")).toMoney());
  ledger_->setLimitAmount(rows->Fields(QStringLiteral("Limit_Amount")).toMoney());

  for (; !rows->Eof(); rows->MoveNext()) {
    // Each row gets an area of its own; one object shared by the rows would be overwritten by the
    // next address.
    auto area = std::make_shared<clsAccArea>();
    area->setAreaSno(number("Area_Sno"));
    area->setAreaName(text("Area_Name"));
    area->setAreaMName(text("Area_mName"));
    area->setColnWDay(number("Coln_WDay"));
    ledger_->Contacts()->Add(number("Party_LedSno"), static_cast<qint16>(number("AddressType")),
                             text("Led_PrintName"), text("Led_Father"), text("Led_Add1"),
                             text("Led_Add2"), text("Led_Add3"), text("Led_Add4"),
                             text("Led_Add5"), text("Led_City"), text("Led_Pin"), 0, area,
                             text("Contact_Person"), text("Ph_Resi"), text("Ph_Off"), text("Ph_Mobile"),
                             text("Email_Id"), text("Cst_No"), text("Tin_No"), text("Pan_No"),
                             text("Add_Remarks"));
  }
  // The ledger can be altered on its own too (ledger alteration): its version counts as well.
  db::RowVersions ledgerVersion{{QStringLiteral("AccLedger_Master"), QStringLiteral("Led_Sno"), ledger_->LedSno()}};
  // The ledger's key is known only from the rows, so its version cannot be read together with the
  // party's at the top.
  if (!call_.readVersions(Cnnstr, ledgerVersion)) return false;
  versions.push_back(ledgerVersion.front());
  // The kept versions are replaced only after both reads succeeded, the party's first and the
  // ledger's second.
  versions_ = std::move(versions);
  return true;
}

// Load passes the party key alone and leaves area and branch at 0, so a party is found whatever
// its branch.
std::unique_ptr<db::Recordset> clsPartyMaster::Display(const QString& Cnnstr, int PartySno,
                                                       int AreaSno, int BranchSno) {
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColPartyMasterDisplay"),
                    {db::Value::integer(PartySno), db::Value::integer(AreaSno),
                     db::Value::integer(BranchSno)});
}
