/*
 * Carries a borrower group between the fields of the object and its stored procedures. Each call
 * goes through call_, which keeps the error text that SQLError shows. Load reads the row's version
 * and then the row, and keeps both; Save and Delete pass that version on, so a group altered by
 * somebody else since the load is not silently overwritten. An object that saves an existing group
 * without loading it first needs the version handed over through setRowVersions.
 */
#include "clsGroupMaster.h"

#include <vector>
#include "DbValue.h"

bool clsGroupMaster::IsDuplicate(const QString& Cnnstr, const QString& strName) {
  // The procedure refuses with its text when the key is taken: a failed call counts as taken.
  const int found = call_.value(Cnnstr, QStringLiteral("Stp_IsDuplicateGroup"),
                                {db::Value::text(strName)});
  // A name therefore passes as free only when the database answered 0 and reported no error.
  return found != 0 || !call_.SQLError().isEmpty();
}

int clsGroupMaster::Save(const QString& Cnnstr) {
  const db::Value status = db::Value::tinyInt(status_);
  // The values are matched to the procedure by position, so their order must follow its
  // parameters.
  return call_.transactional(
      Cnnstr, QStringLiteral("Stp_ColGroupMasterInsert"),
      {db::Value::integer(sno_), db::Value::text(code_), db::Value::text(mCode_),
       db::Value::text(name_), db::Value::text(mName_), db::Value::text(printName_),
       db::Value::text(contact_), db::Value::text(address_[0]), db::Value::text(address_[1]),
       db::Value::text(address_[2]), db::Value::text(address_[3]), db::Value::text(address_[4]),
       db::Value::text(phone_), db::Value::boolean(isMain_), status},
      db::versionsToCompare(versions_, sno_));
}

std::unique_ptr<db::Recordset> clsGroupMaster::Display(const QString& Cnnstr, int GroupSno) {
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColGroupMasterDisplay"),
                    {db::Value::integer(GroupSno)});
}

int clsGroupMaster::GetGroupSno(const QString& Cnnstr, const QString& mName) {
  return call_.value(Cnnstr, QStringLiteral("Stp_GetGroupSno"), {db::Value::text(mName)});
}

std::unique_ptr<db::Recordset> clsGroupMaster::SelectionList(const QString& Cnnstr, bool WithAll,
                                                             int ExGroupSno) {
  auto groups = call_.rows(Cnnstr, QStringLiteral("Stp_ColGroupSelectionList"),
                           {db::Value::integer(ExGroupSno)});
  // Without the extra row the procedure's own result goes out; a failed query gives null in either
  // case.
  if (!WithAll || !groups) return groups;

  // The rows are copied into a new set of three columns, so Group_Status is not there for callers
  // that ask for WithAll.
  auto list = std::make_unique<db::Recordset>(std::vector<db::FieldInfo>{
      {QStringLiteral("Group_mName"), db::FieldType::Text},
      {QStringLiteral("Group_Name"), db::FieldType::Text},
      {QStringLiteral("Group_Sno"), db::FieldType::Int}});
  for (int row = 0; row < groups->rowCountUnfiltered(); ++row) {
    list->appendRow({groups->cell(row, groups->fieldIndex(QStringLiteral("Group_mName"))),
                     groups->cell(row, groups->fieldIndex(QStringLiteral("Group_Name"))),
                     groups->cell(row, groups->fieldIndex(QStringLiteral("Group_Sno")))});
  }
  // The leading NUL sorts the "all" row before every group.
  const QString nul(QChar(0));
  // Appended last, yet shown first through the sort set below.
  list->appendRow({nul + QStringLiteral(" ALLGROUPS"), nul + QStringLiteral(" All Groups"), 0});
  list->setSort(QStringLiteral("Group_mName"));
  return list;
}

bool clsGroupMaster::Load(const QString& Cnnstr, int Sno) {
  // Read before the row: if a save lands between the two reads, the version held is the older one
  // and a later Save is refused.
  db::RowVersions versions{{QStringLiteral("ColGroupMaster"), QStringLiteral("Group_Sno"), Sno}};
  if (!call_.readVersions(Cnnstr, versions)) return false;
  auto rows = Display(Cnnstr, Sno);
  if (!rows || rows->RecordCount() == 0) return false;
  // Kept only once the row is there, so a failed load leaves the former group's fields and version
  // together.
  versions_ = std::move(versions);
  rows->MoveFirst();
  const auto text = [&](const char* name) { return rows->Fields(QLatin1String(name)).toText(); };
  sno_ = rows->Fields(QStringLiteral("Group_Sno")).toInt();
  code_ = text("Group_Code");
  mCode_ = text("Group_mCode");
  name_ = text("Group_Name");
  mName_ = text("Group_mName");
  printName_ = text("Group_PrintName");
  contact_ = text("Group_Contact");
  for (int i = 0; i < 5; ++i) {
    // The columns count from 1 and the array from 0: address_[0] holds Group_Address1, address_[4]
    // holds Group_Address5.
    address_[i] = rows->Fields(QStringLiteral("Group_Address%1").arg(i + 1)).toText();
  }
  phone_ = text("Group_Phone");
  isMain_ = rows->Fields(QStringLiteral("Group_IsMain")).toBool();
  status_ = rows->Fields(QStringLiteral("Group_Status")).toInt();
  return true;
}

bool clsGroupMaster::Delete(const QString& Cnnstr, int GroupSno, bool DeleteAnyway) {
  return call_.transactional(Cnnstr, QStringLiteral("Stp_ColGroupMasterDelete"),
                             {db::Value::integer(GroupSno), db::Value::boolean(DeleteAnyway)},
                             db::versionsToCompare(versions_, GroupSno)) != 0;
}
