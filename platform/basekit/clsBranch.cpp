/*
 * Reads, lists, saves and deletes branch records through stored procedures, with a new db::Command
 * for each call that runs one directly. Load fills the fields and keeps the row versions read with
 * them; Save and Delete pass those versions on, so a change made since the load can be noticed
 * only by an object that was loaded or was handed the versions. The outcome goes to the shared
 * errorText_, which the next call overwrites. The list methods return recordsets and leave the
 * fields alone. The static methods queue reads that Load and the lists make later.
 */
#include "clsBranch.h"
#include "Command.h"
#include "read_ahead.h"
#include "row_version.h"

void clsBranch::fillFrom(const db::Recordset& row) {
  branchSno_ = row.Fields("Branch_Sno").toInt();
  branchCode_ = row.Fields("Branch_Code").toText();
  branchMCode_ = row.Fields("Branch_mCode").toText();
  branchName_ = row.Fields("Branch_Name").toText();
  branchMName_ = row.Fields("Branch_mName").toText();
  branchPrintName_ = row.Fields("Branch_PrintName").toText();
  // The columns count from 1 and the array from 0: Branch_Address1 goes to address_[0],
  // Branch_Address5 to address_[4].
  for (int i = 0; i < 5; ++i) address_[i] = row.Fields(QStringLiteral("Branch_Address%1").arg(i + 1)).toText();
  branchPhone_ = row.Fields("Branch_Phone").toText();
  isMain_ = row.Fields("Branch_IsMain").toBool();
  branchStatus_ = row.Fields("Branch_Status").toInt();
  branchLedSno_ = row.Fields("Branch_LedSno").toInt();
  branchLedName_ = row.Fields("Branch_LedName").toText();
}

namespace {
db::RowVersions branchRow(int branchSno) { return {{QStringLiteral("GenBranch"), QStringLiteral("Branch_Sno"), branchSno}}; }
}  // namespace

// Queues the two reads in the order Load makes them and with the same arguments; a change to one
// belongs in the other too.
void clsBranch::readLoadAhead(db::ReadsAhead& reads, const QString& cnn, int branchSno) {
  db::readVersionsAhead(reads, cnn, branchRow(branchSno));
  reads.call(cnn, QStringLiteral("Stp_GenBranchDisplay"), {db::Value::integer(branchSno)});
}

void clsBranch::readChoiceListsAhead(db::ReadsAhead& reads, const QString& cnn) {
  reads.call(cnn, QStringLiteral("Stp_GenBranchDisplay"), {db::Value::integer(0)});
  reads.call(cnn, QStringLiteral("Stp_GenBranchSelectionList"), {db::Value::integer(0)});
}

void clsBranch::Load(const QString& cnn, int branchSno, bool& found) {
  found = false;
  errorText_.clear();
  if (branchSno == 0) return;  // 0 would list every branch
  // The version is read before the row. If the row changes between the two reads, the older
  // version is kept and a later compare can show the difference; the other order would pair old
  // fields with a new version.
  db::RowVersions versions = branchRow(branchSno);
  if (!db::readRowVersions(cnn, versions, errorText_)) return;
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenBranchDisplay"), {db::Value::integer(branchSno)});
  errorText_ = command.SQLError();
  if (!rows || rows->RecordCount() == 0) return;
  rows->MoveFirst();
  fillFrom(*rows);
  // Kept only once a row was found: a failed Load leaves the previous fields and versions in
  // place.
  versions_ = std::move(versions);
  found = true;
}

void clsBranch::LoadByName(const QString& cnn, const QString& key, bool& found) {
  db::Command command(cnn);
  const int duplicate = command.executeValue(QStringLiteral("Stp_IsDuplicateBranch"), {db::Value::text(key)});
  errorText_ = command.SQLError();
  // A failed test counts as taken: a connection failure must not let a duplicate through.
  found = duplicate != 0 || !errorText_.isEmpty();
  if (!found) return;
  const int number = command.executeValue(QStringLiteral("Stp_GetBranchSno"), {db::Value::text(key)});
  if (number > 0) {
    // Load clears and sets errorText_, so the text of the duplicate test is put aside and
    // restored: the caller sees the outcome of that test, not of the extra load.
    const QString duplicateText = errorText_;
    bool loaded = false;
    Load(cnn, number, loaded);
    errorText_ = duplicateText;
  }
}

int clsBranch::Save(const QString& cnn) {
  db::Command command(cnn);
  command.setStores(db::versionsToCompare(versions_, branchSno_));
  const int number = command.executeValue(
      QStringLiteral("Stp_GenBranchInsert"),
      {db::Value::integer(branchSno_), db::Value::text(branchCode_), db::Value::text(branchMCode_),
       db::Value::text(branchName_), db::Value::text(branchMName_), db::Value::text(branchPrintName_),
       db::Value::text(address_[0]), db::Value::text(address_[1]), db::Value::text(address_[2]),
       db::Value::text(address_[3]), db::Value::text(address_[4]), db::Value::text(branchPhone_),
       db::Value::boolean(isMain_), db::Value::integer(branchStatus_), db::Value::integer(branchLedSno_)});
  errorText_ = command.SQLError();
  // After an insert the object carries its new number; a result of 0 leaves the number as it was.
  if (number != 0) branchSno_ = number;
  return number;
}

int clsBranch::Save(const QString& cnn, int alterSno) {
  branchSno_ = alterSno;
  return Save(cnn);
}

std::unique_ptr<db::Recordset> clsBranch::List(const QString& cnn, int branchSno) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenBranchDisplay"), {db::Value::integer(branchSno)});
  errorText_ = command.SQLError();
  return rows;
}

std::unique_ptr<db::Recordset> clsBranch::ListForPick(const QString& cnn, bool withAll, int exceptSno) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenBranchSelectionList"), {db::Value::integer(exceptSno)});
  errorText_ = command.SQLError();
  if (!rows || !withAll) return rows;
  // The same shape with a first row that stands for every branch.
  std::vector<db::FieldInfo> fields;
  for (int i = 0; i < rows->fieldCount(); ++i) fields.push_back({rows->fieldInfo(i).name, rows->fieldInfo(i).type});
  auto withAllRow = std::make_unique<db::Recordset>(fields);
  std::vector<QVariant> all(fields.size());
  // The remaining columns of this row stay null. The list must carry these three columns, since
  // their index is used unchecked.
  all[static_cast<size_t>(rows->fieldIndex(QStringLiteral("Branch_mName")))] = QStringLiteral("*ALL");
  all[static_cast<size_t>(rows->fieldIndex(QStringLiteral("Branch_Name")))] = QStringLiteral("All Branches");
  all[static_cast<size_t>(rows->fieldIndex(QStringLiteral("Branch_Sno")))] = 0;
  withAllRow->appendRow(all);
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    std::vector<QVariant> values;
    for (int i = 0; i < rows->fieldCount(); ++i) values.push_back(rows->Fields(i).value());
    withAllRow->appendRow(std::move(values));
  }
  withAllRow->MoveFirst();
  return withAllRow;
}

bool clsBranch::Delete(const QString& cnn, int branchSno, bool deleteAnyway) {
  db::Command command(cnn);
  // The compare is for the number passed in, which need not be the branch this object holds.
  command.setStores(db::versionsToCompare(versions_, branchSno));
  const bool deleted = command.executeValue(QStringLiteral("Stp_GenBranchDelete"),
                                            {db::Value::integer(branchSno), db::Value::boolean(deleteAnyway)}) == 1;
  errorText_ = command.SQLError();
  return deleted;
}
